// The session's side of the interface dialog: which interface and port its
// lists show, which of them use a serial port, and what OK stores in the
// application state for the next switching-on. The lists' choice lives here
// between showings.
#pragma once

#include "state/interface_dialog_form.h"

struct AppState;

class InterfaceChoice : public InterfaceDialogForm {
public:
    explicit InterfaceChoice(AppState& state);

    QStringList interfaces() const override;
    QStringList ports() const override;
    InterfaceDialogFields fields() const override { return fields_; }

    void FormCreate() override;
    void cboInterfaceClick(const InterfaceDialogFields& shown) override;
    void cmdOKClick(const InterfaceDialogFields& shown) override;
    void cmdEndeClick(const InterfaceDialogFields& shown) override;

private:
    AppState& state_;
    InterfaceDialogFields fields_;
};
