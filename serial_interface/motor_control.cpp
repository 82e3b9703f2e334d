#include "serial_interface/motor_control.h"

#include "contract/motor_word.h"

#include <algorithm>
#include <utility>

namespace serial {

namespace {

int endSwitch(int index) {
    return 2 * index;
}

int pulseSwitch(int index) {
    return 2 * index + 1;
}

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
    axis.lengths.stopMeasuring();
}

void MotorControl::startAfresh(Axis& axis) {
    axis.lengths.stopMeasuring();
    axis.stoppedAtEndSwitch = false;
    axis.progressUs = -1;
    axis.seen = 0;
    axis.contactSignSaid = false;
}

void MotorControl::switchMotor(int index, int direction) {
    Axis& axis = axes_[index];
    if (direction == kelvio40::MotorOff) {
        if (axis.phase == Phase::Driving)
            beginStop(axis);
        axis.direction = kelvio40::MotorOff;
        // Switched off, it stays off whatever its end switch does.
        axis.stoppedAtEndSwitch = false;
        return;
    }
    // A motor switched on runs free: what it drives is no run's, and no
    // one's to report either.
    axis.phase = Phase::Driving;
    axis.counted = false;
    startAfresh(axis);
    axis.direction = direction;
}

void MotorControl::startRun(int index, int direction, int32_t count) {
    Axis& axis = axes_[index];
    axis.phase = Phase::Idle;
    axis.counted = true;
    startAfresh(axis);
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

std::chrono::microseconds MotorControl::measuredShortestState(int index) const {
    const int64_t shortest = axes_[index].lengths.shortestMedianUs();
    return std::chrono::microseconds(shortest == 0 ? 0 : shortest + timing_.exchange.count());
}

std::chrono::microseconds MotorControl::blockedAfter() const {
    return std::max(kBlockedTeeth * timing_.tooth, kBlockedExchanges * timing_.exchange);
}

MotorControl::Blocked MotorControl::takeBlocked() {
    const Blocked taken = blocked_;
    blocked_ = {};
    return taken;
}

std::chrono::microseconds MotorControl::shortestTooth() const {
    return timing_.tooth - timing_.bounce - sureWindow();
}

void MotorControl::markUncounted(int index) {
    uncounted_ |= static_cast<uint8_t>(1u << index);
}

void MotorControl::movedUncounted(Axis& axis, int index, int input) {
    markUncounted(index);
    uncountedNews_ |= static_cast<uint8_t>(1u << index);
    axis.uncountedAfterOffUs = inputs_.changeFirstUs(input) - axis.offAtUs;
}

void MotorControl::giveContactSign(Axis& axis, int index, ContactSign sign) {
    markUncounted(index);
    axis.contactSign = sign;
    if (!axis.contactSignSaid)
        contactNews_ |= static_cast<uint8_t>(1u << index);
    axis.contactSignSaid = true;
    // What the run measured of the contact is no measure of it now.
    axis.seen = 0;
    axis.lengths.forget();
}

void MotorControl::checkTooth(Axis& axis, int index) {
    const int64_t seenUs = inputs_.changeEarliestUs(pulseSwitch(index));
    if (axis.seen == axis.seenUs.size() && seenUs - axis.seenUs[1] < shortestTooth().count()) {
        // Faster than the wheel turns: a contact that chatters longer than
        // the bounce time has counted a change it did not make, or the axis
        // runs faster than the settings say.
        giveContactSign(
            axis, index,
            {ContactSign::Kind::FastTooth, std::chrono::microseconds(seenUs - axis.seenUs[1])});
        return;
    }
    axis.seenUs[1] = axis.seenUs[0];
    axis.seenUs[0] = seenUs;
    axis.seen = std::min(axis.seen + 1, axis.seenUs.size());
}

void MotorControl::watchProgress(Axis& axis, int index, int64_t atUs) {
    if (axis.progressUs < 0) {
        axis.progressUs = atUs;
        return;
    }
    const int64_t stillUs = atUs - axis.progressUs;
    if (stillUs >= blockedAfter().count() && blocked_.index < 0)
        blocked_ = {index, std::chrono::microseconds(stillUs)};
}

void MotorControl::followEndSwitch(Axis& axis, int index, uint8_t changed) {
    const int end = endSwitch(index);
    if (((changed >> end) & 1u) == 0)
        return;
    if (axis.phase == Phase::Stopping && axis.counted && axis.stoppedAtEndSwitch &&
        !inputs_.closed(end)) {
        // Open again right after it ended the run: answers damaged by noise
        // closed it, for the axis coasts on into the switch. The run goes on.
        axis.phase = Phase::Driving;
        axis.direction = axis.runDirection;
        axis.stoppedAtEndSwitch = false;
        axis.progressUs = -1;
        return;
    }
    if (axis.phase == Phase::Idle) {
        // Nothing drives it and nothing counts it, yet it moved.
        movedUncounted(axis, index, end);
    }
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
            checkTooth(axis, index);
            axis.lengths.changed(inputs_.changeEarliestUs(pulse), inputs_.closed(pulse),
                                 axis.phase == Phase::Driving);
            axis.progressUs = atUs;
        } else if (!free) {
            movedUncounted(axis, index, pulse);
        }
    }
    followEndSwitch(axis, index, changed);
    if (axis.phase == Phase::Driving) {
        if (axis.counted && number >= axis.countFrom)
            watchProgress(axis, index, atUs);
        const bool atEndSwitch =
            axis.runDirection == kelvio40::TowardsHome && inputs_.closed(endSwitch(index));
        if (axis.counted && (axis.counter <= 0 || atEndSwitch)) {
            axis.stoppedAtEndSwitch = axis.counter > 0;
            beginStop(axis);
        }
    } else if (axis.phase == Phase::Stopping && !axis.offConfirmed) {
        // This answer proves that the interface has had the off byte since
        // this command at the latest.
        if (number >= axis.offFrom) {
            axis.offConfirmed = true;
            axis.offAtUs = atUs;
            axis.standsAtUs = atUs + (timing_.coasting + timing_.bounce).count();
        }
    } else if (axis.phase == Phase::Stopping && atUs >= axis.standsAtUs &&
               !inputs_.pending(pulse) && !inputs_.pending(endSwitch(index))) {
        // Standing, and no change of its switches is waiting for confirmation.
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
    for (int i = 0; i < kelvio40::MotorCount; ++i)
        if (runUnderWay(i) && shorterThanTold(i))
            shortest = std::min(shortest, measuredShortestState(i));
    return shortest - timing_.bounce;
}

bool MotorControl::shorterThanTold(int index) const {
    const std::chrono::microseconds measured = measuredShortestState(index);
    return measured.count() > 0 && measured <= timing_.shortestState - timing_.tooth / 100;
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
    // A change within the settings is confirmed within the bounce and the
    // window after the first answer that shows it.
    const int64_t confirmedWithinUs = (timing_.bounce + window).count();
    for (int i = 0; i < kelvio40::MotorCount; ++i) {
        Axis& axis = axes_[i];
        const std::chrono::microseconds turns =
            inputs_.takeChatterInVain(pulseSwitch(i), atUs, confirmedWithinUs);
        if (turns.count() > 0 && axis.counted && axis.phase != Phase::Idle)
            giveContactSign(axis, i, {ContactSign::Kind::ChatterInVain, turns});
        follow(axis, i, number, atUs, changed);
    }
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
    return std::exchange(uncounted_, 0);
}

uint8_t MotorControl::takeUncountedNews() {
    return std::exchange(uncountedNews_, 0);
}

uint8_t MotorControl::takeContactNews() {
    return std::exchange(contactNews_, 0);
}

void MotorControl::abandon() {
    for (Axis& axis : axes_) {
        // Its run is over; an axis that was driven coasts as after any
        // switch-off, which is no uncounted motion of its own: the fault that
        // abandons the runs already says the position may be off.
        const bool driven = axis.phase != Phase::Idle || axis.direction != kelvio40::MotorOff;
        axis.phase = Phase::Idle;
        axis.direction = kelvio40::MotorOff;
        axis.lengths.stopMeasuring();
        if (driven) {
            axis.counted = false;
            beginStop(axis);
        }
    }
    inputs_.forget();
}

} // namespace serial
