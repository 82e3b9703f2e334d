// The exchange thread of the serial interface: one command after the other,
// every answer judged before the next command goes out, the counts and the
// interface's health kept up to date, and the device opened again after it
// went away.
#include "contract/motor_word.h"
#include "serial_interface/line_check.h"
#include "serial_interface/report.h"
#include "serial_interface/serial_interface.h"

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace serial {

// Each pass sends one command and gets back the verdict on the command before it, so a record is
// judged one pass after it was sent. Only stopping ends the loop; a lost port merely sends it
// through reopenWhenBack() until the device is there again.
void SerialInterface::exchangeLoop() {
    {
        // The open raises this thread's priority, by its id.
        std::lock_guard lock(mutex_);
        exchangeThread_ = gettid();
    }
    changed_.notify_all();
    auto next = std::chrono::steady_clock::now();
    // The command whose answer is judged with the next exchange.
    ExchangeRecord awaited;
    bool awaiting = false;
    for (;;) {
        environment_->beforeCommand();
        if (!port_) {
            // A command sent over the old port gets no verdict from the new one, so the first
            // exchange after opening again has nothing to judge.
            awaiting = false;
            if (!reopenWhenBack())
                break;
            continue;
        }
        ExchangeRecord sending;
        {
            // The lock covers the choice of the command and not the exchange itself, which may
            // wait for its answer until the deadline; the contract's calls are not held up that
            // long.
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            sending.sentUs = environment_->nowUs();
            const MotorControl::Command command = control_.nextCommand(sending.sentUs);
            sending.number = command.number;
            sending.motorByte = command.motorByte;
        }
        const Answer answer = line_->exchange(sending.motorByte);
        const bool hungUp = answer.kind == Answer::Kind::HungUp;
        // A hang-up is judged even when no answer is awaited, so that health and counting learn of
        // it; the environment hears only of commands that were awaited.
        if (awaiting || hungUp) {
            {
                std::lock_guard lock(mutex_);
                judge(answer, awaited);
            }
            changed_.notify_all();
            if (awaiting)
                environment_->exchanged(awaited);
        }
        if (hungUp) {
            losePort();
            continue;
        }
        awaited = sending;
        awaiting = true;
        // A pass that overran its period does not make the later ones hurry to catch up. With a
        // period of 8 ms and the last start due at 100 ms, the next is due at 108; if the exchange
        // returns only at 112, the next pass starts at once and the one after it at 120.
        next = std::max(next + timing_.period, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
    }
    switchOffAndLetGo();
}

void SerialInterface::switchOffAndLetGo() {
    // Every motor off before the port is let go.
    bool answered = false;
    if (port_) {
        // This returns the verdict on the command before, which no longer matters. Whether the
        // motors-off command itself was answered comes from finish().
        line_->exchange(0);
        answered = line_->finish().trusted();
    }
    std::lock_guard lock(mutex_);
    control_.abandon();
    lastAnswered_ = answered;
}

// Called with mutex_ held. A trusted answer is booked first and may still end in a fault; an
// untrusted one leads to a fault, to a lost interface, or to nothing while the silence is still
// short. The record is the caller's, so what is set here reaches the environment afterwards.
void SerialInterface::judge(const Answer& answer, ExchangeRecord& record) {
    const auto now = std::chrono::steady_clock::now();
    record.trusted = answer.trusted();
    record.lookedLate = answer.lookedLate;
    // Read before answered() is given the new sample, because the reason for a fault has to name
    // the gap that led up to it.
    const std::chrono::microseconds gap = control_.sinceTrusted(record.sentUs);
    record.damaged = answer.damaged;
    if (answer.trusted()) {
        const bool countsSure = control_.answered(record.number, answer.inputs);
        record.longestSpanUs = control_.longestSpan().count();
        ++trustedAnswers_;
        if (health_.trusted(now))
            report(where_ + "the interface answers again");
        reportWhatCountingSaw();
        if (!countsSure)
            enterFault(record, gapReason(gap));
        else if (const std::string blocked = blockedReason(); !blocked.empty())
            enterFault(record, blocked);
        return;
    }
    const bool hungUp = answer.kind == Answer::Kind::HungUp;
    // After a hang-up the health is not asked at all: the interface counts as lost at once,
    // without waiting for the time that silence is allowed.
    const bool lost = hungUp || health_.untrusted(now);
    // Unanswered, this command's time is already too long after the last
    // trusted sample: the next one cannot make the counts sure again.
    if (control_.countsUncertain(record.sentUs)) {
        enterFault(record, gapReason(gap));
    } else if (lost && control_.anyRunUnderWay()) {
        // With a motor running, a loss becomes a fault, because a lost state would end with the
        // next trusted answer and the doubtful position could pass unnoticed.
        enterFault(record, hungUp ? "the device went away while a motor ran"
                                  : "no answer while a motor ran");
    } else if (lost) {
        // Needed for a hang-up, which skipped untrusted() above; a fault already standing is kept.
        // The message is left to losePort() in that case, so the user is told once.
        health_.lose();
        control_.abandon();
        if (!hungUp)
            report(where_ + "the interface does not answer; every motor off");
    }
}

// The gap is handed in because the caller read it before the counting moved on. The state time in
// the text is the window with the bounce added back: a window of 40 ms and a bounce of 5 ms are
// told as 45 ms less 5 ms.
std::string SerialInterface::gapReason(std::chrono::microseconds gap) const {
    const std::chrono::microseconds window = control_.sureWindow();
    return "no sure answer for " + milliseconds(gap) +
           " while a motor ran: " + std::to_string(settings_.confirmations) +
           " answers in a row must come within " + milliseconds(window) +
           " (a pulse switch may stay in one state " +
           milliseconds(window + std::chrono::milliseconds(settings_.bounceMs)) + ", less " +
           std::to_string(settings_.bounceMs) + " ms of bounce), or a pulse may go unseen" +
           priorityNote();
}

// The index counts from 0 and the text names axes from 1. What the sign's time measures depends on
// its kind: the time between two changes for a fast tooth, otherwise how long the contact went
// back and forth unconfirmed.
std::string SerialInterface::contactSignText(int index) const {
    const MotorControl::ContactSign sign = control_.contactSign(index);
    const std::string axis = "the pulse switch of axis " + std::to_string(index + 1);
    const std::string bounce = "bounce = " + std::to_string(settings_.bounceMs);
    const std::string homeAgain = ": its position may be off; home the robot";
    if (sign.kind == MotorControl::ContactSign::Kind::FastTooth)
        return axis + " changed twice within " + milliseconds(sign.time) +
               ", though a tooth of its pulse wheel takes " +
               milliseconds(2 * edgeTime(settings_)) + " at " +
               std::to_string(settings_.pulsesPerSecond) +
               " pulses a second: its contact chatters longer than " + bounce +
               " says, or the axis runs faster than pulses per second = " +
               std::to_string(settings_.pulsesPerSecond) + " says" + homeAgain;
    return axis + " read closed and open by turns for " + milliseconds(sign.time) +
           " without a change that " + std::to_string(settings_.confirmations) +
           " answers in a row confirmed: its contact chatters longer than " + bounce +
           " says, or stays in one state too short for the settings" + homeAgain;
}

// A negative index means that no axis is blocked; the empty string then tells judge() that there
// is no fault to enter.
std::string SerialInterface::blockedReason() {
    const MotorControl::Blocked blocked = control_.takeBlocked();
    if (blocked.index < 0)
        return {};
    return "axis " + std::to_string(blocked.index + 1) + " gave no pulse for " +
           milliseconds(blocked.stillFor) +
           " while its motor ran, though a tooth of its pulse wheel takes " +
           milliseconds(2 * edgeTime(settings_)) + " at " +
           std::to_string(settings_.pulsesPerSecond) +
           " pulses a second: the axis is blocked (a stalled motor, an obstacle), its wheel "
           "slips on its shaft, or its pulse switch is broken";
}

// Called for trusted answers only, after answered() has counted the sample. In both news bytes bit
// i stands for axis i + 1. These messages leave the motors and the health alone; entering a fault
// is up to judge().
void SerialInterface::reportWhatCountingSaw() {
    const uint8_t uncounted = control_.takeUncountedNews();
    const uint8_t contactSigns = control_.takeContactNews();
    for (int i = 0; i < kelvio40::MotorCount; ++i) {
        if ((uncounted >> i) & 1u)
            report(where_ + "axis " + std::to_string(i + 1) + " moved " +
                   milliseconds(control_.uncountedAfterOff(i)) +
                   " after its motor was switched off, while nothing counted it (coasting = " +
                   std::to_string(settings_.coastingMs) +
                   "): its position may be off; home the robot");
        if ((contactSigns >> i) & 1u)
            report(where_ + contactSignText(i));
        // Said once for each axis, since the measured state stays short and the message would
        // otherwise come with every trusted answer.
        if (!control_.shorterThanTold(i) || shortStateSaid_[i])
            continue;
        const std::chrono::microseconds measured = control_.measuredShortestState(i);
        const std::chrono::microseconds assumed = shortestState(settings_);
        shortStateSaid_[i] = true;
        const std::chrono::microseconds tooth = 2 * edgeTime(settings_);
        // Empty when the line is quick enough even for the measured state; the message then leaves
        // out the bracket.
        const std::string slow = tooSlowFor(measured, period_, lostAnswerWait(period_), settings_);
        inform(where_ + "the pulse switch of axis " + std::to_string(i + 1) +
               " stays in one state only " + milliseconds(measured) + ", shorter than the " +
               milliseconds(assumed) +
               " that contact duty = " + std::to_string(settings_.contactDutyPercent) +
               " gives at " + std::to_string(settings_.pulsesPerSecond) +
               " pulses a second; counting goes on with " + milliseconds(measured) +
               (slow.empty() ? "" : " (" + slow + ")") + "; set contact duty = " +
               std::to_string(std::max<int64_t>(measured * 100 / tooth, 1)) + " or less");
    }
}

// Called with mutex_ held. The health keeps the fault beyond the next trusted answer, so a call
// gets to fail because of it even though the runs are already abandoned here.
void SerialInterface::enterFault(ExchangeRecord& record, const std::string& reason) {
    // A running motor's count is no longer sure: every motor off and every
    // run over, so that the program reports it and the user homes again.
    record.fault = true;
    health_.fault();
    control_.abandon();
    report(where_ + reason + ": every motor off, the position may be off; home the robot");
}

void SerialInterface::losePort() {
    report(where_ + "the device went away; it is opened again as soon as it is back");
    // The line holds a reference to the port, so it has to go first.
    line_.reset();
    port_.reset();
}

// Returns false only when the thread is to stop. A failed open returns true as well: port_ is
// still null, so the loop comes back here and waits again.
bool SerialInterface::reopenWhenBack() {
    {
        std::unique_lock lock(mutex_);
        // The wait comes before each attempt, so a missing device is not tried without pause.
        // Other notifications do not cut it short, while stopping does.
        changed_.wait_for(lock, timing_.reopenEvery, [&] { return stopping_; });
        if (stopping_)
            return false;
    }
    std::string reason;
    port_ = SerialPort::open(device_, reason);
    if (!port_)
        return true;
    // The same line, as the open measured it.
    line_ = lineOver(*port_, period_);
    report(where_ + "open again; the calls work once the interface answers");
    return true;
}

std::unique_ptr<InterfaceLine> SerialInterface::lineOver(SerialPort& port,
                                                         std::chrono::microseconds period) const {
    // The line refers to the port and does not own it, so the port must outlive it. The callback
    // carries its own copy of environment_ instead of reaching through this object.
    return std::make_unique<InterfaceLine>(
        port, answerDeadline(period), [environment = environment_] { environment->commandSent(); });
}

// What a lost answer costs beyond an ordinary exchange. With a period of 8 ms, a grace of 4 ms and
// a longer answer timeout, the deadline is 12 ms and the extra wait 4 ms.
std::chrono::microseconds SerialInterface::lostAnswerWait(std::chrono::microseconds period) const {
    return answerDeadline(period) - std::max(period, kLineTime);
}

std::chrono::microseconds SerialInterface::answerDeadline(std::chrono::microseconds period) const {
    const std::chrono::microseconds longest = timing_.answerTimeout;
    // No period has been measured yet, so an answer gets the whole timeout.
    if (period.count() <= 0)
        return longest;
    // A period below the line time is raised to it, as no answer can come sooner; the timeout caps
    // the sum however slow the line was measured.
    return std::min<std::chrono::microseconds>(longest,
                                               std::max(period, kLineTime) + timing_.answerGrace);
}

} // namespace serial
