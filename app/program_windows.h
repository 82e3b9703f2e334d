// How the program starts: the application's name and icon, the hardware
// library from the program's folder, and the four windows in their fixed
// order. The program entry, the benchmark and the tests start it this way.
#pragma once

#include "app/tfrm_main.h"
#include "dialogs/tfrm_about.h"
#include "dialogs/tfrm_modell.h"
#include "dialogs/tfrm_schnitt.h"
#include "robot/library_table.h"

#include <QString>

class PlatformServices;

// The application's name is its title: message boxes of the default
// exception handler carry it. Not the display name, which the X11 platform
// would append to every window caption. Qt's own texts in German.
void setUpApplication();

// The hardware library from `programFolder`; entries it lacks stay empty.
LibraryTable loadProgramLibrary(const QString& programFolder);

// The main window, then the model, interface and About dialogs. The dialogs
// read the main window's state, so it is made first and destroyed last.
struct ProgramWindows {
    ProgramWindows(const LibraryTable& library, PlatformServices& platform,
                   const QString& programFolder);

    TfrmMain frmMain;
    TfrmModell frmModell;
    TfrmSchnitt frmSchnitt;
    TfrmAbout frmAbout;
};
