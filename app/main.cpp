// Program entry: the application, the command line, the hardware library
// from the program file's folder, and the four windows in their fixed order.
#include "app/command_line.h"
#include "app/program_instance.h"
#include "app/program_windows.h"
#include "platform/error_line.h"
#include "ui/exception_guard.h"
#include "ui/qt_dialog_service.h"
#include "ui/qt_platform_services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <exception>
#include <optional>

namespace {

void say(const QString& line) {
    platform::errorLine(platform::ProgramSource, line.toLocal8Bit().toStdString());
}

int refuse(const QString& reason) {
    say(reason);
    return 2;
}

// The script given, as an absolute path; what is not a file is named and left out.
std::optional<QString> scriptToOpen(const CommandLine& commandLine) {
    if (!commandLine.scriptFile)
        return std::nullopt;
    const QFileInfo script(*commandLine.scriptFile);
    if (!script.isFile()) {
        say(QStringLiteral("%1: not a file, not opened").arg(*commandLine.scriptFile));
        return std::nullopt;
    }
    return script.absoluteFilePath();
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
    const std::optional<QString> script = scriptToOpen(commandLine);
    // One program for one program folder: a later start hands its script to
    // the one that runs, which shows itself, and ends.
    ProgramInstance instance(programFolder);
    TfrmMain* running = nullptr;
    try {
        if (instance.handOverOrListen(script, [&running](const std::optional<QString>& handed) {
                if (running)
                    running->takeDesktopRequest(handed);
            }))
            return 0;
    } catch (const std::exception& error) {
        return refuse(QString::fromLocal8Bit(error.what()));
    }
    setUpApplication(chosenLanguage(programFolder), programFileFolder);
    LoadedLibrary library = loadProgramLibrary(programFileFolder);
    QtPlatformServices platform;
    QtDialogService dialogs;

    try {
        ProgramWindows windows(library, platform, dialogs, programFolder);
        windows.frmMain.show();
        running = &windows.frmMain;
        // After the creation sequence, as "&Öffnen" would open it.
        if (script)
            QTimer::singleShot(0, running,
                               [running, &script] { running->takeDesktopRequest(script); });
        const int status = QApplication::exec();
        running = nullptr;
        return status;
    } catch (const std::exception& error) {
        // Only the windows' creation can get here; the handlers are guarded.
        showDefaultException(dialogs, QString::fromUtf8(error.what()));
        return 1;
    }
}
