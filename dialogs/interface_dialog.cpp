/*
 * Shows the stored interface and port in two lists and writes the choice back to the application
 * state on OK. FormCreate makes the initial selections; a later choice of interface resets the
 * port to match. The position in the interface list ties this together, as it yields both the type
 * code and whether a serial port is used. Selections made in code bypass the click handler, so
 * filling the dialog does not overwrite the stored port.
 */
#include "dialogs/interface_dialog.h"

#include "dialogs/interface_positions.h"
#include "state/app_state.h"
#include "ui/exception_guard.h"
#include "ui/list_choice.h"
#include "ui/placed_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Positions in the port list: the order of the entries given to cboPort must match them.
constexpr int UsbPort = 0;
constexpr int FirstComPort = 1;

// A position the list does not hold leaves it with no selection.
int selectableIndex(const QComboBox& list, int position) {
    return position >= 0 && position < list.count() ? position : -1;
}
} // namespace

TfrmSchnitt::TfrmSchnitt(AppState& state, DialogService& dialogs, QWidget* parent)
    : FixedLayoutDialog(tr("Armilo : Schnittstelle"), QSize(279, 218), parent), state_(state),
      dialogs_(dialogs) {
    lblTitel = addTitle(this, tr("Schnittstellendaten"), QRect(20, 16, 229, 33));
    cboInterface = addDropDownList(
        this, "cboInterface", {QStringLiteral("ROBO first USB"), QStringLiteral("Intelligent IF")},
        QRect(56, 64, 193, 22));
    cboPort =
        addDropDownList(this, "cboPort",
                        {QStringLiteral("USB"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                         QStringLiteral("COM3"), QStringLiteral("COM4")},
                        QRect(168, 104, 81, 22));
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
    // A known type code can still lie beyond the two listed entries: table position 2 fails the
    // check against a count of 2, becomes -1, and the port list is then disabled.
    selectFromCode(cboInterface,
                   selectableIndex(*cboInterface, interfacePositionFor(state_.InterfaceTyp)));
    selectFromCode(cboPort, selectableIndex(*cboPort, state_.InterfaceNr));
    cboPort->setEnabled(chosenInterfaceUsesSerialPort());
}

void TfrmSchnitt::cboInterfaceClick() {
    const bool serial = chosenInterfaceUsesSerialPort();
    // Position 1 selects COM1 and enables the port list; position 0 selects USB and locks it, so
    // no earlier COM choice survives.
    selectFromCode(cboPort, serial ? FirstComPort : UsbPort);
    cboPort->setEnabled(serial);
}

void TfrmSchnitt::cmdOKClick() {
    state_.InterfaceName = cboInterface->currentText();
    state_.InterfacePort = cboPort->currentText();
    // With no interface chosen the stored type code stays.
    if (cboInterface->currentIndex() >= 0)
        state_.InterfaceTyp = interfaceTypeAt(cboInterface->currentIndex());
    // The number stored is the list position, so COM3 is stored as 3 and no selection as -1.
    state_.InterfaceNr = cboPort->currentIndex();
    accept();
}

void TfrmSchnitt::cmdEndeClick() {
    reject();
}

bool TfrmSchnitt::chosenInterfaceUsesSerialPort() const {
    return usesSerialPort(cboInterface->currentIndex());
}
