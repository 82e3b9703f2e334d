// The session's creation, which is the main window's creation sequence, and
// the shutdown sequence that ends the program: save the settings, offer to
// save the script, close the interface, free the robot. Between them,
// switching on, HALT, the watchdog's tick, the edits and the history.
#include "app/teach_in/teach_in_session.h"

#include "app/teach_in/application_title.h"
#include "app/teach_in/teach_in_view.h"
#include "contract/interface_types.h"
#include "robot/connection_exception.h"
#include "robot/library_failure.h"
#include "state/detailed_error.h"
#include "state/dialog_service.h"
#include "state/settings_names.h"

#include <QDir>

namespace {

// Between the last motor command and closing the interface.
constexpr uint32_t kShutdownPauseMs = 12;

} // namespace

TeachInSession::TeachInSession(kelvio40::HardwareLibrary& library, PlatformServices& platform,
                               DialogService& dialogs, TeachInView& view,
                               const QString& programFolder)
    : library_(library), platform_(platform), dialogs_(dialogs), view_(view) {
    // Undo and redo are offered only where the script may change.
    QObject::connect(&script_, &ScriptModel::historyChanged, &script_, [this] { showHistory(); });
    mode_.onAllowedChanged = [this] { showHistory(); };
    FormCreate(programFolder);
    // Set once the session stands: a failed creation leaves nothing behind.
    dialogs_.setBeforeModal([this] { driving_.stopBeforeModal(); });
}

TeachInSession::~TeachInSession() {
    dialogs_.setBeforeModal({});
}

void TeachInSession::FormCreate(const QString& programFolder) {
    view_.showCaption(applicationTitle());
    state_.Mode = OperatingMode::Creating;
    const QString folder = QDir(programFolder).absolutePath();
    state_.ProgramDir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A folder that cannot be made current changes nothing else.
    QDir::setCurrent(folder);
    settings_.open(state_.ProgramDir + settings::FileName);
    settings_.LoadSettings();
    driving_.ShowModelData();
    files_.startScript(false);
    // Nothing is known of the axes before the first home run.
    reports_.showPositionsSure();
    mode_.SetMode(OperatingMode::SwitchOn);
}

void TeachInSession::ShutDown() {
    if (ended())
        return;
    const SessionMode::ShutdownScope shuttingDown(mode_);
    view_.setWatchdogRunning(false);
    // A settings file that cannot be written is reported once; the next
    // close request then ends the program without writing it again.
    if (!settingsWriteFailed_) {
        try {
            settings_.SaveSettings();
        } catch (...) {
            settingsWriteFailed_ = true;
            throw;
        }
    }
    if (state_.ScriptModified && askYesNo(dialogs_, tr("Script-Datei Speichern?")))
        files_.saveUnderChosenName();
    platform_.sleep(kShutdownPauseMs);
    // Likewise an interface that cannot be closed (the cable is gone) is
    // reported once, saying so, and does not keep the program from ending
    // afterwards: the next close tries once more and then leaves the
    // interface to the system, which closes it with the process.
    try {
        driving_.robot()->CloseInterface();
    } catch (const KelvraException& error) {
        if (!closeInterfaceFailed_) {
            closeInterfaceFailed_ = true;
            throw DetailedError(
                error.message() + ".\n" +
                    tr("Das Interface lässt sich nicht schließen; beim nächsten ENDE endet das "
                       "Programm trotzdem.")
                        .toStdString(),
                libraryFailureText(library_));
        }
    }
    driving_.end();
    settings_.close();
}

void TeachInSession::switchOn() {
    TKelvRobot* robot = driving_.robot();
    if (robot == nullptr)
        return;
    try {
        if (state_.InterfaceTyp == kelvio40::IntelligentIfType)
            robot->OpenInterfaceCOM(state_.InterfaceTyp, state_.InterfaceNr,
                                    kelvio40::SerialOpenArgument, true);
        else
            robot->OpenInterfaceUSB(state_.InterfaceTyp, state_.InterfaceNr, true);
    } catch (const KelvraException&) {
        reportConnectFailure();
        return;
    }
    // Each line asks the interface for its device data afresh, so switching
    // on reads them twice, type first: the calls the library sees when an
    // interface comes on stay the same whatever the lines show.
    view_.addModelDataLine(tr("Typ : ") + QString::number(robot->ActDevice().DeviceType));
    view_.addModelDataLine(tr("Version ") + QString::fromStdString(robot->ActDevice().Firmware));
    robot->OnPosition = [this](TKelvRobot& moved, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
        reports_.ShowPositions(moved, p1, p2, p3, p4);
    };
    view_.setWatchdogRunning(true);
    mode_.SetMode(OperatingMode::Home);
}

// A failed switching-on ends the program, after telling the user which
// interface did not answer; why, in the library's or the loader's words, is
// there for the user who asks for the details.
void TeachInSession::reportConnectFailure() {
    showErrorBox(dialogs_, tr("Inpterfaceproblem mit : ") + state_.InterfaceName,
                 QString::fromStdString(libraryFailureText(library_)));
    view_.focusActionButton();
    // Runs the shutdown sequence; the robot is gone afterwards.
    view_.requestClose();
}

void TeachInSession::halt() {
    if (ended())
        return;
    // The motion running inside the event pump sees the request at its next poll.
    driving_.requestHalt();
    view_.uncheckRepeat();
    mode_.SetMode(OperatingMode::TeachIn);
}

void TeachInSession::checkInterface() {
    TKelvRobot* robot = driving_.robot();
    if (robot == nullptr)
        return;
    const bool answers = robot->CheckInterface();
    // Only reports: the mode stays, and a running motion goes on.
    view_.showInterfaceLamp(answers);
    if (!answers) {
        // While it does not answer, axes may move uncounted (pushed by
        // hand, coasting, a run the library gave up); and when it answers
        // again nothing tells what happened meanwhile.
        reports_.doubtPositions();
        view_.focusActionButton();
        return;
    }
    reports_.checkUncountedMotion(*robot);
}

// Each edit is named in the history after the button that made it.
void TeachInSession::storePosition() {
    if (!ended())
        script_.replaceSelected(driving_.FormatPositionLine(), tr("Position Speichern"));
}

void TeachInSession::insertPosition() {
    if (!ended())
        script_.insertBeforeSelected(driving_.FormatPositionLine(), tr("Position Einfügen"));
}

void TeachInSession::appendPosition() {
    if (!ended())
        script_.append(driving_.FormatPositionLine(), tr("Position Anfügen"));
}

void TeachInSession::deletePosition() {
    if (!ended())
        script_.deleteSelected(tr("Position Löschen"));
}

// Not while a motion runs or may still read the script (mode 4, a jog, a
// halted run still ending).
void TeachInSession::undo() {
    if (!scriptCommandsAllowed())
        return;
    script_.undo();
    // A new or opened script undone brings its file's name back.
    files_.captionForScript();
}

void TeachInSession::redo() {
    if (!scriptCommandsAllowed())
        return;
    script_.redo();
    files_.captionForScript();
}

void TeachInSession::showHistory() {
    const ScriptHistory& history = script_.history();
    const bool allowed = scriptCommandsAllowed();
    view_.showHistory(allowed && history.canUndo() ? history.undoText() : QString(),
                      allowed && history.canRedo() ? history.redoText() : QString());
    view_.showScriptCommandsAllowed(allowed);
}
