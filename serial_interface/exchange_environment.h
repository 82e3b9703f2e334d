// What the exchange thread needs of the world besides the port: the clock
// the interface's samples are timed by, and a word before and after every
// command. The library uses the steady clock and says nothing; a test puts
// an emulated line's clock here, holds the thread off to play a busy
// machine, or watches the exchanges.
#pragma once

#include <chrono>
#include <cstdint>

namespace serial {

struct ExchangeRecord {
    uint64_t number = 0; // of the command, counted from the open
    int64_t sentUs = 0;  // on the environment's clock
    uint8_t motorByte = 0;
    bool trusted = false; // the answer was trusted
    // Untrusted because the thread looked for the answer late (the host was
    // busy) and found another byte beside it.
    bool lookedLate = false;
    // Untrusted because a byte with a framing error came in its time.
    bool damaged = false;
    bool fault = false; // the counts became uncertain at this exchange
    // The longest time from a trusted sample to the confirmations-th after
    // it while a run counted, so far (see MotorControl::sureWindow).
    int64_t longestSpanUs = 0;
};

class ExchangeEnvironment {
public:
    virtual ~ExchangeEnvironment() = default;

    // Microseconds on the clock the samples are timed by.
    virtual int64_t nowUs() {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // On the exchange thread, before it judges the last answer and sends the
    // next command.
    virtual void beforeCommand() {}
    // On the exchange thread, once a command has left and before its
    // answer is looked for.
    virtual void commandSent() {}
    // On the exchange thread, once the answer to a command has been judged.
    virtual void exchanged(const ExchangeRecord& /*record*/) {}
};

} // namespace serial
