/*
 * Keeps one state, which the exchange side moves with trusted(), untrusted() and fault(), while
 * usable() notes when a caller first met a fault, without which trusted() never ends it.
 */
#include "serial_interface/interface_health.h"

namespace serial {

void InterfaceHealth::reset(Clock::time_point now) {
    state_ = State::Answering;
    lastTrusted_ = now;
    reported_ = false;
}

bool InterfaceHealth::trusted(Clock::time_point now) {
    lastTrusted_ = now;
    if (state_ == State::Lost ||
        (state_ == State::Fault && reported_ && now - reportedAt_ >= timing_.faultHold)) {
        state_ = State::Answering;
        return true;
    }
    return false;
}

bool InterfaceHealth::untrusted(Clock::time_point now) {
    // With lostAfter at 300 ms, a silence of 299 ms changes nothing and one of 300 ms loses the
    // interface.
    if (state_ != State::Answering || now - lastTrusted_ < timing_.lostAfter)
        return false;
    state_ = State::Lost;
    return true;
}

void InterfaceHealth::fault() {
    state_ = State::Fault;
    reported_ = false;
}

bool InterfaceHealth::usable(Clock::time_point now) {
    if (state_ == State::Fault && !reported_) {
        reported_ = true;
        reportedAt_ = now;
    }
    return state_ == State::Answering;
}

} // namespace serial
