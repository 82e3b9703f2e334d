// The counting rules exchange by exchange, without a port or a thread: which
// answers count for a run, and when its counter is final.
#include "serial_interface/motor_control.h"

#include <gtest/gtest.h>

namespace {

using serial::MotorControl;
using serial::PulseCounting;

constexpr uint8_t kPulse1 = 0b10; // input 2 closed
constexpr uint8_t kEnd1 = 0b01;   // input 1 closed

TEST(MotorControl, AnAnswerInFlightAtTheStopStillCounts) {
    MotorControl control(PulseCounting::EveryChange);
    control.begin(0);
    control.startRun(0, 2, 10);
    EXPECT_EQ(control.nextCommand(), 0b10);
    control.answered(kPulse1);
    EXPECT_EQ(control.nextCommand(), 0b10);
    control.switchMotor(0, 0); // the stop while command 2 is under way
    EXPECT_FALSE(control.counterSettled(0));
    control.answered(0); // its answer shows one more pulse
    EXPECT_TRUE(control.counterSettled(0));
    EXPECT_EQ(control.counter(0), 8);
    EXPECT_EQ(control.nextCommand(), 0);
    control.answered(kPulse1); // after the stop: not the run's
    EXPECT_EQ(control.counter(0), 8);
}

TEST(MotorControl, AnAnswerToACommandBeforeTheRunDoesNotCount) {
    MotorControl control(PulseCounting::EveryChange);
    control.begin(0);
    control.switchMotor(0, 2);
    control.nextCommand();
    control.startRun(0, 2, 5); // while the free-running command is under way
    control.answered(kPulse1);
    EXPECT_EQ(control.counter(0), 5);
    control.nextCommand();
    control.answered(0);
    EXPECT_EQ(control.counter(0), 4);
}

TEST(MotorControl, ClosingsOnlyWhenCountingClosings) {
    for (PulseCounting pulses : {PulseCounting::EveryChange, PulseCounting::EveryClosing}) {
        MotorControl control(pulses);
        control.begin(0);
        control.startRun(0, 2, 100);
        for (uint8_t inputs : {kPulse1, uint8_t{0}, kPulse1, uint8_t{0}}) {
            control.nextCommand();
            control.answered(inputs);
        }
        EXPECT_EQ(control.counter(0), pulses == PulseCounting::EveryChange ? 96 : 98);
    }
}

TEST(MotorControl, TheEndSwitchEndsARunTowardsItOnly) {
    MotorControl control(PulseCounting::EveryChange);
    control.begin(0);
    control.startRun(0, 2, 5);
    control.nextCommand();
    control.answered(kEnd1);
    EXPECT_TRUE(control.runUnderWay(0)) << "away from the end switch";
    control.startRun(0, 1, 5);
    EXPECT_FALSE(control.runUnderWay(0)) << "already at the end switch";
    EXPECT_EQ(control.motorByte(), 0);
    EXPECT_EQ(control.counter(0), 5);
}

TEST(MotorControl, NoAnswerStopsEverythingAndTheNextAnswerCountsNothing) {
    MotorControl control(PulseCounting::EveryChange);
    control.begin(0);
    control.startRun(0, 2, 5);
    control.switchMotor(1, 1);
    control.nextCommand();
    control.unanswered();
    EXPECT_FALSE(control.runUnderWay(0));
    EXPECT_TRUE(control.counterSettled(0));
    EXPECT_EQ(control.motorByte(), 0);
    control.startRun(0, 2, 5);
    control.nextCommand();
    control.answered(kPulse1); // the switch moved while no one listened
    EXPECT_EQ(control.counter(0), 5);
}

} // namespace
