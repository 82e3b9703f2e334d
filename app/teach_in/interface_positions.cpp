#include "app/teach_in/interface_positions.h"

#include "contract/interface_types.h"

#include <algorithm>
#include <array>

namespace {
// List positions that use a serial port.
constexpr std::array<int, 4> SerialPositions{1, 2, 3, 5};
} // namespace

// The list position of a code is its place among the known type codes.
int interfacePositionFor(int32_t typeCode) {
    const auto& types = kelvio40::InterfaceTypes;
    const auto* found = std::find_if(types.begin(), types.end(),
                                     [&](const auto& known) { return known.code == typeCode; });
    return found == types.end() ? -1 : static_cast<int>(std::distance(types.begin(), found));
}

int32_t interfaceTypeAt(int position) {
    return kelvio40::InterfaceTypes.at(position).code;
}

bool usesSerialPort(int position) {
    return std::find(SerialPositions.begin(), SerialPositions.end(), position) !=
           SerialPositions.end();
}
