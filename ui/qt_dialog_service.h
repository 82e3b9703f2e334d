// The program's dialog service: Qt's message boxes and file dialogs, modal
// over the active window.
#pragma once

#include "state/dialog_service.h"

class QtDialogService : public DialogService {
public:
    int showMessage(const MessageBoxRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
};
