// TeachInSession: the teach-in program without its window. It owns the
// robot, the settings file, the application state with the operating mode,
// and the script, and it runs every command the main window offers: switch
// on, home, halt, jog, gripper, record and edit, run and step, the script
// files, and the shutdown. It tells its view what changed and shows its
// messages through the dialog service; it never touches a widget.
//
// The commands are split over several files by concern: creation and
// shutdown, settings, modes and live displays, driving, the script and its
// history, and the line dialog; the model and interface dialogs' choices are
// objects of their own. What the user presses and clicks becomes its
// commands outside it, in the teaching input.
#pragma once

#include "app/teach_in/driving_directions.h"
#include "app/teach_in/interface_choice.h"
#include "app/teach_in/line_values_editor.h"
#include "app/teach_in/model_choice.h"
#include "app/teach_in/motion_counter.h"
#include "app/teach_in/recent_scripts.h"
#include "app/teach_in/script_model.h"
#include "robot/robot_axes.h"
#include "state/app_state.h"
#include "state/dialog_service.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class IniFile;
class KelvraException;
class TeachInView;

class TeachInSession {
    Q_DECLARE_TR_FUNCTIONS(TeachInSession)

public:
    // Runs the main window's creation sequence at once, telling `view` what
    // to show. `programFolder` holds the settings file and becomes the
    // current folder. Everything given must outlive the session.
    TeachInSession(kelvio40::HardwareLibrary& library, PlatformServices& platform,
                   DialogService& dialogs, TeachInView& view, const QString& programFolder);
    ~TeachInSession();

    TeachInSession(const TeachInSession&) = delete;
    TeachInSession& operator=(const TeachInSession&) = delete;

    OperatingMode mode() const { return state_.Mode; }
    // Whether a motion is under way: in mode 4, during a jog, and after HALT
    // while the halted motion still ends. Nothing may open over it then, no
    // dialog, box or menu: their event loops would keep its wait from
    // polling. The session's own commands refuse to; the view asks here
    // before it opens one of its own.
    bool motionUnderWay() const { return !motions_.idle(); }
    // Whether the "Datei" commands and the history may run now: not in mode
    // 4, where the menu is off, nor while a motion runs or may still read
    // the script, nor in the shutdown sequence or after it.
    bool scriptCommandsAllowed() const;
    // Whether the booked positions can be trusted: not from the start until
    // a home run completes, nor after anything that may have moved an axis
    // uncounted (a halted home run, a move ended by an interface fault, a
    // fault the watchdog saw), until the next completed home run.
    bool positionsSure() const { return positionsSure_; }
    ScriptModel& script() { return script_; }
    // What the model and interface dialogs show, and what their OK stores.
    ModelDialogForm& modelChoice() { return modelChoice_; }
    InterfaceDialogForm& interfaceChoice() { return interfaceChoice_; }

    // Modes and live displays.
    void switchOn();       // "EIN"
    void halt();           // "HALT"
    void homeRun();        // "STARTEN" and "HOME"
    void checkInterface(); // the watchdog's tick
    void ShowModelData();
    // "Sprache / Language ...": German or English for the next start, kept
    // in the settings file's section of its own.
    void chooseLanguage();

    // Script editing.
    void storePosition();  // "Position &Speichern"
    void insertPosition(); // "Position &Einfügen"
    void appendPosition(); // "Position &Anfügen"
    void deletePosition(); // "Position &Löschen"

    // The script's history: every change of the lines, and "Neu" and
    // "&Öffnen" too, is undone and redone, except while a motion runs or may
    // still read the script (mode 4, a jog, a halted run still ending).
    void undo(); // "Rückgängig"
    void redo(); // "Wiederherstellen"

    // The line dialog, in modes 2 and 3: the values of line `row` to replace
    // it with or drive to, or typed values to drive to from the robot's
    // booked position.
    void editLine(int row);
    void typePosition();

    // Driving. A jog runs until jogRelease, the end of the axis or Escape.
    // Only the column and the arm are jogged: a jog or a pulse step of any
    // other axis moves nothing.
    void jog(int axis, AxisDirection direction);
    void jogRelease();
    // A move of `pulses` towards the jog's end, within 0 and the limit, in mode 3.
    void jogPulses(int axis, AxisDirection direction, int32_t pulses);
    void gripper(GripperCommand command); // "+" and "-"
    void runScript(); // once, or until HALT while the view's "Wiederholen" is checked
    void step(LineStep line);

