// The script: the four edit commands, the position line they record, the
// selected line read back, the script files, and the history that undoes
// them. A read or write that fails throws before anything of the script
// changes.
#include "app/teach_in/application_title.h"
#include "app/teach_in/list_index_error.h"
#include "app/teach_in/teach_in_session.h"
#include "app/teach_in/teach_in_view.h"
#include "state/script_line.h"
#include "textio/ansi_text_file.h"

#include <QDir>
#include <QFileInfo>

// Each edit is named in the history after the button that made it.
void TeachInSession::storePosition() {
    script_.replaceSelected(FormatPositionLine(), tr("Position Speichern"));
}

void TeachInSession::insertPosition() {
    script_.insertBeforeSelected(FormatPositionLine(), tr("Position Einfügen"));
}

void TeachInSession::appendPosition() {
    script_.append(FormatPositionLine(), tr("Position Anfügen"));
}

void TeachInSession::deletePosition() {
    script_.deleteSelected(tr("Position Löschen"));
}

bool TeachInSession::scriptCommandsAllowed() const {
    // Nor while the shutdown asks whether to save the script.
    return !ended() && !shuttingDown_ && mode() != OperatingMode::Run && motions_.idle();
}

void TeachInSession::undo() {
    if (!scriptCommandsAllowed())
        return;
    script_.undo();
    // A new or opened script undone brings its file's name back.
    captionForScript();
}

void TeachInSession::redo() {
    if (!scriptCommandsAllowed())
        return;
    script_.redo();
    captionForScript();
}

void TeachInSession::showHistory() {
    const ScriptHistory& history = script_.history();
    const bool allowed = scriptCommandsAllowed();
    view_.showHistory(allowed && history.canUndo() ? history.undoText() : QString(),
                      allowed && history.canRedo() ? history.redoText() : QString());
    view_.showScriptCommandsAllowed(allowed);
}

QString TeachInSession::FormatPositionLine() const {
    // The gripper field is the value last commanded, not a measured position.
    AxisValues values = robot_->positions();
    values[axisIndex(GripperAxis)] = state_.LineValues[axisIndex(GripperAxis)];
    return formatScriptLine(values);
}

void TeachInSession::ParseSelectedLine() {
    const int row = script_.selectedRow();
    if (row < 0)
        throw ListIndexError(tr("Listenindex überschreitet das Maximum (%1)").arg(row));
    parseScriptLine(script_.lines().at(row), state_.LineValues);
}

FileDialogRequest TeachInSession::scriptFileDialogRequest() const {
    FileDialogRequest request;
    request.filter = QStringLiteral("Rob Script|*.") + state_.ScriptExt;
    // The dialog adds it to a name without an extension.
    request.defaultSuffix = state_.ScriptExt;
    request.initialDir = state_.ProgramDir;
    return request;
}

void TeachInSession::captionForScript() {
    view_.showCaption(captionFor(state_.ScriptName.isEmpty() ? tr("Neu") : state_.ScriptName));
}

void TeachInSession::newScript() {
    if (scriptCommandsAllowed())
        startScript(true);
}

// The first script at start-up begins the history; "Neu" is a step of it,
// which brings back the script it replaced. The line values describe the
// robot, not the script: an undone "Neu" leaves them zero.
void TeachInSession::startScript(bool asHistoryStep) {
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
void TeachInSession::openScript() {
    if (!scriptCommandsAllowed())
        return;
    const std::optional<QString> chosen = dialogs_.openFileName(scriptFileDialogRequest());
    if (chosen)
        takeScriptFile(*chosen);
}

bool TeachInSession::openScriptFile(const QString& path) {
    if (!scriptCommandsAllowed())
        return false;
    takeScriptFile(path);
    return true;
}

void TeachInSession::openRecentScript(int index) {
    if (!scriptCommandsAllowed() || index < 0 || index >= recent_.paths().size())
        return;
    const QString path = recent_.paths().at(index);
    if (QFileInfo(path).isFile()) {
        takeScriptFile(path);
        return;
    }
    recent_.remove(path);
    view_.showRecentScripts(recent_.paths());
    showErrorBox(dialogs_, tr("Die Datei %1 gibt es nicht mehr; sie ist aus „Zuletzt geöffnet“ "
                              "genommen.")
                               .arg(QDir::toNativeSeparators(path)));
}

void TeachInSession::takeScriptFile(const QString& path) {
    script_.takeFileLines(readAnsiLines(path), path);
    captionForScript();
    rememberScript(path);
}

void TeachInSession::rememberScript(const QString& path) {
    recent_.add(path);
    view_.showRecentScripts(recent_.paths());
}

void TeachInSession::saveScriptAs() {
    if (scriptCommandsAllowed())
        saveUnderChosenName();
}

void TeachInSession::saveUnderChosenName() {
    const std::optional<QString> chosen = dialogs_.saveFileName(scriptFileDialogRequest());
    if (!chosen)
        return;
    writeAnsiLines(*chosen, script_.lines());
    script_.savedAs(*chosen);
    captionForScript();
    rememberScript(*chosen);
}

void TeachInSession::saveScript() {
    if (!scriptCommandsAllowed())
        return;
    if (state_.ScriptPath.isEmpty()) {
        saveUnderChosenName();
        return;
    }
    writeAnsiLines(state_.ScriptPath, script_.lines());
    script_.saved();
    rememberScript(state_.ScriptPath);
}
