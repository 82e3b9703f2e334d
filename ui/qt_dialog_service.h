// The program's dialog service: Qt's message boxes and file dialogs, modal
// over the active window.
#pragma once

#include "state/dialog_service.h"

class QtDialogService : public DialogService {
protected:
    int showBox(const MessageBoxRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
};
