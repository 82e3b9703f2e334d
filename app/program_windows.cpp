/*
 * Sets up the application and takes its language and hardware library from files with fixed names
 * in one program folder. programFolderFault tells whether a folder can serve at all, and
 * ProgramWindows then builds the dialogs on choices that belong to the main window's session.
 */
#include "app/program_windows.h"

#include "app/teach_in/application_title.h"
#include "app/teach_in/teach_in_session.h"
#include "state/settings_names.h"
#include "textio/ini_file.h"
#include "ui/app_icon.h"
#include "ui/program_texts.h"

#include <QApplication>
#include <QFileInfo>

void setUpApplication(Language language, const QString& programFolder) {
    // The texts first: the title is one of them.
    installProgramTexts(language, programFolder);
    QCoreApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(armiloIcon());
}

Language chosenLanguage(const QString& programFolder) {
    return readLanguage(IniFile(programFolder + QLatin1Char('/') + settings::FileName));
}

LoadedLibrary loadProgramLibrary(const QString& programFolder) {
    return loadLibrary((programFolder + QLatin1Char('/') + kHardwareLibraryFile).toStdString());
}

std::optional<QString> programFolderFault(const QString& folder) {
    const QFileInfo info(folder);
    // A missing folder would fail the two later tests as well, so existence is asked first to name
    // the true reason.
    if (!info.exists())
        return QStringLiteral("does not exist");
    if (!info.isDir())
        return QStringLiteral("is not a folder");
    // On a folder, the execute right is what lets the files inside be reached.
    if (!info.isReadable() || !info.isWritable() || !info.isExecutable())
        return QStringLiteral("cannot be read and written");
    return std::nullopt;
}

ProgramWindows::ProgramWindows(kelvio40::HardwareLibrary& library, PlatformServices& platform,
                               DialogService& dialogs, const QString& programFolder)
    : frmMain(library, platform, dialogs, programFolder),
      frmModell(frmMain.session().modelChoice(), dialogs),
      frmSchnitt(frmMain.session().interfaceChoice(), dialogs), frmAbout(dialogs) {
    // The dialogs exist by now, because members are built in the order they are declared.
    frmMain.setDialogs(&frmModell, &frmSchnitt, &frmAbout);
}
