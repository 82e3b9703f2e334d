// Program entry: the application, the hardware library from the program's
// folder, and the four windows in their fixed order.
#include "app/program_windows.h"
#include "ui/exception_guard.h"
#include "ui/qt_dialog_service.h"
#include "ui/qt_platform_services.h"

#include <QApplication>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    setUpApplication(chosenLanguage(programFolder), programFolder);
    LoadedLibrary library = loadProgramLibrary(programFolder);
    QtPlatformServices platform;
    QtDialogService dialogs;

    try {
        ProgramWindows windows(library, platform, dialogs, programFolder);
        windows.frmMain.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        // Only the windows' creation can get here; the handlers are guarded.
        showDefaultException(dialogs, QString::fromUtf8(error.what()));
        return 1;
    }
}
