#include "serial_interface/serial_interface.h"

#include "robot/kelvio40.h"
#include "robot/kelvio40_exports.h"

#include <algorithm>
#include <cstdio>
#include <pthread.h>
#include <string>

namespace serial {

namespace {

constexpr uint8_t kReadInputs = 0xC1;
constexpr auto kAnswerWait = std::chrono::seconds(2);

// A failure named on standard error and kept for rbGetLastErrorText.
void report(const std::string& line) {
    std::fprintf(stderr, "libkelvio40 (serial interface): %s\n", line.c_str());
    kelvio40::latestFailure().set(line);
}

bool validMotor(int32_t motor) {
    return motor >= 1 && motor <= 4;
}

} // namespace

SerialInterface::SerialInterface(SerialSettings settings, ExchangeTiming timing)
    : settings_(std::move(settings)), timing_(timing), control_(settings_.pulses) {}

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
    port_ = SerialPort::open(device, reason);
    if (!port_) {
        report(where + reason);
        return KELVIO40_FAILURE;
    }
    uint8_t inputs = 0;
    bool answered = false;
    for (int i = 0; i < timing_.openTries && !answered; ++i)
        answered = exchange(0, inputs);
    if (!answered) {
        port_.reset();
        report(where + "no interface answers");
        return KELVIO40_FAILURE;
    }

    std::lock_guard lock(mutex_);
    control_ = MotorControl(settings_.pulses);
    control_.begin(inputs);
    open_ = true;
    stopping_ = false;
    answering_ = true;
    handle_ = nextHandle_++;
    thread_ = std::thread(&SerialInterface::exchangeLoop, this);
    return handle_;
}

int32_t SerialInterface::rbCloseInterface(int32_t h) {
    std::lock_guard lifecycle(lifecycle_);
    {
        std::lock_guard lock(mutex_);
        if (!isOpen(h))
            return KELVIO40_FAILURE;
    }
    stopThread();
    std::lock_guard lock(mutex_);
    // Closed either way; a failure says the last "all off" got no answer.
    return lastAnswered_ ? 0 : KELVIO40_FAILURE;
}

void SerialInterface::stopThread() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    port_.reset();
}

void SerialInterface::exchangeLoop() {
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        uint8_t motors = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            motors = control_.nextCommand();
        }
        uint8_t inputs = 0;
        const bool answered = exchange(motors, inputs);
        {
            std::lock_guard lock(mutex_);
            if (answered)
                control_.answered(inputs);
            else
                control_.unanswered();
            answering_ = answered;
            ++completed_;
        }
        changed_.notify_all();
        next = std::max(next + timing_.period, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
    }
    // Every motor off before the port is let go.
    uint8_t inputs = 0;
    const bool answered = exchange(0, inputs);
    std::lock_guard lock(mutex_);
    lastAnswered_ = answered;
    control_.unanswered();
}

bool SerialInterface::exchange(uint8_t motorByte, uint8_t& inputs) {
    const uint8_t command[2] = {kReadInputs, motorByte};
    if (port_->write(command, sizeof command)) {
        if (auto answer = port_->readByte(timing_.answerTimeoutMs)) {
            inputs = *answer;
            return true;
        }
    }
    // A late answer must not be taken for the next one.
    port_->discardInput();
    return false;
}

bool SerialInterface::exchangeThreadClock(clockid_t& clock) {
    std::lock_guard lifecycle(lifecycle_);
    return thread_.joinable() && pthread_getcpuclockid(thread_.native_handle(), &clock) == 0;
}

bool SerialInterface::switchMotor(int index, int32_t direction) {
    if (!answering_ && direction != kelvio40::MotorOff)
        return false;
    control_.switchMotor(index, direction);
    return answering_;
}

int32_t SerialInterface::rbGetInputs(int32_t h) {
    std::unique_lock lock(mutex_);
    if (!isOpen(h))
        return KELVIO40_FAILURE;
    const uint64_t target = completed_ + 1;
    const bool done =
        changed_.wait_for(lock, kAnswerWait, [&] { return completed_ >= target || !open_; });
    if (!done || !isOpen(h) || !answering_)
        return KELVIO40_FAILURE;
    return control_.inputs();
}

int32_t SerialInterface::rbSetMotor(int32_t h, int32_t motor, int32_t direction) {
    std::lock_guard lock(mutex_);
    if (!isOpen(h) || !validMotor(motor) || direction < kelvio40::MotorOff ||
        direction > kelvio40::AwayFromHome)
        return KELVIO40_FAILURE;
    return switchMotor(motor - 1, direction) ? 0 : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbSetMotors(int32_t h, int32_t value) {
    std::lock_guard lock(mutex_);
    if (!isOpen(h))
        return KELVIO40_FAILURE;
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        const auto bits = (static_cast<uint32_t>(value) >> (2 * i)) & 3u;
        // Both bits set keep the motor off, as on the interface.
        all = switchMotor(i, bits == 1   ? kelvio40::TowardsHome
                             : bits == 2 ? kelvio40::AwayFromHome
                                         : kelvio40::MotorOff) &&
              all;
    }
    return all ? 0 : KELVIO40_FAILURE;
}

int32_t SerialInterface::rbGetMotors(int32_t h) {
    std::lock_guard lock(mutex_);
    if (!isOpen(h) || !answering_)
        return KELVIO40_FAILURE;
    return control_.motorByte();
}

int32_t SerialInterface::rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t /*speed*/,
                                    int32_t count) {
    std::lock_guard lock(mutex_);
    if (!isOpen(h) || !validMotor(motor) ||
        (direction != kelvio40::TowardsHome && direction != kelvio40::AwayFromHome) || !answering_)
        return KELVIO40_FAILURE;
    control_.startRun(motor - 1, direction, count);
    return 0;
}

int32_t SerialInterface::rbGetModeStatus(int32_t h, int32_t motor) {
    std::lock_guard lock(mutex_);
    if (!isOpen(h) || !validMotor(motor) || !answering_)
        return KELVIO40_FAILURE;
    return control_.runUnderWay(motor - 1) ? 1 : 0;
}

int32_t SerialInterface::rbGetCounter(int32_t h, int32_t input) {
    std::unique_lock lock(mutex_);
    if (!isOpen(h) || input % 2 != 0 || !validMotor(input / 2))
        return KELVIO40_FAILURE;
    const int index = input / 2 - 1;
    // A run just ended may still have a pulse in the answer under way.
    changed_.wait_for(lock, kAnswerWait, [&] {
        return !open_ || control_.runUnderWay(index) || control_.counterSettled(index);
    });
    if (!isOpen(h) || !answering_)
        return KELVIO40_FAILURE;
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

} // namespace serial
