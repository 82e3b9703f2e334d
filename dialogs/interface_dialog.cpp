/*
 * Mirrors the state of an InterfaceDialogForm in two drop-down lists and passes the user's acts
 * back to it. A handler collects what the lists show with shown(), gives it to the form and,
 * except when cancelling, copies the form's answer back with showFields(). The form thus decides
 * what is selected and whether the port list is enabled.
 */
#include "dialogs/interface_dialog.h"

#include "ui/exception_guard.h"
#include "ui/list_choice.h"
#include "ui/placed_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TfrmSchnitt::TfrmSchnitt(InterfaceDialogForm& form, DialogService& dialogs, QWidget* parent)
    : FixedLayoutDialog(tr("Armilo : Schnittstelle"), QSize(279, 218), parent), form_(form),
      dialogs_(dialogs) {
    lblTitel = addTitle(this, tr("Schnittstellendaten"), QRect(20, 16, 229, 33));
    cboInterface =
        addDropDownList(this, "cboInterface", form_.interfaces(), QRect(56, 64, 193, 22));
    cboPort = addDropDownList(this, "cboPort", form_.ports(), QRect(168, 104, 81, 22));
    // No label says what the lists are; a screen reader does. A drop-down
    // is named by the entry it shows (Qt's rule on Linux), and described.
    cboInterface->setAccessibleDescription(tr("Interface-Typ"));
    cboPort->setAccessibleDescription(tr("Anschluss"));
    cmdOK = addButton(this, "cmdOK", QStringLiteral("OK"), QRect(56, 143, 89, 24));
    cmdEnde = addButton(this, "cmdEnde", tr("Abbrechen"), QRect(159, 143, 89, 24));
    setTabChain({cmdOK, cmdEnde, cboInterface, cboPort});
    setFirstFocus(cmdOK);

    // Only the user's choice runs the click handler; selections made in code do not.
    onUserChoice(cboInterface, this, dialogs_, [this] { cboInterfaceClick(); });
    connectGuarded(cmdOK, &QPushButton::clicked, this, dialogs_, [this] { cmdOKClick(); });
    connectGuarded(cmdEnde, &QPushButton::clicked, this, dialogs_, [this] { cmdEndeClick(); });

    guarded(dialogs_, [this] { FormCreate(); });
}

void TfrmSchnitt::FormCreate() {
    form_.FormCreate();
    showFields();
}

void TfrmSchnitt::cboInterfaceClick() {
    form_.cboInterfaceClick(shown());
    showFields();
}

// If the form throws, accept() is not reached and the dialog stays open.
void TfrmSchnitt::cmdOKClick() {
    form_.cmdOKClick(shown());
    showFields();
    accept();
}

// The base class's reject() is named explicitly: the override below calls this method, so a plain
// reject() would recurse without end.
void TfrmSchnitt::cmdEndeClick() {
    form_.cmdEndeClick(shown());
    QDialog::reject();
}

// Qt calls this directly for the close button, outside connectGuarded, so it needs a guard of its
// own.
void TfrmSchnitt::reject() {
    guarded(dialogs_, [this] { cmdEndeClick(); });
}

InterfaceDialogFields TfrmSchnitt::shown() const {
    return {cboInterface->currentIndex(), cboPort->currentIndex(), cboPort->isEnabled()};
}

// Overwrites both lists and the port's enabled state, so a choice the form did not keep disappears
// here.
void TfrmSchnitt::showFields() {
    const InterfaceDialogFields fields = form_.fields();
    selectFromCode(cboInterface, fields.interface);
    selectFromCode(cboPort, fields.port);
    cboPort->setEnabled(fields.portEnabled);
}
