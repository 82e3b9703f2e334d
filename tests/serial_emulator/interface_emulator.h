// A stand-in for the serial Intelligent Interface on a pseudo-terminal: it
// reads two-byte commands, answers C1 with the input byte, switches its
// motors off after 300 ms without a command, and drives four axes with pulse
// and end switches. The axes advance by one exchange's worth of motion per
// command received, never by the clock, so that what a test sees does not
// depend on how threads are scheduled.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace emulator {

// One exchange at 9600 baud: three bytes of ten bits.
inline constexpr uint64_t kExchangeUs = 3125;
inline constexpr std::chrono::milliseconds kWatchdog{300};

struct EmulatorConfig {
    std::array<int32_t, 4> pulsesPerSecond{25, 25, 25, 25};
    std::array<int32_t, 4> startPositions{30, 20, 10, 5};
    // A pulse wheel whose every pulse closes and opens the switch; otherwise
    // every change of the switch is one pulse.
    bool closingWheel = false;
    // The far mechanical stop of every axis, in pulses from home.
    int32_t farStop = 10000;
};

class InterfaceEmulator {
public:
    using Observer = std::function<void(uint64_t exchange, uint8_t motorByte)>;

    explicit InterfaceEmulator(const EmulatorConfig& config = {});
    ~InterfaceEmulator();

    InterfaceEmulator(const InterfaceEmulator&) = delete;
    InterfaceEmulator& operator=(const InterfaceEmulator&) = delete;

    // The serial device to open: the pseudo-terminal's slave side.
    const std::string& device() const { return device_; }

    // A pulled cable: commands still arrive and drive the model, but none
    // is answered.
    void setAnswering(bool answering);

    // Commands received so far.
    uint64_t exchanges() const;
    // Waits (bounded) until `count` commands have been received.
    bool waitForExchanges(uint64_t count,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The truth: where axis n (1-4) is in pulses from home, how motor n runs
    // (0 off, 1 towards home, 2 away), the last motor byte received.
    int32_t truePosition(int axis) const;
    int motorDirection(int motor) const;
    uint8_t lastMotorByte() const;
    // How often the 300 ms rule switched running motors off.
    int watchdogTrips() const;
    // Waits (bounded) until it has done so `count` times.
    bool waitForWatchdogTrips(int count, std::chrono::milliseconds timeout) const;
    // The longest time between two commands.
    std::chrono::microseconds longestSilence() const;

    // Called on the emulator's thread for every command received.
    void setObserver(Observer observer);

private:
    struct Axis {
        int64_t edges = 0; // changes of the pulse switch from home
        int direction = 0;
        uint64_t progress = 0; // part of the next edge, in millionths
    };

    void serve();
    void receive(uint8_t byte);
    // Under the lock: one command; returns the answer byte.
    uint8_t command(uint8_t motorByte);
    void drive(Axis& axis, int index);
    void checkWatchdog();
    uint8_t inputByte() const;
    int64_t edgesPerPulse() const { return config_.closingWheel ? 2 : 1; }

    const EmulatorConfig config_;
    int master_ = -1;
    int slave_ = -1; // held open so the pseudo-terminal stays when no one else has it
    std::string device_;
    uint8_t pending_ = 0; // a command byte waiting for its motor byte

    mutable std::mutex mutex_;
    mutable std::condition_variable received_;
    std::array<Axis, 4> axes_{};
    bool answering_ = true;
    bool stop_ = false;
    uint64_t exchanges_ = 0;
    uint8_t lastMotorByte_ = 0;
    int watchdogTrips_ = 0;
    std::chrono::steady_clock::time_point lastCommand_{};
    std::chrono::microseconds longestSilence_{0};
    Observer observer_;

    std::thread thread_;
};

} // namespace emulator
