// Program entry: the application, the command line, the hardware library
// from the program file's folder, and the four windows in their fixed order.
#include "app/command_line.h"
#include "app/program_windows.h"
#include "platform/error_line.h"
#include "ui/exception_guard.h"
#include "ui/qt_dialog_service.h"
#include "ui/qt_platform_services.h"

#include <QApplication>
#include <QDir>
#include <exception>

namespace {

int refuse(const QString& reason) {
    platform::errorLine(platform::ProgramSource, reason.toLocal8Bit().toStdString());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const CommandLine commandLine(QCoreApplication::arguments().mid(1));
    if (!commandLine.error.isEmpty())
        return refuse(commandLine.error);
    // The library and the translation always come from beside the program
    // file; the settings and the scripts from the program's folder, which
    // is that one unless the command line names another.
    const QString programFileFolder = QCoreApplication::applicationDirPath();
    QString programFolder = programFileFolder;
    if (commandLine.programFolder) {
        programFolder = QDir(*commandLine.programFolder).absolutePath();
        if (const auto fault = programFolderFault(programFolder))
            return refuse(QStringLiteral("program folder %1: %2").arg(programFolder, *fault));
    }
    setUpApplication(chosenLanguage(programFolder), programFileFolder);
    LoadedLibrary library = loadProgramLibrary(programFileFolder);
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
