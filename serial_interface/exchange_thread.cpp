// The exchange thread of the serial interface: one command after the other,
// every answer judged before the next command goes out, the counts and the
// interface's health kept up to date, and the device opened again after it
// went away.
#include "serial_interface/report.h"
#include "serial_interface/serial_interface.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace serial {

namespace {

// A real-time priority just above ordinary work, or failing that a better
// nice value: on a busy machine the exchange then keeps its pace. Either
// needs a right the system may not grant; the thread carries on without.
constexpr int kRealTimePriority = 10;
constexpr int kBetterNice = -10;

void raisePriority() {
    sched_param param{};
    param.sched_priority = std::min(kRealTimePriority, sched_get_priority_max(SCHED_FIFO));
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBetterNice);
}

} // namespace

void SerialInterface::exchangeLoop() {
    raisePriority();
    auto next = std::chrono::steady_clock::now();
    // The command whose answer is judged with the next exchange.
    ExchangeRecord awaited;
    bool awaiting = false;
    for (;;) {
        environment_->beforeCommand();
        if (!port_) {
            awaiting = false;
            if (!reopenWhenBack())
                break;
            continue;
        }
        ExchangeRecord sending;
        {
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
        next = std::max(next + timing_.period, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
    }
    switchOffAndLetGo();
}

void SerialInterface::switchOffAndLetGo() {
    // Every motor off before the port is let go.
    bool answered = false;
    if (port_) {
        line_->exchange(0);
        answered = line_->finish().trusted();
    }
    std::lock_guard lock(mutex_);
    control_.abandon();
    lastAnswered_ = answered;
}

void SerialInterface::judge(const Answer& answer, ExchangeRecord& record) {
    const auto now = std::chrono::steady_clock::now();
    record.trusted = answer.trusted();
    record.lookedLate = answer.lookedLate;
    const std::chrono::microseconds gap = control_.sinceTrusted(record.sentUs);
    if (answer.trusted()) {
        const bool countsSure = control_.answered(record.number, answer.inputs);
        record.longestGapUs = control_.longestGap().count();
        ++trustedAnswers_;
        if (health_.trusted(now))
            report(where_ + "the interface answers again");
        if (!countsSure)
            enterFault(record, gapReason(gap));
        return;
    }
    control_.unanswered();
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
        health_.lose();
        control_.abandon();
        if (!hungUp)
            report(where_ + "the interface does not answer; every motor off");
    }
}

std::string SerialInterface::gapReason(std::chrono::microseconds gap) const {
    return "no sure answer for " + milliseconds(gap) +
           " while a motor ran, and an edge of a pulse switch may come every " +
           milliseconds(edgeTime(settings_)) + " at " + std::to_string(settings_.pulsesPerSecond) +
           " pulses a second";
}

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
    line_.reset();
    port_.reset();
}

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
    line_ = lineOver(*port_);
    report(where_ + "open again; the calls work once the interface answers");
    return true;
}

std::unique_ptr<InterfaceLine> SerialInterface::lineOver(SerialPort& port) const {
    return std::make_unique<InterfaceLine>(
        port, timing_.answerTimeout, [environment = environment_] { environment->commandSent(); });
}

} // namespace serial
