/*
 * Carries out the file commands for scripts: new, open, open recent and save. The public commands
 * ask the session mode first and then hand over to private helpers that do not ask again. Reading
 * or writing the file comes before the model is told, and the caption and the recent list follow
 * last.
 */
#include "app/teach_in/script_files.h"

#include "app/teach_in/application_title.h"
#include "app/teach_in/script_model.h"
#include "app/teach_in/session_mode.h"
#include "app/teach_in/teach_in_view.h"
#include "state/app_state.h"
#include "state/dialog_service.h"
#include "state/script_line.h"
#include "textio/ansi_text_file.h"

#include <QDir>
#include <QFileInfo>

ScriptFiles::ScriptFiles(SessionMode& mode, AppState& state, ScriptModel& script,
                         DialogService& dialogs, TeachInView& view)
    : mode_(mode), state_(state), script_(script), dialogs_(dialogs), view_(view) {}

FileDialogRequest ScriptFiles::scriptFileDialogRequest() const {
    FileDialogRequest request;
    request.filter = QStringLiteral("Rob Script|*.") + state_.ScriptExt;
    // The dialog adds it to a name without an extension.
    request.defaultSuffix = state_.ScriptExt;
    request.initialDir = state_.ProgramDir;
    return request;
}

void ScriptFiles::captionForScript() {
    view_.showCaption(captionFor(state_.ScriptName.isEmpty() ? tr("Neu") : state_.ScriptName));
}

void ScriptFiles::newScript() {
    if (mode_.scriptCommandsAllowed())
        startScript(true);
}

// "Neu" as a step of the history brings back the script it replaced. The
// line values describe the robot, not the script: an undone "Neu" leaves
// them zero.
void ScriptFiles::startScript(bool asHistoryStep) {
    // A new script starts with one line, all axes at zero.
    const QString home = formatScriptLine(AxisValues{});
    if (asHistoryStep)
        script_.startNew(home);
    else
        script_.begin(home);
    captionForScript();
    state_.LineValues = {};
}

// The "Datei" menu is off in mode 4; its keys must be too, and during a jog
// its dialogs would open over the motion.
void ScriptFiles::openScript() {
    if (!mode_.scriptCommandsAllowed())
        return;
    const std::optional<QString> chosen = dialogs_.openFileName(scriptFileDialogRequest());
    if (chosen)
        takeScriptFile(*chosen);
}

bool ScriptFiles::openScriptFile(const QString& path) {
    if (!mode_.scriptCommandsAllowed())
        return false;
    takeScriptFile(path);
    return true;
}

void ScriptFiles::openRecentScript(int index) {
    if (!mode_.scriptCommandsAllowed() || index < 0 || index >= recent_.paths().size())
        return;
    // A copy, because removing the entry from the list would otherwise take away the text the
    // error box still needs.
    const QString path = recent_.paths().at(index);
    if (QFileInfo(path).isFile()) {
        takeScriptFile(path);
        return;
    }
    recent_.remove(path);
    // The menu is refreshed before the error box, so the dead entry is already gone while the
    // message shows.
    showRecentScripts();
    showErrorBox(dialogs_, tr("Die Datei %1 gibt es nicht mehr; sie ist aus „Zuletzt geöffnet“ "
                              "genommen.")
                               .arg(QDir::toNativeSeparators(path)));
}

void ScriptFiles::takeScriptFile(const QString& path) {
    // The file is read completely before the model is called: if reading throws, the current
    // script, caption and recent list stay as they are.
    script_.takeFileLines(readAnsiLines(path), path);
    captionForScript();
    rememberScript(path);
}

void ScriptFiles::rememberScript(const QString& path) {
    recent_.add(path);
    showRecentScripts();
}

void ScriptFiles::showRecentScripts() {
    view_.showRecentScripts(recent_.paths());
}

void ScriptFiles::readRecentScripts(const IniFile& ini) {
    recent_.read(ini);
    showRecentScripts();
}

void ScriptFiles::writeRecentScripts(IniFile& ini) const {
    recent_.write(ini);
}

void ScriptFiles::saveScriptAs() {
    if (mode_.scriptCommandsAllowed())
        saveUnderChosenName();
}

// Does not check the mode; both callers have done so. A cancelled dialog changes nothing.
void ScriptFiles::saveUnderChosenName() {
    const std::optional<QString> chosen = dialogs_.saveFileName(scriptFileDialogRequest());
    if (!chosen)
        return;
    // Written first, so that a write that throws does not leave the script marked as saved or
    // listed under the new path.
    writeAnsiLines(*chosen, script_.lines());
    script_.savedAs(*chosen);
    captionForScript();
    rememberScript(*chosen);
}

void ScriptFiles::saveScript() {
    if (!mode_.scriptCommandsAllowed())
        return;
    // A script that has no file yet is saved by asking for a name.
    if (state_.ScriptPath.isEmpty()) {
        saveUnderChosenName();
        return;
    }
    writeAnsiLines(state_.ScriptPath, script_.lines());
    script_.saved();
    // Saving in place also moves the script to the top of the recent list; the caption needs no
    // update, since the name is unchanged.
    rememberScript(state_.ScriptPath);
}
