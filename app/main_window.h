// TfrmMain: the program's one main window, the view of the teach-in
// session. It builds the controls, turns their handlers into the session's
// commands (the keys and the jog, gripper and step controls through the
// teaching input), and shows what the session reports. The session owns the
// robot, the settings file, the state and the script.
//
// The class is split by concern over several files: layout, wiring and
// handlers, what the session reports (the mode table among it), the dialog
// menu commands, and teaching beyond the mouse (keys, steps, undo, the line
// dialog).
#pragma once

#include "app/main_window_controls.h"
#include "app/teach_in/teach_in_view.h"
#include "app/teaching_controls.h"

#include <QMainWindow>
#include <QString>
#include <memory>

namespace kelvio40 {
class HardwareLibrary;
}
class ContextMenuBlock;
class RecentScriptsMenu;
class ScriptRequests;
class DialogService;
class PlatformServices;
class TeachInSession;
class TeachKeyWatch;
class TeachingInput;
class TfrmAbout;
class TfrmAnleitung;
class TfrmAnsicht;
class TfrmZeile;
class TfrmModell;
class TfrmSchnitt;

class TfrmMain : public QMainWindow, private TeachInView {
    Q_OBJECT
public:
    // Builds the window and starts its session, which runs the creation
    // sequence. `programFolder` is the folder the settings file lives in and
    // that becomes the current folder.
    TfrmMain(kelvio40::HardwareLibrary& library, PlatformServices& platform, DialogService& dialogs,
             const QString& programFolder, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TeachInSession& session() { return *session_; }
    // Raises the window, and opens `script` when there is one, as soon as
    // the "Datei" commands may run: the file the program was started with,
    // or the one a later start handed over.
    void takeDesktopRequest(const std::optional<QString>& script);

    // The dialogs the "Optionen" and "About" commands show; the program
    // creates them after the main window.
    void setDialogs(TfrmModell* modell, TfrmSchnitt* schnitt, TfrmAbout* about);

protected:
    // Closing the window: the session's shutdown sequence, unless the
    // session refuses it now (a motion under way) or has ended already.
    void closeEvent(QCloseEvent* event) override;

private:
    // The handlers, each a command of the session.
    void cmdActionClick();
    void cmdEndeClick();
    void mnuEndeClick();
    void tmrITimer();
    void cmdPosSpeichernClick();
    void cmdPosEinfugenClick();
    void cmdPosAnfugenClick();
    void cmdPosLoschenClick();
    void shpMotMouseDown(int tag);
    void shpMotMouseUp(int tag);
    void lblM4Click(int tag);
    void cmdScriptStartenClick();
    void cmdZuPositionClick(int tag);
    void mnuNeuClick();
    void mnuOffnenClick();
    void mnuSpeichernClick();
    void mnuSpeichernUClick();
    void mnuModellClick();
    void mnuSchnittClick();
    void mnuSpracheClick();
    void mnuAboutClick();
    void mnuAnsichtClick();
    void mnuAnleitungClick();

    void connectHandlers();
    void showScript();
    void connectTeaching();
    // The window "Ansicht": made before the session, which places it.
    void makeViewWindow();

    // What the session reports.
    void showCaption(const QString& caption) override;
    void showMode(OperatingMode mode) override;
    void showModelData(const QString& title, const QStringList& lines) override;
    void addModelDataLine(const QString& line) override;
    void showRobotModel(const AxisValues& limits, bool gripper) override;
    void showMotion(const MotionReport& report) override;
    void showPositionsSure(bool sure) override;
    void showInterfaceLamp(bool answers) override;
    void focusActionButton() override;
    void setWatchdogRunning(bool running) override;
    bool repeatChecked() const override;
    void uncheckRepeat() override;
    void placeWindow(QPoint topLeft) override;
    QPoint windowPosition() const override;
    void placeViewWindow(const std::optional<ViewWindowPlace>& place) override;
    std::optional<ViewWindowPlace> viewWindowPlace() const override;
    void requestClose() override;
    void showHistory(const QString& undo, const QString& redo) override;
    void showLineValues(LineValuesForm& form) override;
    void showRecentScripts(const QStringList& paths) override;
    void showScriptCommandsAllowed(bool allowed) override;

    DialogService& dialogs_;
    MainWindowControls ui_;
    // The mode whose captions the buttons show: the action button's click
    // means what its caption says. The window is built showing mode 1's.
    OperatingMode shownMode_ = OperatingMode::SwitchOn;
    TeachingControls teaching_;
    // A child of the window; it follows the session's script and reports.
    TfrmAnsicht* frmAnsicht_ = nullptr;
    // At the end of "Datei", made before the session, which fills it.
    RecentScriptsMenu* recentScripts_ = nullptr;
    // The user guide, a child of the window once first opened.
    TfrmAnleitung* frmAnleitung_ = nullptr;
    std::unique_ptr<TeachInSession> session_;
    // The keys and the controls' tags become the session's commands there.
    std::unique_ptr<TeachingInput> input_;
    std::unique_ptr<TeachKeyWatch> keys_;
    std::unique_ptr<ContextMenuBlock> contextMenus_;
    std::unique_ptr<ScriptRequests> scriptRequests_;
    std::unique_ptr<TfrmZeile> frmZeile_;

    TfrmModell* frmModell_ = nullptr;
    TfrmSchnitt* frmSchnitt_ = nullptr;
    TfrmAbout* frmAbout_ = nullptr;
};
