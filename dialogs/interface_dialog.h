// The interface dialog: which interface to open and on which port. Created
// once and reused; the choice is used by the next switching-on. It shows the
// form the session gives it and hands each of the user's acts to it, with
// what the lists show.
#pragma once

#include "dialogs/fixed_layout_dialog.h"
#include "state/interface_dialog_form.h"

class DialogService;
class QComboBox;
class QLabel;
class QPushButton;

class TfrmSchnitt : public FixedLayoutDialog {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate once. `dialogs` shows what its
    // handlers let escape.
    TfrmSchnitt(InterfaceDialogForm& form, DialogService& dialogs, QWidget* parent = nullptr);

    // Each hands the act to the form and shows the lists as it then holds them.
    void FormCreate();
    void cboInterfaceClick();
    void cmdOKClick();
    void cmdEndeClick();

    // Forwards "Abbrechen", also for the window's close button.
    void reject() override;

    QLabel* lblTitel = nullptr;
    QComboBox* cboInterface = nullptr;
    QComboBox* cboPort = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEnde = nullptr;

private:
    InterfaceDialogFields shown() const;
    void showFields();

    InterfaceDialogForm& form_;
    DialogService& dialogs_;
};
