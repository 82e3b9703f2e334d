// Program entry: the application, the hardware library from the program's
// folder, and the four windows in their fixed order.
#include "app/application_title.h"
#include "app/tfrm_main.h"
#include "dialogs/tfrm_about.h"
#include "dialogs/tfrm_modell.h"
#include "dialogs/tfrm_schnitt.h"
#include "robot/library_loader.h"
#include "ui/app_icon.h"
#include "ui/exception_guard.h"
#include "ui/qt_platform_services.h"

#include <QApplication>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The application's name is its title: message boxes of the default
    // exception handler carry it. Not the display name, which the X11
    // platform would append to every window caption.
    QCoreApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(armiloIcon());

    const QString programFolder = QCoreApplication::applicationDirPath();
    const LibraryTable library =
        loadLibraryTable((programFolder + QLatin1Char('/') + kHardwareLibraryFile).toStdString());
    QtPlatformServices platform;

    try {
        // The dialogs read the main window's state, so it comes first; they
        // are destroyed before it.
        TfrmMain frmMain(library, platform, programFolder);
        TfrmModell frmModell(frmMain.state(), frmMain.robot(), frmMain.settings());
        TfrmSchnitt frmSchnitt(frmMain.state());
        TfrmAbout frmAbout;
        frmMain.setDialogs(&frmModell, &frmSchnitt, &frmAbout);
        frmMain.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // Only the windows' creation can get here; the handlers are guarded.
        showDefaultException(QString::fromUtf8(error.what()));
        return 1;
    }
}
