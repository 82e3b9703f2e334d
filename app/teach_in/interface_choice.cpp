#include "app/teach_in/interface_choice.h"

#include "app/teach_in/interface_positions.h"
#include "state/app_state.h"

namespace {

constexpr int UsbPort = 0;
constexpr int FirstComPort = 1;

// A position a list does not hold leaves it with no selection.
int shownEntry(const QStringList& entries, int position) {
    return position >= 0 && position < entries.size() ? position : -1;
}

// The text a list shows: empty with no selection.
QString shownText(const QStringList& entries, int position) {
    return entries.value(shownEntry(entries, position));
}

} // namespace

InterfaceChoice::InterfaceChoice(AppState& state) : state_(state) {}

QStringList InterfaceChoice::interfaces() const {
    return {QStringLiteral("ROBO first USB"), QStringLiteral("Intelligent IF")};
}

QStringList InterfaceChoice::ports() const {
    return {QStringLiteral("USB"), QStringLiteral("COM1"), QStringLiteral("COM2"),
            QStringLiteral("COM3"), QStringLiteral("COM4")};
}

void InterfaceChoice::FormCreate() {
    fields_.interface = shownEntry(interfaces(), interfacePositionFor(state_.InterfaceTyp));
    fields_.port = shownEntry(ports(), state_.InterfaceNr);
    // Judged by what the list really shows selected.
    fields_.portEnabled = usesSerialPort(fields_.interface);
}

void InterfaceChoice::cboInterfaceClick(const InterfaceDialogFields& shown) {
    fields_ = shown;
    const bool serial = usesSerialPort(fields_.interface);
    fields_.port = serial ? FirstComPort : UsbPort;
    fields_.portEnabled = serial;
}

void InterfaceChoice::cmdOKClick(const InterfaceDialogFields& shown) {
    fields_ = shown;
    state_.InterfaceName = shownText(interfaces(), fields_.interface);
    state_.InterfacePort = shownText(ports(), fields_.port);
    // With no interface chosen the stored type code stays.
    const int interface = shownEntry(interfaces(), fields_.interface);
    if (interface >= 0)
        state_.InterfaceTyp = interfaceTypeAt(interface);
    state_.InterfaceNr = shownEntry(ports(), fields_.port);
}
