/*
 * Converts between interface type codes and list positions by searching or indexing the
 * InterfaceTypes table, so the table's order decides the positions.
 */
#include "app/teach_in/interface_positions.h"

#include "contract/interface_types.h"

#include <algorithm>

// The list position of a code is its place among the known type codes.
int interfacePositionFor(int32_t typeCode) {
    const auto& types = kelvio40::InterfaceTypes;
    const auto* found = std::find_if(types.begin(), types.end(),
                                     [&](const auto& known) { return known.code == typeCode; });
    return found == types.end() ? -1 : static_cast<int>(std::distance(types.begin(), found));
}

// The position must lie within the table: callers rule out -1 first, as cmdOKClick does through
// shownEntry.
int32_t interfaceTypeAt(int position) {
    return kelvio40::InterfaceTypes.at(position).code;
}

bool usesSerialPort(int position) {
    const auto& types = kelvio40::InterfaceTypes;
    // The range is tested before at() is reached, so -1 or a position past the end gives false.
    return position >= 0 && static_cast<size_t>(position) < types.size() &&
           types.at(static_cast<size_t>(position)).port == kelvio40::PortKind::Serial;
}
