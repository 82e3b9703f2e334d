/*
 * Carries out the contract's calls on a serial interface: opening measures the line, rebuilds the
 * motor control to suit it and starts a thread that runs exchangeLoop; closing joins that thread.
 * Motor calls only change the state in control_, while calls that need an answer wait on changed_.
 * mutex_ guards this shared state and lifecycle_ keeps opening, closing and destruction apart;
 * where both are needed, lifecycle_ is taken first.
 */
#include "serial_interface/serial_interface.h"

#include "contract/motor_word.h"
#include "serial_interface/line_check.h"
#include "serial_interface/report.h"
#include "serial_interface/thread_priority.h"

#include <string>

namespace serial {

namespace {

using kelvio40::validMotor;

// The counting rules for the settings, on a line whose exchange takes
// `exchange` (as the open measured it; the line time until then).
MotorControl::Timing countingTiming(const SerialSettings& settings,
                                    std::chrono::microseconds exchange = kLineTime) {
    // Filled by position, so the order must match the members of MotorControl::Timing. Two edges
    // make a tooth: an edge time of 40 ms gives 80 ms. An exchange measured shorter than the line
    // time counts as the line time.
    return {std::chrono::milliseconds(settings.coastingMs),
            std::chrono::milliseconds(settings.bounceMs),
            settings.confirmations,
            shortestState(settings),
            2 * edgeTime(settings),
            std::max(exchange, kLineTime)};
}

} // namespace

// control_ is built from settings_, because the parameter has been moved from by then; settings_
// must stay declared ahead of control_ in the class.
SerialInterface::SerialInterface(SerialSettings settings, ExchangeTiming timing,
                                 std::shared_ptr<ExchangeEnvironment> environment)
    : settings_(std::move(settings)), timing_(timing),
      environment_(environment ? std::move(environment) : std::make_shared<ExchangeEnvironment>()),
      control_(settings_.pulses, countingTiming(settings_)),
      health_({timing_.lostAfter, timing_.faultHold}) {}

SerialInterface::~SerialInterface() {
    std::lock_guard lifecycle(lifecycle_);
    stopThread();
}

int32_t SerialInterface::rbOpenInterfaceUSB(int32_t /*type*/, int32_t /*device*/) {
    report("drives the serial Intelligent Interface only; choose \"Intelligent IF\" on a COM port");
    return KELVIO40_FAILURE;
}

int32_t SerialInterface::rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t /*third*/) {
    std::lock_guard lifecycle(lifecycle_);
    if (type != kDeviceType) {
        report("interface type " + std::to_string(type) +
               " is not the serial Intelligent Interface (" + std::to_string(kDeviceType) + ")");
        return KELVIO40_FAILURE;
    }
    if (port < 1 || port > 4) {
        report("there is no port COM" + std::to_string(port) + "; COM1 to COM4 are");
        return KELVIO40_FAILURE;
    }
    const std::string& device = settings_.devices[static_cast<size_t>(port - 1)];
    const std::string where = "COM" + std::to_string(port) + " (" + device + "): ";
    if (thread_.joinable()) {
        report(where + "the interface is open already");
        return KELVIO40_FAILURE;
    }
    std::string reason;
    std::unique_ptr<SerialPort> opened = SerialPort::open(device, reason);
    if (!opened) {
        report(where + reason);
        return KELVIO40_FAILURE;
    }
    auto line = lineOver(*opened, {});
    const LineCheck check = checkLine(*line, timing_.openExchanges, timing_.period);
    if (!check.answered) {
        report(where + "no interface answers");
        return KELVIO40_FAILURE;
    }
    if (auto advice = slowLineAdvice(device, opened->lowLatency(), check.period,
                                     lostAnswerWait(check.period), settings_))
        report(where + *advice);

    line->answerWithin(answerDeadline(check.period));
    port_ = std::move(opened);
    line_ = std::move(line);
    device_ = device;
    where_ = where;
    std::unique_lock lock(mutex_);
    // A new control drops the counters and motion bits of the session before, and its counting
    // window rests on the exchange time just measured.
    control_ = MotorControl(settings_.pulses, countingTiming(settings_, check.period));
    control_.begin(check.inputs, environment_->nowUs());
    period_ = check.period;
    shortStateSaid_.fill(false);
    health_.reset(std::chrono::steady_clock::now());
    open_ = true;
    stopping_ = false;
    handle_ = nextHandle_++;
    // Zeroed before the thread starts, so that the wait below cannot be met by the id of an
    // earlier thread.
    exchangeThread_ = 0;
    thread_ = std::thread(&SerialInterface::exchangeLoop, this);
    changed_.wait(lock, [&] { return exchangeThread_ != 0; });
    const pid_t thread = exchangeThread_;
    // Raising the priority and writing the line happen without mutex_, so that the exchange need
    // not wait for them; lifecycle_ still holds off a close.
    lock.unlock();
    const ThreadPriority priority = raiseThreadPriority(thread);
    inform(where + priority.said);
    lock.lock();
    unraisedPriority_ = priority.unraised;
    return handle_;
}

