// The simulated interface as the tests build it: the shipped model, plus
// what only a test asks of it (where the axes really are, how the motors
// run) or does to it (pulling the cable).
#pragma once

#include "contract/motor_word.h"
#include "sim/sim_interface.h"

#include <utility>

namespace sim {

class ObservedSimInterface : public SimInterface {
public:
    using SimInterface::SimInterface;

    // Where axis n (1-4) really is, and how motor n runs (0 off, 1 towards
    // home, 2 away from home).
    int32_t truePosition(int axis) {
        advanceTo(clock_.nowUs());
        return kelvio40::validMotor(axis) ? axes_[axis - 1].position : 0;
    }
    int32_t motorDirection(int motor) {
        advanceTo(clock_.nowUs());
        return kelvio40::validMotor(motor) ? axes_[motor - 1].direction : 0;
    }
    bool isOpen() const { return open_; }
    const SimConfig& config() const { return config_; }
    const std::string& lastFailure() const { return lastFailure_; }

    // Pulls the cable (every call fails and the motors stop, as the
    // interface's own watchdog stops them) or plugs it back in (calls on the
    // open handle succeed again; the motors stay off).
    void setCablePulled(bool pulled) {
        advanceTo(clock_.nowUs());
        if (pulled)
            for (int i = 0; i < kelvio40::MotorCount; ++i)
                switchMotor(i, kelvio40::MotorOff);
        cablePulled_ = pulled;
    }

    // Moves axis n (1-4) by `pulses` with its motor off, as a hand pushing
    // it would, and reports the motion as the serial library does: once,
    // to the next rbGetUncountedMotion.
    void pushByHand(int axis, int32_t pulses) {
        advanceTo(clock_.nowUs());
        axes_[axis - 1].position += pulses;
        uncounted_ |= 1 << (axis - 1);
    }
    int32_t rbGetUncountedMotion(int32_t /*h*/) override { return std::exchange(uncounted_, 0); }

private:
    int32_t uncounted_ = 0;
};

} // namespace sim
