// A stand-in for the serial Intelligent Interface on a pseudo-terminal, from
// the interface's published behaviour and the physics of the robot: it reads
// two-byte commands at 9600 baud; when a command has arrived it takes the
// inputs as they are at that moment, then puts the new motor byte in force,
// and answers C1 with the inputs one byte time later. Between commands the
// axes move under the motor byte in force, and coast after switch-off; the
// pulse and end switches chatter after they change. It switches its motors
// off after 300 ms without a command. Every imperfection of a real line is
// a parameter or a fault to inject: an adapter's latency, stray bytes, a
// late answer, an answer damaged by noise (a flipped bit the port cannot see,
// or a framing error it can), a lost answer, a pulled cable, an unplugged
// adapter, a stalled host; and of the robot: chattering contacts, pulse
// switches closed for less than half a tooth, axes that coast, an axis that
// is blocked and a pulse switch that breaks.
//
// A pseudo-terminal carries whole bytes only, so a framing error cannot
// travel over it as a flag. The emulator hands the library what the kernel
// hands a program for a byte received with a framing error under the line
// settings the library chose, which it reads back from the device: with
// INPCK and PARMRK the bytes \377 \0 and the damaged byte, with INPCK alone
// a 0, without INPCK the damaged byte as it is. For the marked form the
// device's own PARMRK is cleared for that delivery, so that the mark is not
// escaped as a true \377 would be, and set again when the next command
// arrives, the delivery read; meanwhile the emulator doubles a true \377
// itself, as the kernel does.
//
// The axes move either on the line's clock, which advances one exchange per
// command received, so that what a test sees does not depend on how threads
// are scheduled, or on the real clock, for the cases where real time matters.
// Answers leave at their real line time in both.
#pragma once

#include "tests/serial_emulator/axis_model.h"
#include "tests/serial_emulator/pseudo_terminal.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace emulator {

inline constexpr int64_t kByteUs = 1042;     // ten bits at 9600 baud
inline constexpr int64_t kExchangeUs = 3125; // command out, answer back
inline constexpr std::chrono::milliseconds kWatchdog{300};

enum class Clock { Line, Real };

// Where a byte nobody asked for comes, against the next answer.
enum class Stray {
    Early,       // alone, too soon after the command to be its answer
    JustBefore,  // alone, just before the answer, as an adapter delivers
                 // bytes that straddle its latency timer
    WithAnswer,  // in the same delivery, before the answer
    AfterAnswer, // alone, one byte time after the answer
};

struct EmulatorConfig {
    std::array<int32_t, 4> pulsesPerSecond{25, 25, 25, 25};
    std::array<int32_t, 4> startPositions{30, 20, 10, 5};
    // Where between two edges of its pulse switch each axis starts, in
    // millionths of an edge; an axis at 0 starts where its end switch closes.
    std::array<int32_t, 4> startPhase{500000, 500000, 500000, 500000};
    // A pulse wheel whose every pulse closes and opens the switch; otherwise
    // every change of the switch is one pulse.
    bool closingWheel = false;
    // The far mechanical stop of every axis, in pulses from home.
    int32_t farStop = 10000;
    Clock clock = Clock::Line;
    // A USB adapter hands on received bytes at the next tick of its latency
    // timer (0: at once); on the line clock an exchange takes this longer.
    std::chrono::microseconds adapterLatency{0};
    // The PC's time from an answer to its next command; on the line clock an
    // exchange takes this longer. Where exchanges come a whole number of
    // times per tooth (3333 us at 25 pulses a second: 208 us here), the
    // samples fall at the same places of every tooth.
    std::chrono::microseconds hostTurnaround{0};
    // How long a switch chatters after it changes; a contact bounces as it
    // closes, and a worn one also as it opens.
    std::chrono::microseconds bounce{0};
    bool chatterOnOpening = true;
    // The part of a tooth of each pulse wheel its switch is closed, in percent
    // (1-50); a change at each edge, so the shorter state lasts this long.
    int32_t contactDutyPercent = 50;
    // Noise: of every million answers, so many with one input bit flipped
    // (no framing error: the port cannot see it), so many received with a
    // framing error, and so many lost on the way.
    int32_t flippedPerMillion = 0;
    int32_t damagedPerMillion = 0;
    int32_t lostPerMillion = 0;
    // How long an axis runs on after its motor is switched off.
    std::chrono::microseconds coasting{0};
    uint32_t seed = 1;
    // A path the emulator points at the device on every plug-in, as
    // /dev/serial/by-id/ names an adapter; empty for none.
    std::string link;
};

// A command as it arrived: the inputs it answers, the time on the clock the
// axes move by, and the real time the PC sent it (a pseudo-terminal hands
// the bytes over at once; the line then takes two byte times).
struct Command {
    uint64_t number = 0;
    uint8_t motorByte = 0;
    uint8_t inputs = 0;
    int64_t timeUs = 0;
    int64_t sentUs = 0; // microseconds on the steady clock
};

class InterfaceEmulator {
public:
    using Observer = std::function<void(const Command&)>;

    explicit InterfaceEmulator(const EmulatorConfig& config = {});
    ~InterfaceEmulator();

    InterfaceEmulator(const InterfaceEmulator&) = delete;
    InterfaceEmulator& operator=(const InterfaceEmulator&) = delete;

    // The serial device to open: the pseudo-terminal's slave side. A new
    // name may come with every plug-in.
    std::string device() const;
    // The line settings the device's user set, read back from the device.
    bool lineSettings(termios& settings) const;

