// What the simulated interface meets besides the PC's calls and its clock:
// the world around it. It asks whether its cable is pulled and whether a hand
// moved an axis, and tells where the axes stand each time it brings them to
// now. The library sees a quiet world; a test pulls the cable, pushes an
// axis or watches the axes here.
#pragma once

#include "contract/axes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sim {

struct AxisReading {
    int32_t position = 0;
    int32_t direction = 0; // 0 off, 1 towards home, 2 away from home
};

class Environment {
public:
    virtual ~Environment() = default;

    // Since when (on the model's clock) the cable to the PC is pulled, or
    // nothing while it is plugged in. At that moment the interface's own
    // watchdog switches the motors off; calls fail until it is back.
    virtual std::optional<uint64_t> cablePulledSinceUs() { return std::nullopt; }
    // Pulses by which a hand moved axis `index` (0 to AxisCount - 1) since the last asking,
    // its motor off; negative towards home.
    virtual int32_t takeMovedByHand(int /*index*/) { return 0; }
    // Each time the model was brought to now.
    virtual void axesNow(const std::array<AxisReading, AxisCount>& /*axes*/) {}

    // The world of the shipped library: nothing happens in it.
    static Environment& quiet() {
        static Environment none;
        return none;
    }
};

} // namespace sim
