// ScriptFiles: the "Datei" commands, the new script, the script files read
// and written, the scripts last opened or saved, and the caption that names
// the script. They run only when SessionMode allows the script commands; a
// read or write that fails throws before anything of the script changes.
#pragma once

#include "app/teach_in/recent_scripts.h"

#include <QCoreApplication>
#include <QString>

class DialogService;
class IniFile;
class ScriptModel;
class SessionMode;
class TeachInView;
struct AppState;
struct FileDialogRequest;

class ScriptFiles {
    Q_DECLARE_TR_FUNCTIONS(ScriptFiles)

public:
    ScriptFiles(SessionMode& mode, AppState& state, ScriptModel& script, DialogService& dialogs,
                TeachInView& view);

    void newScript();
    void openScript();
    void saveScript();
    void saveScriptAs();
    // Opens the script at `path` as "&Öffnen" opens the file chosen in its
    // dialog, when the "Datei" commands may run now; false when they may
    // not (mode 4, a motion under way), and nothing happens.
    bool openScriptFile(const QString& path);
    // The recent script at `index` of "Zuletzt geöffnet"; one that is gone is
    // named in a box and taken from the list.
    void openRecentScript(int index);

    // The first script at start-up, which begins the history (not a step of
    // it), or "Neu", which is one.
    void startScript(bool asHistoryStep);
    // "Speichern &unter" itself, also for the question at the end.
    void saveUnderChosenName();
    // The caption for the script as it is now, also after undo and redo.
    void captionForScript();

    // "Zuletzt geöffnet" as the settings file keeps it; read once and shown.
    void readRecentScripts(const IniFile& ini);
    void writeRecentScripts(IniFile& ini) const;

private:
    // The set-up both file dialogs get before every use.
    FileDialogRequest scriptFileDialogRequest() const;
    void takeScriptFile(const QString& path);
    // `path` opened or saved: first under "Zuletzt geöffnet".
    void rememberScript(const QString& path);
    void showRecentScripts();

    SessionMode& mode_;
    AppState& state_;
    ScriptModel& script_;
    DialogService& dialogs_;
    TeachInView& view_;
    RecentScripts recent_;
};
