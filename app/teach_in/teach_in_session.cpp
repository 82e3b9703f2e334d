// The session's creation, which is the main window's creation sequence, and
// the shutdown sequence that ends the program: save the settings, offer to
// save the script, close the interface, free the robot.
#include "app/teach_in/teach_in_session.h"

#include "app/teach_in/application_title.h"
#include "app/teach_in/teach_in_view.h"
#include "robot/connection_exception.h"
#include "robot/library_failure.h"
#include "state/detailed_error.h"
#include "state/script_line.h"
#include "state/settings_names.h"
#include "textio/ini_file.h"

#include <QDir>

namespace {

// Between the last motor command and closing the interface.
constexpr uint32_t kShutdownPauseMs = 12;

// Sets a flag for as long as it lives, also when left by an exception.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

TeachInSession::TeachInSession(kelvio40::HardwareLibrary& library, PlatformServices& platform,
                               DialogService& dialogs, TeachInView& view,
                               const QString& programFolder)
    : library_(library), platform_(platform), dialogs_(dialogs), view_(view) {
    // Undo and redo are offered only where the script may change.
    QObject::connect(&script_, &ScriptModel::historyChanged, &script_, [this] { showHistory(); });
    motions_.onIdleChanged = [this] { showHistory(); };
    FormCreate(programFolder);
    // Set once the session stands: a failed creation leaves nothing behind.
    dialogs_.setBeforeModal([this] { stopBeforeModal(); });
}

TeachInSession::~TeachInSession() {
    dialogs_.setBeforeModal({});
}

void TeachInSession::FormCreate(const QString& programFolder) {
    view_.showCaption(applicationTitle());
    state_.Mode = OperatingMode::Creating;
    robot_ = std::make_unique<TKelvRobot>(library_, platform_);
    const QString folder = QDir(programFolder).absolutePath();
    state_.ProgramDir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A folder that cannot be made current changes nothing else.
    QDir::setCurrent(folder);
    settings_ = std::make_unique<IniFile>(state_.ProgramDir + settings::FileName);
    LoadSettings();
    ShowModelData();
    startScript(false);
    // Nothing is known of the axes before the first home run.
    view_.showPositionsSure(positionsSure_);
    SetMode(OperatingMode::SwitchOn);
}

bool TeachInSession::mayShutDown() const {
    // A running motion still uses the robot, which the shutdown frees: in
    // mode 4, during a jog, and after HALT while the halted motion unwinds.
    // A close request reached from a dialog the shutdown shows is refused too.
    return !ended() && mode() != OperatingMode::Run && motions_.idle() && !shuttingDown_;
}

void TeachInSession::ShutDown() {
    const FlagScope shuttingDown(shuttingDown_);
    view_.setWatchdogRunning(false);
    // A settings file that cannot be written is reported once; the next
    // close request then ends the program without writing it again.
    if (!settingsWriteFailed_) {
        try {
            SaveSettings();
        } catch (...) {
            settingsWriteFailed_ = true;
            throw;
        }
    }
    if (state_.ScriptModified && askYesNo(dialogs_, tr("Script-Datei Speichern?")))
        saveUnderChosenName();
    platform_.sleep(kShutdownPauseMs);
    // Likewise an interface that cannot be closed (the cable is gone) is
    // reported once, saying so, and does not keep the program from ending
    // afterwards: the next close tries once more and then leaves the
    // interface to the system, which closes it with the process.
    try {
        robot_->CloseInterface();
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
    robot_.reset();
    settings_.reset();
}
