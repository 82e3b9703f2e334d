#include "tests/serial_emulator/interface_emulator.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace emulator {

namespace {

constexpr uint8_t kReadInputs = 0xC1;
constexpr uint8_t kReadAnalogX = 0xC5;
constexpr uint8_t kReadAnalogY = 0xC9;
constexpr uint64_t kMillionths = 1000000;

void makeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(fd, TCSANOW, &settings);
    }
}

} // namespace

InterfaceEmulator::InterfaceEmulator(const EmulatorConfig& config) : config_(config) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    device_ = ptsname(master_);
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        throw std::runtime_error("cannot open " + device_);
    makeRaw(slave_);
    makeRaw(master_);
    for (size_t i = 0; i < axes_.size(); ++i) {
        const int64_t start = std::clamp<int64_t>(config_.startPositions[i], 0, config_.farStop);
        // Behind a closing wheel an axis rests where its last pulse closed the switch.
        axes_[i].edges = config_.closingWheel && start > 0 ? 2 * start - 1 : start;
    }
    thread_ = std::thread(&InterfaceEmulator::serve, this);
}

InterfaceEmulator::~InterfaceEmulator() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    thread_.join();
    ::close(slave_);
    ::close(master_);
}

void InterfaceEmulator::serve() {
    constexpr int kPollMs = 10;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
        }
        pollfd wait{master_, POLLIN, 0};
        if (poll(&wait, 1, kPollMs) > 0 && (wait.revents & POLLIN)) {
            uint8_t bytes[64];
            const ssize_t got = ::read(master_, bytes, sizeof bytes);
            for (ssize_t i = 0; i < got; ++i)
                receive(bytes[i]);
        }
        checkWatchdog();
    }
}

void InterfaceEmulator::receive(uint8_t byte) {
    if (pending_ == 0) {
        // Anything but a command byte is noise, as on a line just connected.
        if (byte == kReadInputs || byte == kReadAnalogX || byte == kReadAnalogY)
            pending_ = byte;
        return;
    }
    const uint8_t which = pending_;
    pending_ = 0;
    Observer observer;
    uint64_t number = 0;
    uint8_t answer[3] = {0, 0, 0};
    bool answering = false;
    {
        std::lock_guard lock(mutex_);
        answer[0] = command(byte);
        number = exchanges_;
        observer = observer_;
        answering = answering_;
    }
    received_.notify_all();
    if (observer)
        observer(number, byte);
    // The analog commands add a ten-bit value, here always 0.
    if (answering && ::write(master_, answer, which == kReadInputs ? 1 : 3) < 0)
        return;
}

uint8_t InterfaceEmulator::command(uint8_t motorByte) {
    const auto now = std::chrono::steady_clock::now();
    if (exchanges_ > 0)
        longestSilence_ =
            std::max(longestSilence_,
                     std::chrono::duration_cast<std::chrono::microseconds>(now - lastCommand_));
    lastCommand_ = now;
    ++exchanges_;
    lastMotorByte_ = motorByte;
    for (int i = 0; i < 4; ++i) {
        const unsigned bits = (motorByte >> (2 * i)) & 3u;
        // Both bits set keep the motor off.
        const int direction = bits == 1 ? 1 : bits == 2 ? 2 : 0;
        if (direction != axes_[i].direction)
            axes_[i].progress = 0;
        axes_[i].direction = direction;
        drive(axes_[i], i);
    }
    return inputByte();
}

void InterfaceEmulator::drive(Axis& axis, int index) {
    if (axis.direction == 0)
        return;
    axis.progress += kExchangeUs *
                     static_cast<uint64_t>(std::max(config_.pulsesPerSecond[index], 0)) *
                     static_cast<uint64_t>(edgesPerPulse());
    const auto steps = static_cast<int64_t>(axis.progress / kMillionths);
    axis.progress %= kMillionths;
    const int64_t room =
        axis.direction == 1 ? axis.edges : int64_t{config_.farStop} * edgesPerPulse() - axis.edges;
    const int64_t moved = std::min(steps, std::max<int64_t>(room, 0));
    axis.edges += axis.direction == 1 ? -moved : moved;
    if (moved < steps)
        axis.progress = 0; // held at a stop
}

void InterfaceEmulator::checkWatchdog() {
    {
        std::lock_guard lock(mutex_);
        if (exchanges_ == 0 || std::chrono::steady_clock::now() - lastCommand_ <= kWatchdog)
            return;
        bool running = false;
        for (Axis& axis : axes_) {
            running = running || axis.direction != 0;
            axis.direction = 0;
            axis.progress = 0;
        }
        if (!running)
            return;
        ++watchdogTrips_;
    }
    received_.notify_all();
}

uint8_t InterfaceEmulator::inputByte() const {
    unsigned byte = 0;
    for (int i = 0; i < 4; ++i) {
        if (axes_[i].edges <= 0)
            byte |= 1u << (2 * i); // end switch, input 2n-1
        if (axes_[i].edges % 2 != 0)
            byte |= 1u << (2 * i + 1); // pulse switch, input 2n
    }
    return static_cast<uint8_t>(byte);
}

void InterfaceEmulator::setAnswering(bool answering) {
    std::lock_guard lock(mutex_);
    answering_ = answering;
}

uint64_t InterfaceEmulator::exchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

bool InterfaceEmulator::waitForExchanges(uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return received_.wait_for(lock, timeout, [&] { return exchanges_ >= count; });
}

int32_t InterfaceEmulator::truePosition(int axis) const {
    std::lock_guard lock(mutex_);
    const int64_t edges = axes_[static_cast<size_t>(axis - 1)].edges;
    // Behind a closing wheel the axis is at the pulse whose closing it passed last.
    return static_cast<int32_t>(config_.closingWheel ? (edges + 1) / 2 : edges);
}

int InterfaceEmulator::motorDirection(int motor) const {
    std::lock_guard lock(mutex_);
    return axes_[static_cast<size_t>(motor - 1)].direction;
}

uint8_t InterfaceEmulator::lastMotorByte() const {
    std::lock_guard lock(mutex_);
    return lastMotorByte_;
}

int InterfaceEmulator::watchdogTrips() const {
    std::lock_guard lock(mutex_);
    return watchdogTrips_;
}

bool InterfaceEmulator::waitForWatchdogTrips(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return received_.wait_for(lock, timeout, [&] { return watchdogTrips_ >= count; });
}

std::chrono::microseconds InterfaceEmulator::longestSilence() const {
    std::lock_guard lock(mutex_);
    return longestSilence_;
}

void InterfaceEmulator::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

} // namespace emulator
