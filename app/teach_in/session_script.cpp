// The script: the four edit commands, the position line they record, the
// selected line read back, and the script files. A read or write that fails
// throws before anything of the script changes.
#include "app/teach_in/application_title.h"
#include "app/teach_in/teach_in_session.h"
#include "app/teach_in/teach_in_view.h"
#include "state/script_line.h"
#include "textio/ansi_text_file.h"
#include "textio/errors.h"

void TeachInSession::storePosition() {
    script_.replaceSelected(FormatPositionLine());
}

void TeachInSession::insertPosition() {
    script_.insertBeforeSelected(FormatPositionLine());
}

void TeachInSession::appendPosition() {
    script_.append(FormatPositionLine());
}

void TeachInSession::deletePosition() {
    script_.deleteSelected();
}

QString TeachInSession::FormatPositionLine() const {
    // The gripper field is the value last commanded, not a measured position.
    return formatScriptLine(robot_->AxisPos(1), robot_->AxisPos(2), robot_->AxisPos(3),
                            state_.LineValues[3]);
}

void TeachInSession::ParseSelectedLine() {
    const int row = script_.selectedRow();
    if (row < 0)
        throw ListIndexError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(row));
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
    view_.showCaption(captionFor(state_.ScriptName));
}

void TeachInSession::newScript() {
    script_.startNew(formatScriptLine(0, 0, 0, 0));
    view_.showCaption(captionFor(QStringLiteral("Neu")));
    state_.LineValues = {0, 0, 0, 0};
}

void TeachInSession::openScript() {
    const std::optional<QString> chosen = dialogs_.openFileName(scriptFileDialogRequest());
    if (!chosen)
        return;
    script_.takeFileLines(readAnsiLines(*chosen), *chosen);
    captionForScript();
}

void TeachInSession::saveScriptAs() {
    const std::optional<QString> chosen = dialogs_.saveFileName(scriptFileDialogRequest());
    if (!chosen)
        return;
    writeAnsiLines(*chosen, script_.lines());
    script_.savedAs(*chosen);
    captionForScript();
}

void TeachInSession::saveScript() {
    if (state_.ScriptPath.isEmpty()) {
        saveScriptAs();
        return;
    }
    writeAnsiLines(state_.ScriptPath, script_.lines());
    script_.saved();
}
