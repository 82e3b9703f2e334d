#include "serial_interface/motor_control.h"

#include "robot/kelvio40.h"

#include <algorithm>
#include <limits>

namespace serial {

namespace {

constexpr uint64_t kNoEnd = std::numeric_limits<uint64_t>::max();

bool endSwitchClosed(uint8_t inputs, int index) {
    return (inputs >> (2 * index)) & 1u;
}

bool pulseSwitchClosed(uint8_t inputs, int index) {
    return (inputs >> (2 * index + 1)) & 1u;
}

} // namespace

void MotorControl::begin(uint8_t inputs) {
    inputs_ = inputs;
    inputsKnown_ = true;
}

void MotorControl::endRun(Axis& axis, uint64_t lastDriven) {
    if (axis.counted)
        axis.countUntil = lastDriven;
    axis.counted = false;
    axis.direction = kelvio40::MotorOff;
}

void MotorControl::switchMotor(int index, int direction) {
    Axis& axis = axes_[index];
    // The command in flight still carries the run: its answer counts.
    endRun(axis, sent_);
    axis.direction = direction;
}

void MotorControl::switchAllOff() {
    for (int i = 0; i < 4; ++i)
        switchMotor(i, 0);
}

void MotorControl::startRun(int index, int direction, int32_t count) {
    Axis& axis = axes_[index];
    endRun(axis, sent_);
    axis.counter = std::max(count, 0);
    if (axis.counter == 0 ||
        (direction == kelvio40::TowardsHome && endSwitchClosed(inputs_, index)))
        return;
    axis.direction = direction;
    axis.counted = true;
    axis.countFrom = sent_ + 1;
    axis.countUntil = kNoEnd;
}

bool MotorControl::counterSettled(int index) const {
    const Axis& axis = axes_[index];
    return !axis.counted && processed_ >= axis.countUntil;
}

uint8_t MotorControl::motorByte() const {
    unsigned byte = 0;
    for (int i = 0; i < 4; ++i)
        if (axes_[i].direction != kelvio40::MotorOff)
            byte |= 1u << (2 * i + axes_[i].direction - 1);
    return static_cast<uint8_t>(byte);
}

uint8_t MotorControl::nextCommand() {
    ++sent_;
    return motorByte();
}

bool MotorControl::pulseSeen(int index, uint8_t inputs) const {
    const bool was = pulseSwitchClosed(inputs_, index);
    const bool is = pulseSwitchClosed(inputs, index);
    return pulses_ == PulseCounting::EveryChange ? was != is : is && !was;
}

void MotorControl::answered(uint8_t inputs) {
    const uint64_t number = sent_;
    for (int i = 0; i < 4; ++i) {
        Axis& axis = axes_[i];
        const bool drivenByRun = number >= axis.countFrom && number <= axis.countUntil;
        if (drivenByRun && inputsKnown_ && axis.counter > 0 && pulseSeen(i, inputs))
            --axis.counter;
        if (axis.counted && (axis.counter == 0 || (axis.direction == kelvio40::TowardsHome &&
                                                   endSwitchClosed(inputs, i))))
            endRun(axis, number);
    }
    inputs_ = inputs;
    inputsKnown_ = true;
    processed_ = number;
}

void MotorControl::unanswered() {
    for (Axis& axis : axes_)
        endRun(axis, sent_);
    inputsKnown_ = false;
    processed_ = sent_;
}

} // namespace serial
