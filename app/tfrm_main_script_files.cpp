// Script files: new, open, save and save as, and the file dialogs' set-up.
#include "app/application_title.h"
#include "app/script_line.h"
#include "app/tfrm_main.h"

#include <QListWidget>

FileDialogRequest TfrmMain::scriptFileDialogRequest() const {
    FileDialogRequest request;
    request.filter = QStringLiteral("Rob Script|*.") + state_.ScriptExt;
    request.defaultSuffix = state_.ScriptExt;
    request.initialDir = state_.ProgramDir;
    return request;
}

void TfrmMain::mnuNeuClick() {
    lstScript->clear();
    setWindowTitle(applicationTitle() + QStringLiteral(" [Neu]"));
    state_.ScriptName.clear();
    state_.ScriptPath.clear();
    state_.LineValues = {0, 0, 0, 0};
    lstScript->addItem(formatScriptLine(0, 0, 0, 0));
    lstScript->setCurrentRow(0);
    state_.ScriptModified = false;
}

void TfrmMain::mnuOffnenClick() {}

void TfrmMain::mnuSpeichernClick() {}

void TfrmMain::mnuSpeichernUClick() {}
