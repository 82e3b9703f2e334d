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

// Each exchange returns the verdict on the command before, so a pass judges `awaited` and only
// then puts the record just sent in its place. The mutex covers the control and health state but
// not the wait on the line, so a slow answer holds nobody else up.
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
            // The old line's last command gets no verdict from a new line. Left awaited, its
            // record would be judged by the first verdict after the reopening, which belongs to no
            // command.
            awaiting = false;
            if (!reopenWhenBack())
                break;
            continue;
        }
        ExchangeRecord sending;
        {
            std::lock_guard lock(mutex_);
            // Checked under the same lock that numbers the command, so no new command is taken
            // from the control once stopping is seen.
            if (stopping_)
                break;
            // nextCommand() keeps this time under the command's number, and answered() later uses
            // it as the moment the inputs were sampled.
            sending.sentUs = environment_->nowUs();
            const MotorControl::Command command = control_.nextCommand(sending.sentUs);
            sending.number = command.number;
            sending.motorByte = command.motorByte;
        }
        const Answer answer = line_->exchange(sending.motorByte);
        const bool hungUp = answer.kind == Answer::Kind::HungUp;
        // A hang-up is judged even with nothing awaited, so that runs end at once. The record is
        // then an old or blank one, which is why it is not handed to the environment.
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
        // After an overrun the schedule starts again from now instead of catching up in a burst:
        // with a period of 10 ms and a pass of 14 ms, the next commands are due at 14 and 24, not
        // 10 and 20.
        next = std::max(next + timing_.period, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
    }
    switchOffAndLetGo();
}

void SerialInterface::switchOffAndLetGo() {
    // Every motor off before the port is let go.
    bool answered = false;
    if (port_) {
        // The verdict returned here is on the command before and is dropped; finish() gives the
        // one on the off command itself, which is what lastAnswered_ keeps.
        line_->exchange(0);
        answered = line_->finish().trusted();
    }
    std::lock_guard lock(mutex_);
    control_.abandon();
    lastAnswered_ = answered;
}

// Called with the mutex held. It fills in the record, then either lets the answer count or decides
// whether its absence means a fault, a lost interface or nothing yet.
void SerialInterface::judge(const Answer& answer, ExchangeRecord& record) {
    const auto now = std::chrono::steady_clock::now();
    record.trusted = answer.trusted();
    record.lookedLate = answer.lookedLate;
    // Taken before answered(), which enters this command's own time as the latest trusted one.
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
        return;
    }
    // A hang-up skips untrusted() and its time limit, so the state changes only in the branches
    // below.
    const bool hungUp = answer.kind == Answer::Kind::HungUp;
    const bool lost = hungUp || health_.untrusted(now);
    // Unanswered, this command's time is already too long after the last
    // trusted sample: the next one cannot make the counts sure again.
    if (control_.countsUncertain(record.sentUs)) {
        enterFault(record, gapReason(gap));
    } else if (lost && control_.anyRunUnderWay()) {
        enterFault(record, hungUp ? "the device went away while a motor ran"
                                  : "no answer while a motor ran");
    } else if (lost) {
        // Needed for the hang-up; after a timeout untrusted() has already set the state.
        // losePort() reports the hang-up, so only the timeout is reported here.
        health_.lose();
        control_.abandon();
        if (!hungUp)
            report(where_ + "the interface does not answer; every motor off");
    }
}

// Must run before enterFault() abandons the runs, because sureWindow() takes measured states only
// from axes with a run under way. That window already has the bounce taken off, so it is added
// back for the switch's state: a window of 35 ms and 5 ms of bounce name 40 ms.
std::string SerialInterface::gapReason(std::chrono::microseconds gap) const {
    const std::chrono::microseconds window = control_.sureWindow();
    return "no sure answer for " + milliseconds(gap) +
           " while a motor ran: " + std::to_string(settings_.confirmations) +
           " answers in a row must come within " + milliseconds(window) +
           " (a pulse switch may stay in one state " +
           milliseconds(window + std::chrono::milliseconds(settings_.bounceMs)) + ", less " +
           std::to_string(settings_.bounceMs) + " ms of bounce), or a pulse may go unseen";
}

void SerialInterface::reportWhatCountingSaw() {
    // Taking the news clears it, so one uncounted motion is not reported again with every answer.
    const uint8_t uncounted = control_.takeUncountedNews();
    for (int i = 0; i < kelvio40::MotorCount; ++i) {
        if ((uncounted >> i) & 1u)
            report(where_ + "axis " + std::to_string(i + 1) + " moved " +
                   milliseconds(control_.uncountedAfterOff(i)) +
                   " after its motor was switched off, while nothing counted it (coasting = " +
                   std::to_string(settings_.coastingMs) +
                   "): its position may be off; home the robot");
        const std::chrono::microseconds measured = control_.measuredShortestState(i);
        const std::chrono::microseconds assumed = shortestState(settings_);
        // The measured value is zero until both the open and the closed state have enough samples
        // for a median. The flag keeps the message to one per axis.
        if (measured.count() <= 0 || measured >= assumed || shortStateSaid_[i])
            continue;
        shortStateSaid_[i] = true;
        const std::chrono::microseconds tooth = 2 * edgeTime(settings_);
        const std::string slow = tooSlowFor(measured, period_, settings_);
        // The advised duty is the measured state as a share of a whole tooth, rounded down and at
        // least 1: 12.3 ms of 40 ms gives 30.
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

// Abandoning the runs sets every motor direction to off for the next command. It also leaves no
// run for countsUncertain() to find, so one gap does not raise a new fault with every further
// answer.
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
    // The line holds a reference to the port, so it goes first.
    line_.reset();
    port_.reset();
}

// False only when stopping. A failed open returns true as well, and the loop comes back here to
// wait and try again.
bool SerialInterface::reopenWhenBack() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timing_.reopenEvery, [&] { return stopping_; });
        if (stopping_)
            return false;
    }
    std::string reason;
    port_ = SerialPort::open(device_, reason);
    if (!port_)
        return true;
    // Health is left as it is: only a trusted answer over the new line makes the interface usable
    // again.
    line_ = lineOver(*port_);
    report(where_ + "open again; the calls work once the interface answers");
    return true;
}

std::unique_ptr<InterfaceLine> SerialInterface::lineOver(SerialPort& port) const {
    return std::make_unique<InterfaceLine>(
        port, timing_.answerTimeout, [environment = environment_] { environment->commandSent(); });
}

} // namespace serial
