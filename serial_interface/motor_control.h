// The motors and pulse counters of the interface, as the exchange thread and
// the contract calls share them: which motor runs which way, the counted
// runs and their counters. It knows the commands by number and by the time
// they were sent, and counts from trusted answers only. The interface answers
// each command with its inputs as they are when the command arrives, so an
// answer shows what the motor byte before it drove: a run counts from the
// answer after its first command on, and it goes on counting after its motor
// is switched off, through the commands in flight and while the axis coasts,
// until the axis is known to stand. Pulses beyond the run's count make the
// counter negative. Not thread-safe; its owner locks.
#pragma once

#include "serial_interface/serial_settings.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace serial {

class MotorControl {
public:
    struct Timing {
        // How long an axis runs on after the interface has switched its motor off.
        std::chrono::microseconds coasting{50000};
        // One sample more after that, so that a switch that changed at the
        // end of the coasting has stopped chattering.
        std::chrono::microseconds settle{3125};
        // The longest gap between trusted samples that still sees every edge.
        std::chrono::microseconds edgeTime{40000};
    };

    MotorControl(PulseCounting pulses, Timing timing) : pulses_(pulses), timing_(timing) {}

    // The first trusted answer, to a command sent at `atUs` before any with motors.
    void begin(uint8_t inputs, int64_t atUs);

    // A motor switched on (1 towards the end switch, 2 away from it) or off
    // (0). Off stops a counted run, which goes on counting until the axis
    // stands; on ends it at once.
    void switchMotor(int index, int direction);
    // A counted run; it ends at once when there is nothing to drive.
    void startRun(int index, int direction, int32_t count);

    // Driving, or switched off and counting until the axis stands.
    bool runUnderWay(int index) const { return axes_[index].phase != Phase::Idle; }
    // Switched off, and the counter not final yet.
    bool stopping(int index) const { return axes_[index].phase == Phase::Stopping; }
    int32_t counter(int index) const { return axes_[index].counter; }

    // The motor word of the directions in force, in one byte.
    uint8_t motorByte() const;
    uint8_t inputs() const { return inputs_; }

    // The exchange side: the next command, sent at `sentUs`, gets the next
    // number and the motor byte in force; later either its trusted answer
    // or none. The answer to a command may come after the next was sent.
    struct Command {
        uint64_t number;
        uint8_t motorByte;
    };
    Command nextCommand(int64_t sentUs);
    // The trusted answer to command `number`. False when a run counted and
    // the gap since the trusted sample before was an edge's time or longer:
    // an edge may have come and gone unseen.
    bool answered(uint64_t number, uint8_t inputs);
    // No trusted answer: nothing is counted, the gap grows.
    void unanswered() {}
    // True when a run counts and the last trusted sample is an edge's time
    // older than `sampleUs`.
    bool countsUncertain(int64_t sampleUs) const;
    // From the last trusted sample to `sampleUs`.
    std::chrono::microseconds sinceTrusted(int64_t sampleUs) const {
        return std::chrono::microseconds(sampleUs - lastTrustedUs_);
    }
    bool anyRunUnderWay() const;
    // Every motor off and every run over, its counter as it stands; the
    // inputs are unknown until the next trusted answer.
    void abandon();

    // The longest gap between trusted samples while a run counted.
    std::chrono::microseconds longestGap() const { return longestGap_; }

private:
    enum class Phase { Idle, Driving, Stopping };

    struct Axis {
        int32_t direction = 0; // the motor's bits in the motor byte
        int32_t runDirection = 0;
        Phase phase = Phase::Idle;
        int32_t counter = 0;
        uint64_t countFrom = 0; // the first command whose answer counts
        uint64_t offFrom = 0;   // the first command with the motor off
        bool offConfirmed = false;
        int64_t standsAtUs = 0; // a sample taken this late sees the axis standing
    };

    void beginStop(Axis& axis);
    void follow(Axis& axis, int index, uint64_t number, int64_t atUs, uint8_t inputs);
    bool pulseSeen(int index, uint8_t inputs) const;

    PulseCounting pulses_;
    Timing timing_;
    std::array<Axis, 4> axes_{};
    uint8_t inputs_ = 0;
    bool inputsKnown_ = false;
    uint64_t sent_ = 0; // number of the last command sent
    // When the last few commands were sent, by number modulo their count.
    std::array<int64_t, 4> sentUs_{};
    int64_t lastTrustedUs_ = 0;
    std::chrono::microseconds longestGap_{0};
};

} // namespace serial
