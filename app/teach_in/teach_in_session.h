// TeachInSession: the teach-in program without its window, a front over
// the parts below, each in a header of its own. It runs the main window's
// creation and shutdown, switching on, HALT, the watchdog's tick, the edits
// and the script's history itself, and hands every other command to its
// part. It tells its view what changed and never touches a widget; what the
// user presses and clicks becomes its commands outside it, in the teaching
// input.
#pragma once

#include "app/teach_in/driving.h"
#include "app/teach_in/interface_choice.h"
#include "app/teach_in/line_dialog_commands.h"
#include "app/teach_in/model_choice.h"
#include "app/teach_in/position_reports.h"
#include "app/teach_in/robot_view_feed.h"
#include "app/teach_in/script_files.h"
#include "app/teach_in/script_model.h"
#include "app/teach_in/session_mode.h"
#include "app/teach_in/session_settings.h"
#include "state/app_state.h"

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

    // What may run now (SessionMode): the session's own commands refuse
    // what may not; the view asks here before it opens a menu of its own.
    OperatingMode mode() const { return mode_.mode(); }
    bool motionUnderWay() const { return mode_.motionUnderWay(); }
    bool scriptCommandsAllowed() const { return mode_.scriptCommandsAllowed(); }
    bool positionsSure() const { return reports_.positionsSure(); }
    ScriptModel& script() { return script_; }
    // Where the picture of the robot listens.
    RobotViewFeed& robotView() { return robotView_; }
    ModelDialogForm& modelChoice() { return modelChoice_; }
    InterfaceDialogForm& interfaceChoice() { return interfaceChoice_; }

    void switchOn();       // "EIN"
    void halt();           // "HALT"
    void checkInterface(); // the watchdog's tick
    void ShowModelData() { driving_.ShowModelData(); }
    void chooseLanguage() { settings_.chooseLanguage(); }

    // Script editing, each a step of the script's history.
    void storePosition();  // "Position &Speichern"
    void insertPosition(); // "Position &Einfügen"
    void appendPosition(); // "Position &Anfügen"
    void deletePosition(); // "Position &Löschen"
    // Every change of the lines, and "Neu" and "&Öffnen" too, is undone and
    // redone when the script commands may run.
    void undo(); // "Rückgängig"
    void redo(); // "Wiederherstellen"

    void editLine(int row) { lineDialog_.editLine(row); }
    void typePosition() { lineDialog_.typePosition(); }

    // Driving (driving.h).
    void homeRun() { driving_.homeRun(); }
    void jog(int axis, AxisDirection direction) { driving_.jog(axis, direction); }
    void jogRelease() { driving_.requestHalt(); }
    void jogPulses(int axis, AxisDirection direction, int32_t pulses) {
        driving_.jogPulses(axis, direction, pulses);
    }
    void gripper(GripperCommand command) { driving_.gripper(command); }
    void runScript() { driving_.runScript(); }
    void step(LineStep line) { driving_.step(line); }

    // Script files (script_files.h).
    void newScript() { files_.newScript(); }
    void openScript() { files_.openScript(); }
    void saveScript() { files_.saveScript(); }
    void saveScriptAs() { files_.saveScriptAs(); }
    bool openScriptFile(const QString& path) { return files_.openScriptFile(path); }
    void openRecentScript(int index) { files_.openRecentScript(index); }

    // The end. ShutDown throws when a step fails; the program then goes on,
    // and a later ShutDown starts again.
    bool mayShutDown() const { return mode_.shutDownAllowed(); }
    void ShutDown();
    // The shutdown sequence has ended: the robot and the settings are gone,
    // and no command does anything.
    bool ended() const { return mode_.ended(); }

private:
    // The tests and the benchmark look at the robot, the state and the motions.
    friend struct TeachInSessionProbe;

    void FormCreate(const QString& programFolder);
    void reportConnectFailure();
    void showHistory();

    kelvio40::HardwareLibrary& library_;
    PlatformServices& platform_;
    DialogService& dialogs_;
    TeachInView& view_;
    RobotViewFeed robotView_;
    AppState state_;
    ScriptModel script_{state_};
    // The parts, each told only of the parts before it.
    SessionMode mode_{state_, view_};
    PositionReports reports_{view_, robotView_};
    Driving driving_{mode_, reports_, state_, script_, view_, robotView_, library_, platform_};
    ScriptFiles files_{mode_, state_, script_, dialogs_, view_};
    SessionSettings settings_{mode_, driving_, files_, state_, view_, robotView_, dialogs_};
    LineDialogCommands lineDialog_{mode_, driving_, state_, script_, dialogs_, view_};
    ModelChoice modelChoice_{state_, settings_, driving_, dialogs_};
    InterfaceChoice interfaceChoice_{state_};
    // A step of the shutdown that failed once is not allowed to keep the
    // program from ending at the next close request.
    bool settingsWriteFailed_ = false;
    bool closeInterfaceFailed_ = false;
};
