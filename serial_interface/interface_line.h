// The exchange with the interface, one command at a time, and the rules that
// keep it in step: the interface answers each command C1 with one byte, its
// inputs as they are when the command arrives. A command owns the line from
// the moment it is sent until the earliest moment the next command's answer
// could come: its answer is trusted only when it is the one byte that came in
// that time, and no sooner than the line can carry it. Anything else (a stray
// byte, an answer that came late, none at all) makes it untrusted, and it
// counts as no answer, so that it can never shift the answers that follow.
// A byte received with a framing error is never trusted either.
#pragma once

#include "serial_interface/serial_port.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace serial {

// Command and motor byte out and one byte back, ten bits each at 9600 baud:
// no answer can arrive sooner after the command is sent.
inline constexpr std::chrono::microseconds kLineTime{3125};

struct Answer {
    enum class Kind { Trusted, Untrusted, Silent, HungUp };
    Kind kind = Kind::Silent;
    uint8_t inputs = 0;
    // Untrusted because the thread looked for it late and found a byte
    // before it: looking in time, it could have told the two apart.
    bool lookedLate = false;
    // A byte with a framing error came in its time.
    bool damaged = false;
    bool trusted() const { return kind == Kind::Trusted; }
};

class InterfaceLine {
public:
    // `sent` is called once each command has left, before its answer is
    // looked for; an answer not come `answerTimeout` after its command is lost.
    InterfaceLine(SerialPort& port, std::chrono::microseconds answerTimeout,
                  std::function<void()> sent = {})
        : port_(port), answerTimeout_(answerTimeout), sent_(std::move(sent)) {}

    // From the next command on, an answer is lost once `timeout` has passed.
    void answerWithin(std::chrono::microseconds timeout) { answerTimeout_ = timeout; }

    // Sends the command with `motorByte` and reads its answer. Returns the
    // verdict on the answer to the command before, which is final once
    // this command's answer could have begun to arrive.
    Answer exchange(uint8_t motorByte);
    // The verdict on the last command's answer, with what has arrived since.
    Answer finish();

private:
    // Bytes arriving this soon after a command cannot be its answer; a
    // little under the line time, for a line whose baud rate is slightly off.
    static constexpr std::chrono::microseconds kEarliestAnswer{3000};

    // Reads this command's answer; whatever arrives too early for it is the
    // command before's, and makes `before` untrusted.
    void readAnswer(std::chrono::steady_clock::time_point sent, Answer& before);

    SerialPort& port_;
    std::chrono::microseconds answerTimeout_;
    const std::function<void()> sent_;
    Answer pending_;
};

} // namespace serial