    // Script files.
    void newScript();
    void openScript();
    void saveScript();
    void saveScriptAs();
    // Opens the script at `path` as "&Öffnen" opens the file chosen in its
    // dialog, when the "Datei" commands may run now; false when they may
    // not (mode 4, a motion under way), and nothing happens.
    bool openScriptFile(const QString& path);
    // The recent script at `index` of "Zuletzt geöffnet"; one that is gone is
    // named in a box and taken from the list.
    void openRecentScript(int index);

    // The end. The program may end unless a motion is under way or the
    // shutdown sequence is already running. ShutDown throws when a step
    // fails; the program then goes on, and a later ShutDown starts again.
    bool mayShutDown() const;
    void ShutDown();
    // The shutdown sequence has ended: the robot and the settings are gone.
    bool ended() const { return robot_ == nullptr; }

private:
    // The tests and the benchmark look at the robot, the state and the motions.
    friend struct TeachInSessionProbe;

    void FormCreate(const QString& programFolder);
    void LoadSettings();
    void SaveSettings();

    void SetMode(OperatingMode mode);
    void reportConnectFailure(const KelvraException& error);
    void ShowPositions(TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3, int32_t p4);

    QString FormatPositionLine() const;
    void ParseSelectedLine();

    void DriveHome();
    void SetGripper(int32_t value);
    // Mode 4, the targets taken by `takeTargets` into LineValues, the move
    // and the gripper, mode 3: "Postion Anfahren" and its kin.
    void driveTo(const std::function<void()>& takeTargets);
    // Whether a motion command may start now: not over another one.
    bool motionAllowed() const;
    // Runs a motion command's `motion` unless another motion is under way.
    // An interface fault in it leaves the positions in doubt, shows the
    // motors as they are, and leaves as an error that gives the library's
    // reason in its box's details.
    void runMotion(const std::function<void()>& motion);
    [[noreturn]] void faultInMotion(const KelvraException& error);

    // Every reason to distrust the booked positions comes through here.
    void doubtPositions();
    // Asks the library whether an axis moved uncounted since it was last asked.
    void checkUncountedMotion();
    void setPositionsSure(bool sure);
    // The booked positions with the motors as the interface reports them;
    // after a fault, with every motor off where the interface does not answer.
    void showBookedPositions();
    void showBookedPositionsAfterFault();
    void driveToLineValues();

    // The set-up both file dialogs get before every use.
    FileDialogRequest scriptFileDialogRequest() const;
    void takeScriptFile(const QString& path);
    // "Speichern &unter" itself, also for the question at the end.
    void saveUnderChosenName();
    // `path` opened or saved: first under "Zuletzt geöffnet".
    void rememberScript(const QString& path);
    void captionForScript();
    void startScript(bool asHistoryStep);
    // A box or dialog is about to open: a motion under way stops first, as
    // HALT stops it, its motors switched off at once.
    void stopBeforeModal();
    void showHistory();

    bool lineValuesAllowed() const;
    LineValuesEditor::Setup lineValuesSetup(const QString& caption, const QString& title) const;
    void driveToValues(const AxisValues& values);

    kelvio40::HardwareLibrary& library_;
    PlatformServices& platform_;
    DialogService& dialogs_;
    TeachInView& view_;
    AppState state_;
    ScriptModel script_{state_};
    std::unique_ptr<TKelvRobot> robot_;
    std::unique_ptr<IniFile> settings_;
    ModelChoice modelChoice_{state_, robot_, settings_, dialogs_};
    InterfaceChoice interfaceChoice_{state_};
    MotionCounter motions_;
    RecentScripts recent_;
    bool positionsSure_ = false;
    // How often the positions were put in doubt: a home run during which
    // this grew does not make them sure.
    uint64_t doubts_ = 0;

    // Shutdown bookkeeping: a step that failed once is not allowed to keep
    // the program from ending at the next close request.
    bool shuttingDown_ = false;
    bool settingsWriteFailed_ = false;
    bool closeInterfaceFailed_ = false;
};
