#include "serial_interface/motor_control.h"

#include "contract/motor_word.h"

#include <algorithm>

namespace serial {

namespace {

bool endSwitchClosed(uint8_t inputs, int index) {
    return (inputs >> (2 * index)) & 1u;
}

bool pulseSwitchClosed(uint8_t inputs, int index) {
    return (inputs >> (2 * index + 1)) & 1u;
}

} // namespace

void MotorControl::begin(uint8_t inputs, int64_t atUs) {
    inputs_ = inputs;
    inputsKnown_ = true;
    sentUs_.fill(atUs);
    lastTrustedUs_ = atUs;
}

void MotorControl::beginStop(Axis& axis) {
    axis.phase = Phase::Stopping;
    axis.direction = kelvio40::MotorOff;
    // The commands in flight still drive it: their answers count, and so do
    // those that show it coasting.
    axis.offFrom = sent_ + 1;
    axis.offConfirmed = false;
}

void MotorControl::switchMotor(int index, int direction) {
    Axis& axis = axes_[index];
    if (direction == kelvio40::MotorOff) {
        if (axis.phase == Phase::Driving)
            beginStop(axis);
        axis.direction = kelvio40::MotorOff;
        return;
    }
    // A motor switched on runs free: what it drives is no run's.
    axis.phase = Phase::Idle;
    axis.direction = direction;
}

void MotorControl::startRun(int index, int direction, int32_t count) {
    Axis& axis = axes_[index];
    axis.phase = Phase::Idle;
    axis.direction = kelvio40::MotorOff;
    axis.counter = std::max(count, 0);
    if (axis.counter == 0 ||
        (direction == kelvio40::TowardsHome && endSwitchClosed(inputs_, index)))
        return;
    axis.direction = direction;
    axis.runDirection = direction;
    axis.phase = Phase::Driving;
    // The next command switches the motor on; its answer shows the axis as
    // it stood before, the one after it the first motion.
    axis.countFrom = sent_ + 2;
}

uint8_t MotorControl::motorByte() const {
    return static_cast<uint8_t>(
        kelvio40::motorWord([this](int index) { return axes_[index].direction; }));
}

MotorControl::Command MotorControl::nextCommand(int64_t sentUs) {
    ++sent_;
    sentUs_[sent_ % sentUs_.size()] = sentUs;
    return {sent_, motorByte()};
}

bool MotorControl::pulseSeen(int index, uint8_t inputs) const {
    const bool was = pulseSwitchClosed(inputs_, index);
    const bool is = pulseSwitchClosed(inputs, index);
    return pulses_ == PulseCounting::EveryChange ? was != is : is && !was;
}

void MotorControl::follow(Axis& axis, int index, uint64_t number, int64_t atUs, uint8_t inputs) {
    if (number >= axis.countFrom && inputsKnown_ && pulseSeen(index, inputs))
        --axis.counter;
    if (axis.phase == Phase::Driving) {
        if (axis.counter <= 0 ||
            (axis.runDirection == kelvio40::TowardsHome && endSwitchClosed(inputs, index)))
            beginStop(axis);
    } else if (!axis.offConfirmed) {
        // This answer proves that the interface has had the off byte since
        // this command at the latest.
        if (number >= axis.offFrom) {
            axis.offConfirmed = true;
            axis.standsAtUs = atUs + (timing_.coasting + timing_.settle).count();
        }
    } else if (atUs >= axis.standsAtUs) {
        axis.phase = Phase::Idle;
    }
}

bool MotorControl::answered(uint64_t number, uint8_t inputs) {
    const int64_t atUs = sentUs_[number % sentUs_.size()];
    bool counting = false;
    for (const Axis& axis : axes_)
        counting = counting || (axis.phase != Phase::Idle && number >= axis.countFrom);
    const std::chrono::microseconds gap(atUs - lastTrustedUs_);
    if (counting)
        longestGap_ = std::max(longestGap_, gap);
    for (int i = 0; i < 4; ++i)
        if (axes_[i].phase != Phase::Idle)
            follow(axes_[i], i, number, atUs, inputs);
    inputs_ = inputs;
    inputsKnown_ = true;
    lastTrustedUs_ = atUs;
    return !counting || gap < timing_.edgeTime;
}

bool MotorControl::countsUncertain(int64_t sampleUs) const {
    return anyRunUnderWay() &&
           std::chrono::microseconds(sampleUs - lastTrustedUs_) >= timing_.edgeTime;
}

bool MotorControl::anyRunUnderWay() const {
    return std::any_of(axes_.begin(), axes_.end(),
                       [](const Axis& axis) { return axis.phase != Phase::Idle; });
}

void MotorControl::abandon() {
    for (Axis& axis : axes_) {
        axis.phase = Phase::Idle;
        axis.direction = kelvio40::MotorOff;
    }
    inputsKnown_ = false;
}

} // namespace serial
