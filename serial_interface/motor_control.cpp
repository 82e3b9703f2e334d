#include "serial_interface/motor_control.h"

#include "contract/motor_word.h"

#include <algorithm>

namespace serial {

namespace {

int endSwitch(int index) {
    return 2 * index;
}

int pulseSwitch(int index) {
    return 2 * index + 1;
}

// A median of measured states needs this many of them.
constexpr size_t kStatesForAMedian = 7;

} // namespace

void MotorControl::begin(uint8_t inputs, int64_t atUs) {
    inputs_.reset(inputs, atUs);
    sentUs_.fill(atUs);
    trustedUs_.fill(atUs);
    for (Axis& axis : axes_)
        axis.offAtUs = atUs;
}

void MotorControl::beginStop(Axis& axis) {
    axis.phase = Phase::Stopping;
    axis.direction = kelvio40::MotorOff;
    // The commands in flight still drive it: their answers count, and so do
    // those that show it coasting.
    axis.offFrom = sent_ + 1;
    axis.offConfirmed = false;
    axis.measuring = false;
}

void MotorControl::switchMotor(int index, int direction) {
    Axis& axis = axes_[index];
    if (direction == kelvio40::MotorOff) {
        if (axis.phase == Phase::Driving)
            beginStop(axis);
        axis.direction = kelvio40::MotorOff;
        return;
    }
    // A motor switched on runs free: what it drives is no run's, and no
    // one's to report either.
    axis.phase = Phase::Driving;
    axis.counted = false;
    axis.measuring = false;
    axis.direction = direction;
}

void MotorControl::startRun(int index, int direction, int32_t count) {
    Axis& axis = axes_[index];
    axis.phase = Phase::Idle;
    axis.counted = true;
    axis.measuring = false;
    axis.direction = kelvio40::MotorOff;
    axis.counter = std::max(count, 0);
    if (axis.counter == 0 ||
        (direction == kelvio40::TowardsHome && inputs_.closed(endSwitch(index))))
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

void MotorControl::measure(Axis& axis, int index) {
    const int64_t changeUs = inputs_.changeEarliestUs(pulseSwitch(index));
    if (axis.measuring) {
        // The state that ended: closed when the switch has just opened.
        const size_t kind = inputs_.closed(pulseSwitch(index)) ? 0 : 1;
        axis.states[kind][axis.measured[kind]++ % kMeasuredStates] = changeUs - axis.lastChangeUs;
    }
    axis.measuring = axis.phase == Phase::Driving;
    axis.lastChangeUs = changeUs;
}

std::chrono::microseconds MotorControl::measuredShortestState(int index) const {
    const Axis& axis = axes_[index];
    int64_t shortest = 0;
    for (size_t kind = 0; kind < 2; ++kind) {
        const size_t count = std::min(axis.measured[kind], kMeasuredStates);
        if (count < kStatesForAMedian)
            return std::chrono::microseconds(0);
        std::array<int64_t, kMeasuredStates> states = axis.states[kind];
        std::nth_element(states.begin(), states.begin() + count / 2, states.begin() + count);
        shortest = kind == 0 ? states[count / 2] : std::min(shortest, states[count / 2]);
    }
    return std::chrono::microseconds(shortest);
}

void MotorControl::follow(Axis& axis, int index, uint64_t number, int64_t atUs, uint8_t changed) {
    const int pulse = pulseSwitch(index);
    if ((changed >> pulse) & 1u) {
        const bool ours = axis.phase != Phase::Idle && axis.counted &&
                          inputs_.changeFirstNumber(pulse) >= axis.countFrom;
        const bool free = axis.phase != Phase::Idle && !axis.counted;
        if (ours) {
            if (pulses_ == PulseCounting::EveryChange || inputs_.closed(pulse))
                --axis.counter;
            measure(axis, index);
        } else if (!free) {
            uncounted_ |= static_cast<uint8_t>(1u << index);
            uncountedNews_ |= static_cast<uint8_t>(1u << index);
            axis.uncountedAfterOffUs = inputs_.changeFirstUs(pulse) - axis.offAtUs;
        }
    }
    if (axis.phase == Phase::Driving) {
        if (axis.counted && (axis.counter <= 0 || (axis.runDirection == kelvio40::TowardsHome &&
                                                   inputs_.closed(endSwitch(index)))))
            beginStop(axis);
    } else if (axis.phase == Phase::Stopping && !axis.offConfirmed) {
        // This answer proves that the interface has had the off byte since
        // this command at the latest.
        if (number >= axis.offFrom) {
            axis.offConfirmed = true;
            axis.offAtUs = atUs;
            axis.standsAtUs = atUs + (timing_.coasting + timing_.bounce).count();
        }
    } else if (axis.phase == Phase::Stopping && atUs >= axis.standsAtUs &&
               !inputs_.pending(pulse)) {
        // Standing, and no change of its pulse switch is waiting for confirmation.
        axis.phase = Phase::Idle;
    }
}

bool MotorControl::counting(uint64_t number) const {
    return std::any_of(axes_.begin(), axes_.end(), [number](const Axis& axis) {
        return axis.counted && axis.phase != Phase::Idle && number >= axis.countFrom;
    });
}

std::chrono::microseconds MotorControl::sureWindow() const {
    std::chrono::microseconds shortest = timing_.shortestState;
    for (int i = 0; i < kelvio40::MotorCount; ++i) {
        const std::chrono::microseconds measured = measuredShortestState(i);
        if (runUnderWay(i) && measured.count() > 0)
            shortest = std::min(shortest, measured);
    }
    return shortest - timing_.bounce;
}

bool MotorControl::answered(uint64_t number, uint8_t inputs) {
    const int64_t atUs = sentUs_[number % sentUs_.size()];
    const bool counts = counting(number);
    const std::chrono::microseconds span(atUs - trustedUs_[timing_.confirmations - 1]);
    const std::chrono::microseconds window = sureWindow();
    if (counts)
        longestSpan_ = std::max(longestSpan_, span);
    std::copy_backward(trustedUs_.begin(), trustedUs_.end() - 1, trustedUs_.end());
    trustedUs_[0] = atUs;
    const uint8_t changed = inputs_.take(inputs, number, atUs);
    for (int i = 0; i < kelvio40::MotorCount; ++i)
        follow(axes_[i], i, number, atUs, changed);
    return !counts || span < window;
}

bool MotorControl::countsUncertain(int64_t sampleUs) const {
    return anyRunUnderWay() &&
           std::chrono::microseconds(sampleUs - trustedUs_[timing_.confirmations - 1]) >=
               sureWindow();
}

bool MotorControl::anyRunUnderWay() const {
    return std::any_of(axes_.begin(), axes_.end(),
                       [](const Axis& axis) { return axis.counted && axis.phase != Phase::Idle; });
}

uint8_t MotorControl::takeUncountedMotion() {
    const uint8_t taken = uncounted_;
    uncounted_ = 0;
    return taken;
}

uint8_t MotorControl::takeUncountedNews() {
    const uint8_t taken = uncountedNews_;
    uncountedNews_ = 0;
    return taken;
}

void MotorControl::abandon() {
    for (Axis& axis : axes_) {
        // Its run is over; an axis that was driven coasts as after any
        // switch-off, which is no uncounted motion of its own: the fault that
        // abandons the runs already says the position may be off.
        const bool driven = axis.phase != Phase::Idle || axis.direction != kelvio40::MotorOff;
        axis.phase = Phase::Idle;
        axis.direction = kelvio40::MotorOff;
        axis.measuring = false;
        if (driven) {
            axis.counted = false;
            beginStop(axis);
        }
    }
    inputs_.forget();
}

} // namespace serial
