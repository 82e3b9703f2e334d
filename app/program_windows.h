// How the program starts: the application's name and icon, the hardware
// library from the program's folder, and the four windows in their fixed
// order. The program entry, the benchmark and the tests start it this way.
#pragma once

#include "app/main_window.h"
#include "dialogs/about_dialog.h"
#include "dialogs/interface_dialog.h"
#include "dialogs/model_dialog.h"
#include "robot/library_loader.h"
#include "state/language_setting.h"

#include <QString>
#include <optional>

class DialogService;
class PlatformServices;

// The application's name is its title: message boxes of the default
// exception handler carry it. Not the display name, which the X11 platform
// would append to every window caption. The program's and Qt's own texts in
// `language` (English from the program's folder), German by default.
void setUpApplication(Language language = Language::German, const QString& programFolder = {});

// The language chosen in the settings file in `programFolder`.
Language chosenLanguage(const QString& programFolder);

// The hardware library from `programFolder`; entries it lacks stay empty.
LoadedLibrary loadProgramLibrary(const QString& programFolder);

// Why `folder` cannot be the program's folder, which the program reads and
// writes its settings and scripts in; nothing when it can.
std::optional<QString> programFolderFault(const QString& folder);

// The main window, then the model, interface and About dialogs. The model
// and interface dialogs show the main window's session's choices, so it is
// made first and destroyed last.
struct ProgramWindows {
    ProgramWindows(kelvio40::HardwareLibrary& library, PlatformServices& platform,
                   DialogService& dialogs, const QString& programFolder);

    TfrmMain frmMain;
    TfrmModell frmModell;
    TfrmSchnitt frmSchnitt;
    TfrmAbout frmAbout;
};
