// TfrmMain: the program's one main window. It owns the robot and the settings
// file for the whole run, shows the script list, the model data and the robot
// picture, and walks through the operating modes with its action button.
//
// The class is split by concern over several files: layout, lifecycle
// (creation and shutdown), settings, modes and live displays, script editing,
// driving, script files and the dialog menu commands.
#pragma once

#include "robot/kelv_robot.h"
#include "state/app_state.h"
#include "ui/dialog_service.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class BevelPanel;
class IniFile;
class ShapeWidget;
class TfrmAbout;
class TfrmModell;
class TfrmSchnitt;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation sequence at once. `programFolder` is the folder the
    // settings file lives in and that becomes the current folder.
    TfrmMain(const LibraryTable& library, PlatformServices& platform, const QString& programFolder,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    AppState& state() { return state_; }
    // Valid from creation until the shutdown sequence has ended.
    TKelvRobot& robot() { return *robot_; }
    IniFile& settings() { return *settings_; }
    bool robotAlive() const { return robot_ != nullptr; }

    // The dialogs the "Optionen" and "About" commands show; the program
    // creates them after the main window.
    void setDialogs(TfrmModell* modell, TfrmSchnitt* schnitt, TfrmAbout* about);

    // Number of motion commands under way (nested inside each other's event
    // pump). While it is not zero the robot must not be freed, and the
    // window refuses to close.
    int motionDepth() const { return motionDepth_; }

protected:
    // FormClose.
    void closeEvent(QCloseEvent* event) override;

private:
    // Controls, named as the layout names them; the tests find them by these
    // names too.
    QLabel* lblTitel = nullptr;
    QListWidget* lstScript = nullptr;
    BevelPanel* pnlPosition = nullptr;
    BevelPanel* pnlRun = nullptr;
    QPlainTextEdit* memDaten = nullptr;
    BevelPanel* pnlFahren = nullptr;
    ShapeWidget* shpInterface = nullptr;
    QLabel* lblPrgModus = nullptr;
    QPushButton* cmdEnde = nullptr;
    QPushButton* cmdAction = nullptr;

    ShapeWidget* shpSaule = nullptr;
    ShapeWidget* shpArmV = nullptr;
    ShapeWidget* shpArmH = nullptr;
    ShapeWidget* shpZusatz = nullptr;
    QLabel* lblM4Zu = nullptr;
    QLabel* lblM4Auf = nullptr;
    ShapeWidget* sphM2R = nullptr;
    ShapeWidget* shpM2L = nullptr;
    ShapeWidget* shpM3L = nullptr;
    ShapeWidget* shpM3R = nullptr;
    ShapeWidget* shpM1L = nullptr;
    ShapeWidget* shpM1R = nullptr;
    QLabel* lblM2Pos = nullptr;
    QLabel* lblM3Pos = nullptr;
    QLabel* lblM1Pos = nullptr;

    QPushButton* cmdPosSpeichern = nullptr;
    QPushButton* cmdPosEinfugen = nullptr;
    QPushButton* cmdPosAnfugen = nullptr;
    QPushButton* cmdPosLoschen = nullptr;

    QPushButton* cmdScriptStarten = nullptr;
    QCheckBox* chkWiederholen = nullptr;
    QPushButton* cmdZuruck = nullptr;
    QPushButton* cmdVor = nullptr;
    QPushButton* cmdAufPosition = nullptr;

    QMenu* mnuDatei = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuOffnen = nullptr;
    QAction* mnuSpeichern = nullptr;
    QAction* mnuSpeichernU = nullptr;
    QAction* N1 = nullptr;
    QAction* mnuEnde = nullptr;
    QMenu* mnuOPtionen = nullptr;
    QAction* mnuSchnitt = nullptr;
    QAction* mnuModell = nullptr;
    QAction* mnuHilfe = nullptr;

    QTimer* tmrI = nullptr;

    // Lifecycle.
    void ShutDown();
    void cmdEndeClick();
    void mnuEndeClick();

    // Settings file.
    void LoadSettings();
    void SaveSettings();

    // Modes and live displays.
    void SetMode(uint8_t mode);
    void cmdActionClick();
    void DriveHome();
    void tmrITimer();
    void ShowPositions(TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3, int32_t p4);
    void ShowModelData();

    // Script editing.
    void cmdPosSpeichernClick();
    void cmdPosEinfugenClick();
    void cmdPosAnfugenClick();
    void cmdPosLoschenClick();
    QString FormatPositionLine();
    void ParseSelectedLine();

    // Driving.
    void shpMotMouseDown(int tag);
    void shpMotMouseUp(int tag);
    void lblM4Click(int tag);
    void SetGripper(int32_t value);
    void cmdScriptStartenClick();
    void cmdZuPositionClick(int tag);

    // Script files.
    void mnuNeuClick();
    void mnuOffnenClick();
    void mnuSpeichernClick();
    void mnuSpeichernUClick();
    // The set-up both file dialogs get before every use.
    FileDialogRequest scriptFileDialogRequest() const;

    // Dialogs.
    void mnuModellClick();
    void mnuSchnittClick();
    void mnuAboutClick();

    void FormCreate(const QString& programFolder);
    void buildLayout();
    // The regions of the window, in the order buildLayout makes them.
    void buildScriptArea(QWidget* client);
    void buildStatusArea(QWidget* client);
    void buildRobotPicture();
    void buildScriptButtons();
    void buildRunButtons();
    void buildMenus();
    void connectHandlers();

    // Driving: whether a motion command may start now, and the drive to the
    // targets of the last parsed script line.
    bool motionAllowed() const;
    void driveToLineValues();

    const LibraryTable& library_;
    PlatformServices& platform_;
    AppState state_;
    std::unique_ptr<TKelvRobot> robot_;
    std::unique_ptr<IniFile> settings_;
    int motionDepth_ = 0;

    // Shutdown bookkeeping: a step that failed once is not allowed to keep
    // the program from ending at the next close request.
    bool shuttingDown_ = false;
    bool settingsWriteFailed_ = false;
    bool closeInterfaceFailed_ = false;

    TfrmModell* frmModell_ = nullptr;
    TfrmSchnitt* frmSchnitt_ = nullptr;
    TfrmAbout* frmAbout_ = nullptr;
};