    // Faults. A stray byte comes with the next answer, where `where` says;
    // its value is `value`, or with `flipAnswer` the answer with the bits of
    // `value` flipped, the worst a noise byte can be; with `damaged` it is
    // received with a framing error.
    void injectStray(Stray where, uint8_t value = 0, bool flipAnswer = false, bool damaged = false);
    void delayNextAnswer(std::chrono::milliseconds by);
    // The next `answers` answers with the input bits `bits` flipped, clean bytes.
    void flipNextAnswer(uint8_t bits, int answers = 1);
    // The next answer received with a framing error, its bits garbled.
    void damageNextAnswer();
    // The next answer lost on the way.
    void loseNextAnswer();
    // Answers so far flipped, damaged and lost, by injection or by chance.
    struct Noise {
        int flipped = 0;
        int damaged = 0;
        int lost = 0;
    };
    Noise noise() const;
    // A pulled cable: no command reaches the interface and nothing comes back.
    void pullCable();
    void plugCable();
    // The adapter unplugged: the device hangs up and disappears; plugged in
    // again, it is a new device (the same name where the kernel gives it).
    void unplug();
    void plugIn();
    // A host that stalls: on the line clock, the next command comes this
    // much later than the exchange before would have it.
    void stallHost(std::chrono::milliseconds by);
    // Axis n (1-4) blocked: its motor stalls, or the axis is against an
    // obstacle; driven, it stands. Unblocked, it moves again.
    void blockAxis(int axis, bool blocked = true);
    // The pulse switch of axis n broken (a broken wire, a wheel slipping on
    // its shaft): it reads as it does now while the axis moves; or mended.
    void breakPulseSwitch(int axis, bool broken = true);

    // The clock the axes move by, in microseconds from the start.
    int64_t timeUs() const;
    // Commands received so far.
    uint64_t exchanges() const;
    // Waits (bounded) until `count` commands have been received.
    bool waitForExchanges(uint64_t count,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The truth: where axis n (1-4) is in pulses from home, how motor n runs
    // (0 off, 1 towards home, 2 away), the last motor byte received.
    int32_t truePosition(int axis) const;
    // Home is where the axes are now, as the program takes it after its
    // reference run (an axis may have coasted past its end switch).
    void markHome();
    int motorDirection(int motor) const;
    uint8_t lastMotorByte() const;
    // How often the 300 ms rule switched running motors off.
    int watchdogTrips() const;
    // Waits (bounded) until it has done so `count` times.
    bool waitForWatchdogTrips(int count, std::chrono::milliseconds timeout) const;
    // The longest real time between two commands.
    std::chrono::microseconds longestSilence() const;

    // Called on the emulator's thread for every command, before its answer
    // leaves; it may drive the library under test, not wait for it.
    void setObserver(Observer observer);

private:
    struct Arrival {
        uint8_t kind;
        uint8_t motorByte;
        int64_t readUs; // real time the command was read
    };
    enum class Request { None, Unplug, PlugIn };

    void serve();
    void handleRequest();
    void readCommands(int master);
    void arrive(const Arrival& arrival);
    void deliverDue(int64_t nowUs);
    void checkWatchdog(int64_t nowUs);
    void request(Request what);
    // Under the lock.
    int64_t deliveryTime(int64_t readyUs) const;
    void scheduleAnswer(const Arrival& arrival, std::vector<uint8_t> answer);
    // Bytes on their way to the PC; `damaged`: received with a framing error.
    struct Delivery {
        std::vector<uint8_t> bytes;
        bool damaged = false;
    };
    // Writes a delivery as the kernel would hand it to the device's user.
    void writeAsReceived(const Delivery& delivery);
    // Puts the device's PARMRK back once a marked delivery has been read.
    void restoreMarking();
    bool chance(int32_t perMillion);
    void advanceAll(int64_t timeUs) const;
    uint8_t sampleInputs(int64_t timeUs);
    bool lineUsable() const;
    int64_t realUs() const;

    const EmulatorConfig config_;
    const int64_t originUs_;
    int wake_[2] = {-1, -1};
    uint8_t pending_ = 0; // a command byte waiting for its motor byte

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    PseudoTerminal terminal_;
    mutable std::vector<AxisModel> axes_;
    std::array<int64_t, 4> home_{};
    std::mt19937 chatter_;
    int64_t lineUs_ = 0;
    int64_t lastCommandUs_ = 0;     // on the axes' clock
    int64_t lastCommandRealUs_ = 0; // on the real clock
    int64_t lastAnswerUs_ = 0;      // real time the last answer leaves
    std::vector<Arrival> arrivals_;
    std::multimap<int64_t, Delivery> deliveries_;
    struct StrayByte {
        Stray where;
        uint8_t value;
        bool flipAnswer;
        bool damaged;
    };
    std::vector<StrayByte> strays_;
    int64_t answerDelayUs_ = 0;
    uint8_t flipNext_ = 0;
    int flipsLeft_ = 0;
    bool damageNext_ = false;
    bool loseNext_ = false;
    Noise noise_;
    std::mt19937 noiseSource_;
    // The device's settings while its PARMRK is cleared for a marked delivery,
    // and the settings to put back.
    bool markingSuspended_ = false;
    termios suspended_{};
    termios marking_{};
    int64_t stallUs_ = 0;
    bool cablePulled_ = false;
    Request request_ = Request::None;
    bool stop_ = false;
    uint64_t exchanges_ = 0;
    uint8_t lastMotorByte_ = 0;
    int watchdogTrips_ = 0;
    std::chrono::microseconds longestSilence_{0};
    Observer observer_;

    std::thread thread_;
};

} // namespace emulator
