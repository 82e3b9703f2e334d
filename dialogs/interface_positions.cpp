/*
 * Translates between places in the interface list and device type codes through one constant
 * table, and tells which places use a serial port.
 */
#include "dialogs/interface_positions.h"

#include "robot/kelvio40.h"

#include <algorithm>
#include <array>

namespace {
// Index = list position: ROBO first USB, Intelligent IF, then the other device codes.
constexpr std::array<int32_t, 9> TypeCodeAtPosition{
    0, kelvio40::IntelligentIfType, 20, 50, 60, 70, 80, 90, 110};
// These are list positions, not type codes: 1, 2, 3 and 5 hold IntelligentIfType, 20, 50 and 70
// above, so reordering that table means changing this one too.
constexpr std::array<int, 4> SerialPositions{1, 2, 3, 5};
} // namespace

// Code 50 gives 3; a code that is not in the table gives -1.
int interfacePositionFor(int32_t typeCode) {
    const auto* found = std::find(TypeCodeAtPosition.begin(), TypeCodeAtPosition.end(), typeCode);
    return found == TypeCodeAtPosition.end()
               ? -1
               : static_cast<int>(std::distance(TypeCodeAtPosition.begin(), found));
}

// Throws std::out_of_range outside 0 to 8; -1 converts to a huge index and is refused too.
int32_t interfaceTypeAt(int position) {
    return TypeCodeAtPosition.at(position);
}

bool usesSerialPort(int position) {
    return std::find(SerialPositions.begin(), SerialPositions.end(), position) !=
           SerialPositions.end();
}
