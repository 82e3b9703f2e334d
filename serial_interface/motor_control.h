// The motors and pulse counters of the interface, as the exchange thread and
// the contract calls share them: which motor runs which way, the counted
// runs and their counters. It knows the exchanges by number: every command
// sent gets the next one, and each answer belongs to the last command sent.
// Not thread-safe; its owner locks.
#pragma once

#include "serial_interface/serial_settings.h"

#include <array>
#include <cstdint>

namespace serial {

class MotorControl {
public:
    explicit MotorControl(PulseCounting pulses) : pulses_(pulses) {}

    // The first answer of the interface, before any command with motors.
    void begin(uint8_t inputs);

    // A motor switched on (1 towards the end switch, 2 away from it) or off
    // (0); ends a counted run of that motor.
    void switchMotor(int index, int direction);
    void switchAllOff();
    // A counted run; it ends at once when there is nothing to drive.
    void startRun(int index, int direction, int32_t count);

    bool runUnderWay(int index) const { return axes_[index].counted; }
    int32_t counter(int index) const { return axes_[index].counter; }
    // True once every answer to a command that drove the motor's last run
    // has been counted: the counter will not change any more by itself.
    bool counterSettled(int index) const;

    // Motor n in bits 2n-2 (towards the end switch) and 2n-1 (away from it).
    uint8_t motorByte() const;
    uint8_t inputs() const { return inputs_; }

    // The exchange side: the motor byte of the next command, which gets the
    // next number; then either its answer or none.
    uint8_t nextCommand();
    void answered(uint8_t inputs);
    // No answer: the interface switches its outputs off by itself, so every
    // motor is off here too and stays off until switched on again.
    void unanswered();

private:
    struct Axis {
        int32_t direction = 0;
        bool counted = false;
        int32_t counter = 0;
        // Answers to the commands numbered from-until drove the run.
        uint64_t countFrom = 0;
        uint64_t countUntil = 0;
    };

    void endRun(Axis& axis, uint64_t lastDriven);
    bool pulseSeen(int index, uint8_t inputs) const;

    PulseCounting pulses_;
    std::array<Axis, 4> axes_{};
    uint8_t inputs_ = 0;
    // False after an exchange without answer: the next answer only sets
    // the switches' last state, it counts nothing.
    bool inputsKnown_ = false;
    uint64_t sent_ = 0;      // number of the last command sent
    uint64_t processed_ = 0; // number of the last command answered or given up
};

} // namespace serial
