// Script files: new, open, save and save as, and the file dialogs' set-up.
// A read or write that fails throws before anything in the window changes.
#include "app/application_title.h"
#include "app/tfrm_main.h"
#include "state/script_line.h"
#include "textio/ansi_text_file.h"

#include <QFileInfo>
#include <QListWidget>

namespace {

QString captionFor(const QString& scriptName) {
    return applicationTitle() + QStringLiteral(" [") + scriptName + QStringLiteral("]");
}

// Replaces the list in one go: long scripts must not repaint line by line.
void fillScript(QListWidget& list, const QStringList& lines) {
    list.setUpdatesEnabled(false);
    list.clear();
    list.addItems(lines);
    list.setCurrentRow(lines.isEmpty() ? -1 : 0);
    list.setUpdatesEnabled(true);
}

QStringList scriptLines(const QListWidget& list) {
    QStringList lines;
    lines.reserve(list.count());
    for (int row = 0; row < list.count(); ++row)
        lines.append(list.item(row)->text());
    return lines;
}

// The script now belongs to this file, as read or as written.
void takeScriptFile(TfrmMain& window, const QString& path) {
    AppState& state = window.state();
    const QFileInfo file(path);
    state.ScriptPath = file.absoluteFilePath();
    state.ScriptName = file.fileName();
    state.ScriptModified = false;
    window.setWindowTitle(captionFor(state.ScriptName));
}

} // namespace

FileDialogRequest TfrmMain::scriptFileDialogRequest() const {
    FileDialogRequest request;
    request.filter = QStringLiteral("Rob Script|*.") + state_.ScriptExt;
    // The dialog layer adds it to a name without an extension.
    request.defaultSuffix = state_.ScriptExt;
    request.initialDir = state_.ProgramDir;
    return request;
}

void TfrmMain::mnuNeuClick() {
    fillScript(*lstScript, {formatScriptLine(0, 0, 0, 0)});
    setWindowTitle(captionFor(QStringLiteral("Neu")));
    state_.ScriptName.clear();
    state_.ScriptPath.clear();
    state_.LineValues = {0, 0, 0, 0};
    state_.ScriptModified = false;
}

void TfrmMain::mnuOffnenClick() {
    const std::optional<QString> chosen = dialogService().openFileName(scriptFileDialogRequest());
    if (!chosen)
        return;
    const QStringList lines = readAnsiLines(*chosen);
    fillScript(*lstScript, lines);
    takeScriptFile(*this, *chosen);
}

void TfrmMain::mnuSpeichernUClick() {
    const std::optional<QString> chosen = dialogService().saveFileName(scriptFileDialogRequest());
    if (!chosen)
        return;
    writeAnsiLines(*chosen, scriptLines(*lstScript));
    takeScriptFile(*this, *chosen);
}

void TfrmMain::mnuSpeichernClick() {
    if (state_.ScriptPath.isEmpty()) {
        mnuSpeichernUClick();
        return;
    }
    writeAnsiLines(state_.ScriptPath, scriptLines(*lstScript));
    state_.ScriptModified = false;
}