int32_t SerialInterface::rbCloseInterface(int32_t h) {
    std::lock_guard lifecycle(lifecycle_);
    {
        std::lock_guard lock(mutex_);
        if (!isOpen(h))
            return KELVIO40_FAILURE;
    }
    // stopThread takes mutex_ itself, so the lock above must be released by now; lifecycle_ keeps
    // another open or close from slipping in between.
    stopThread();
    std::lock_guard lock(mutex_);
    // Closed either way; a failure says the last "all off" got no answer.
    return lastAnswered_ ? 0 : KELVIO40_FAILURE;
}

// The caller holds lifecycle_. The flags change under mutex_ before the wake-up, so calls waiting
// in rbGetInputs or rbGetCounter see open_ false and give up.
void SerialInterface::stopThread() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // The line goes before the port it works over, and both only after the join, when the thread
    // can no longer use them.
    line_.reset();
    port_.reset();
}

std::string SerialInterface::heldUpText() const {
    return "no trusted answer within " + milliseconds(timing_.answerWait) +
           ": the exchange with the interface was held up (a machine too busy?)" + priorityNote();
}

std::string SerialInterface::priorityNote() const {
    return unraisedPriority_.empty() ? std::string() : "; " + unraisedPriority_;
}

bool SerialInterface::usable(int32_t h) {
    return isOpen(h) && health_.usable(std::chrono::steady_clock::now());
}

// False does not mean that nothing happened: during a fault an off is still passed on and yet
// returns false, while an on is dropped.
bool SerialInterface::switchMotor(int32_t h, int index, int32_t direction) {
    if (usable(h)) {
        control_.switchMotor(index, direction);
        return true;
    }
    // Off is always taken; the motors are off anyway while the interface fails.
    if (isOpen(h) && direction == kelvio40::MotorOff)
        control_.switchMotor(index, direction);
    return false;
}

int32_t SerialInterface::rbGetInputs(int32_t h) {
    std::unique_lock lock(mutex_);
    if (!usable(h))
        return KELVIO40_FAILURE;
    // The inputs of the next trusted answer: the interface answers now.
    const uint64_t target = trustedAnswers_ + 1;
    const bool answered = changed_.wait_for(lock, timing_.answerWait, [&] {
        return trustedAnswers_ >= target || !open_ || !health_.answering();
    });
    if (!answered)
        report(where_ + heldUpText());
    // mutex_ was free during the wait, so handle and health are checked again; a close or a fault
    // also ends the wait, without a new answer.
    if (!answered || !usable(h) || trustedAnswers_ < target)
        return KELVIO40_FAILURE;
    // These are the confirmed inputs: with two confirmations, a change that only the latest answer
    // shows is not in them yet.
    return control_.inputs();
}

