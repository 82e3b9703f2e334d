#include "serial_interface/interface_line.h"

namespace serial {

namespace {

constexpr uint8_t kReadInputs = 0xC1;

void distrust(Answer& answer) {
    if (answer.kind == Answer::Kind::Trusted)
        answer.kind = Answer::Kind::Untrusted;
}

} // namespace

Answer InterfaceLine::finish() {
    Answer answer = pending_;
    pending_ = {};
    const SerialPort::Received stale = port_.drop();
    if (stale.hungUp) {
        answer.kind = Answer::Kind::HungUp;
    } else if (stale.count > 0) {
        // Something followed the answer: it may have been the real one.
        distrust(answer);
        answer.damaged = answer.damaged || stale.damaged > 0;
    }
    return answer;
}

Answer InterfaceLine::exchange(uint8_t motorByte) {
    Answer before = finish();
    if (before.kind == Answer::Kind::HungUp)
        return before;
    const uint8_t command[2] = {kReadInputs, motorByte};
    const auto sent = std::chrono::steady_clock::now();
    if (!port_.write(command, sizeof command)) {
        pending_.kind = port_.hungUp() ? Answer::Kind::HungUp : Answer::Kind::Silent;
        return port_.hungUp() ? pending_ : before;
    }
    if (sent_)
        sent_();
    readAnswer(sent, before);
    if (pending_.kind == Answer::Kind::HungUp)
        before.kind = Answer::Kind::HungUp;
    return before;
}

void InterfaceLine::readAnswer(std::chrono::steady_clock::time_point sent, Answer& before) {
    using Clock = std::chrono::steady_clock;
    // Held off before its first look at the line, the thread cannot tell
    // the bytes that came too early from those that came in time.
    const bool lateLook = Clock::now() - sent >= kEarliestAnswer;
    uint8_t bytes[16];
    for (;;) {
        const SerialPort::Received got = port_.read(bytes, sizeof bytes, sent + answerTimeout_);
        const auto arrived = Clock::now();
        if (got.hungUp) {
            pending_.kind = Answer::Kind::HungUp;
            return;
        }
        if (got.count == 0) {
            pending_.kind = Answer::Kind::Silent;
            return;
        }
        if (arrived - sent < kEarliestAnswer) {
            // Too soon for this command's answer: the command before's, late.
            distrust(before);
            before.damaged = before.damaged || got.damaged > 0;
            continue;
        }
        // More than one byte: a stray one came with the answer, or a late
        // one; either may be the answer, so it is not trusted. Nor is a
        // byte received with a framing error: noise hit it.
        if (got.count > 1 && lateLook)
            distrust(before);
        pending_.kind =
            got.count == 1 && got.damaged == 0 ? Answer::Kind::Trusted : Answer::Kind::Untrusted;
        pending_.inputs = bytes[0];
        pending_.lookedLate = got.count > 1 && lateLook;
        pending_.damaged = got.damaged > 0;
        return;
    }
}

} // namespace serial
