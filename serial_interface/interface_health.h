// Whether the interface can be used, as the exchange thread finds it and the
// contract calls see it. It is lost when no trusted answer came for a while
// or the device went away, and in fault when the counts of a running motor
// became uncertain. While it is either, every call fails. Lost ends with the
// next trusted answer. A fault ends only after a call has failed because of
// it and a hold time has passed since, and then with a trusted answer: the
// program's waiting motion sees the failure however busy the program was,
// and its interface lamp, which asks every 300 ms, shows it too.
#pragma once

#include <chrono>

namespace serial {

class InterfaceHealth {
public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        std::chrono::milliseconds lostAfter{300};
        std::chrono::milliseconds faultHold{1000};
    };

    explicit InterfaceHealth(Timing timing) : timing_(timing) {}

    // Opened: the interface has just answered.
    void reset(Clock::time_point now);

    // The exchange side; true when the interface can be used again.
    bool trusted(Clock::time_point now);
    // True when this makes the interface lost.
    bool untrusted(Clock::time_point now);
    void lose() { state_ = state_ == State::Fault ? State::Fault : State::Lost; }
    void fault();

    // The callers' side: true while the interface can be used. A call that
    // fails because of a fault reports it.
    bool usable(Clock::time_point now);
    bool answering() const { return state_ == State::Answering; }

private:
    enum class State { Answering, Lost, Fault };

    Timing timing_;
    State state_ = State::Answering;
    Clock::time_point lastTrusted_{};
    bool reported_ = false;
    Clock::time_point reportedAt_{};
};

} // namespace serial