int32_t SerialInterface::rbSetMotor(int32_t h, int32_t motor, int32_t direction) {
    std::lock_guard lock(mutex_);
    if (!validMotor(motor) || !kelvio40::validDirection(direction))
        return KELVIO40_FAILURE;
    return switchMotor(h, motor - 1, direction) ? 0 : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbSetMotors(int32_t h, int32_t value) {
    std::lock_guard lock(mutex_);
    bool all = true;
    // switchMotor stands left of && so that a failure at one motor does not skip the rest.
    for (int i = 0; i < kelvio40::MotorCount; ++i)
        all = switchMotor(h, i, kelvio40::directionInWord(value, i)) && all;
    return all ? 0 : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbGetMotors(int32_t h) {
    std::lock_guard lock(mutex_);
    return usable(h) ? control_.motorByte() : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t /*speed*/,
                                    int32_t count) {
    std::lock_guard lock(mutex_);
    if (!validMotor(motor) ||
        (direction != kelvio40::TowardsHome && direction != kelvio40::AwayFromHome) || !usable(h))
        return KELVIO40_FAILURE;
    // A count of zero or less, or a run towards home with the end switch closed, leaves the motor
    // off and still returns 0; rbGetModeStatus then gives 0 at once.
    control_.startRun(motor - 1, direction, count);
    return 0;
}

int32_t SerialInterface::rbGetModeStatus(int32_t h, int32_t motor) {
    std::lock_guard lock(mutex_);
    if (!validMotor(motor) || !usable(h))
        return KELVIO40_FAILURE;
    return control_.runUnderWay(motor - 1) ? 1 : 0;
}

int32_t SerialInterface::rbGetCounter(int32_t h, int32_t input) {
    std::unique_lock lock(mutex_);
    if (!isOpen(h) || input % 2 != 0 || !validMotor(input / 2))
        return KELVIO40_FAILURE;
    // Counters go by even input numbers: input 6 belongs to motor 3, index 2.
    const int index = input / 2 - 1;
    // A motor just switched off still drives the commands in flight and
    // coasts: the count is final once the axis is known to stand.
    const bool final = changed_.wait_for(lock, timing_.answerWait, [&] {
        // Only a run that is stopping is waited for; one still driving gives its present counter
        // at once.
        return !open_ || !control_.stopping(index) || !health_.answering();
    });
    // A count still moving is no count to book.
    if (!final)
        report(where_ + "the count of axis " + std::to_string(index + 1) +
               " is not final: " + heldUpText());
    if (!final || !usable(h))
        return KELVIO40_FAILURE;
    // What is left of the run's count: a run of 10 that coasts two counted pulses too far gives
    // -2.
    return control_.counter(index);
}

int32_t SerialInterface::rbGetActDeviceType(int32_t h) {
    std::lock_guard lock(mutex_);
    return isOpen(h) ? kDeviceType : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbGetActDeviceSerialNr(int32_t h) {
    std::lock_guard lock(mutex_);
    return isOpen(h) ? 0 : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbGetActDeviceFirmwareNr(int32_t h) {
    std::lock_guard lock(mutex_);
    return isOpen(h) ? 0 : KELVIO40_FAILURE;
}

// Reading clears the bits: motion of axes 1 and 3 gives 5, and the next call gives 0 unless more
// was seen.
int32_t SerialInterface::rbGetUncountedMotion(int32_t h) {
    std::lock_guard lock(mutex_);
    // Asked also while the interface fails: the motion happened all the same.
    return isOpen(h) ? control_.takeUncountedMotion() : KELVIO40_FAILURE;
}

// Needs no handle, so it can also explain a failed open.
int32_t SerialInterface::rbGetLastErrorText(char* buffer, int32_t size) {
    return kelvio40::copyFailureText(latestReport(), buffer, size);
}

} // namespace serial
