// The main window's creation sequence and the shutdown sequence that ends
// the program: save the settings, offer to save the script, close the
// interface, free the robot.
#include "app/application_title.h"
#include "app/tfrm_main.h"
#include "robot/kelvra_exception.h"
#include "textio/ini_file.h"
#include "ui/dialog_service.h"
#include "ui/exception_guard.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTimer>

TfrmMain::TfrmMain(const LibraryTable& library, PlatformServices& platform,
                   const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), library_(library), platform_(platform) {
    buildLayout();
    connectHandlers();
    FormCreate(programFolder);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate(const QString& programFolder) {
    setWindowTitle(applicationTitle());
    state_.Mode = 0;
    robot_ = std::make_unique<TKelvRobot>(library_, platform_);
    const QString folder = QDir(programFolder).absolutePath();
    state_.ProgramDir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A folder that cannot be made current changes nothing else.
    QDir::setCurrent(folder);
    settings_ = std::make_unique<IniFile>(state_.ProgramDir + QStringLiteral("Armilo.INI"));
    LoadSettings();
    ShowModelData();
    mnuNeuClick();
    SetMode(1);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!robot_) {
        // The shutdown sequence has already run.
        event->accept();
        return;
    }
    // A running motion still uses the robot, which the shutdown frees: in
    // mode 4, during a jog, and after HALT while the halted motion unwinds.
    // A close request reached from a dialog the shutdown shows is refused too.
    if (state_.Mode == 4 || motionDepth_ > 0 || shuttingDown_) {
        event->ignore();
        return;
    }
    shuttingDown_ = true;
    bool done = false;
    guarded([&] {
        ShutDown();
        done = true;
    });
    shuttingDown_ = false;
    event->setAccepted(done);
}

void TfrmMain::ShutDown() {
    tmrI->stop();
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
    if (state_.ScriptModified && askYesNo(QStringLiteral("Script-Datei Speichern?")))
        mnuSpeichernUClick();
    platform_.sleep(12);
    // Likewise an interface that cannot be closed (the cable is gone) is
    // reported once and does not keep the program from ending afterwards.
    try {
        robot_->CloseInterface();
    } catch (const KelvraException&) {
        if (!closeInterfaceFailed_) {
            closeInterfaceFailed_ = true;
            throw;
        }
    }
    robot_.reset();
    settings_.reset();
}

void TfrmMain::cmdEndeClick() {
    close();
}

void TfrmMain::mnuEndeClick() {
    close();
}
