// The session's side of the interface dialog: which interface and port its
// lists show, which of them use a serial port, and what OK stores in the
// application state for the next switching-on.
#pragma once

#include "app/teach_in/dialog_choice.h"
#include "state/interface_dialog_form.h"

struct AppState;

class InterfaceChoice : public DialogChoice<InterfaceDialogForm> {
public:
    explicit InterfaceChoice(AppState& state);

    QStringList interfaces() const override;
    QStringList ports() const override;

    void FormCreate() override;
    void cboInterfaceClick(const InterfaceDialogFields& shown) override;
    void cmdOKClick(const InterfaceDialogFields& shown) override;

private:
    AppState& state_;
};
