// The simulated interface as the tests build it: the shipped model in a
// world the test holds (its environment), which shows where the axes really
// are and how the motors run, and in which the test pulls the cable or
// pushes an axis by hand.
#pragma once

#include "contract/motor_word.h"
#include "sim/sim_interface.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace sim {

// The test's world, made before the model that keeps a reference to it.
class ObservedWorld : public Environment {
protected:
    std::optional<uint64_t> cablePulledSinceUs() override { return pulledSinceUs_; }
    int32_t takeMovedByHand(int index) override { return std::exchange(pushes_[index], 0); }
    void axesNow(const std::array<AxisReading, AxisCount>& axes) override { readings_ = axes; }

    std::optional<uint64_t> pulledSinceUs_;
    AxisValues pushes_{};
    std::array<AxisReading, AxisCount> readings_{};
};

class ObservedSimInterface : private ObservedWorld, public SimInterface {
public:
    ObservedSimInterface(const SimConfig& config, Clock& clock)
        : SimInterface(config, clock, *this), config_(config), clock_(clock) {}

    // Where axis n (1-4) really is, and how motor n runs (0 off, 1 towards
    // home, 2 away from home).
    int32_t truePosition(int axis) {
        bringToNow();
        return kelvio40::validMotor(axis)
                   ? readings_[axisIndex(axis)].position + pushes_[axisIndex(axis)]
                   : 0;
    }
    int32_t motorDirection(int motor) {
        bringToNow();
        return kelvio40::validMotor(motor) ? readings_[motor - 1].direction : 0;
    }
    bool isOpen() const { return handle_.has_value(); }
    const SimConfig& config() const { return config_; }
    std::string lastFailure() {
        std::string text(static_cast<size_t>(rbGetLastErrorText(nullptr, 0)) + 1, '\0');
        text.resize(text.size() - 1);
        rbGetLastErrorText(text.data(), static_cast<int32_t>(text.size()) + 1);
        return text;
    }

    // Pulls the cable (every call fails and the motors stop, as the
    // interface's own watchdog stops them) or plugs it back in (calls on the
    // open handle succeed again; the motors stay off).
    void setCablePulled(bool pulled) {
        bringToNow();
        pulledSinceUs_ = pulled ? std::optional(clock_.nowUs()) : std::nullopt;
        bringToNow();
    }

    // Moves axis n (1-4) by `pulses` with its motor off, as a hand pushing
    // it would, and reports the motion as the serial library does: once,
    // to the next rbGetUncountedMotion.
    void pushByHand(int axis, int32_t pulses) {
        pushes_[axisIndex(axis)] += pulses;
        uncounted_ |= 1 << (axis - 1);
        bringToNow();
    }
    int32_t rbGetUncountedMotion(int32_t /*h*/) override { return std::exchange(uncounted_, 0); }

    // Which handle is open, seen from the calls' answers.
    int32_t rbOpenInterfaceUSB(int32_t type, int32_t device) override {
        return opened(SimInterface::rbOpenInterfaceUSB(type, device));
    }
    int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third) override {
        return opened(SimInterface::rbOpenInterfaceCOM(type, port, third));
    }
    int32_t rbCloseInterface(int32_t h) override {
        const int32_t result = SimInterface::rbCloseInterface(h);
        if (result != KELVIO40_FAILURE)
            handle_.reset();
        return result;
    }

private:
    int32_t opened(int32_t handle) {
        if (handle != KELVIO40_FAILURE)
            handle_ = handle;
        return handle;
    }
    // Brings the model to now through a call on the open handle, which
    // changes nothing in it; a closed interface runs no motor, so the last
    // reading and the pushes it has still to take are now.
    void bringToNow() {
        if (handle_)
            rbGetMotors(*handle_);
    }

    SimConfig config_;
    Clock& clock_;
    std::optional<int32_t> handle_;
    int32_t uncounted_ = 0;
};

} // namespace sim
