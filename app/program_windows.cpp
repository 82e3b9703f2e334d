#include "app/program_windows.h"

#include "app/application_title.h"
#include "robot/library_loader.h"
#include "ui/app_icon.h"
#include "ui/german_qt_texts.h"

#include <QApplication>

void setUpApplication() {
    QCoreApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(armiloIcon());
    installGermanQtTexts();
}

LibraryTable loadProgramLibrary(const QString& programFolder) {
    return loadLibraryTable(
        (programFolder + QLatin1Char('/') + kHardwareLibraryFile).toStdString());
}

ProgramWindows::ProgramWindows(const LibraryTable& library, PlatformServices& platform,
                               const QString& programFolder)
    : frmMain(library, platform, programFolder),
      frmModell(frmMain.state(), frmMain.robot(), frmMain.settings()), frmSchnitt(frmMain.state()) {
    frmMain.setDialogs(&frmModell, &frmSchnitt, &frmAbout);
}
