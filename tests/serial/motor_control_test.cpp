// The counting rules exchange by exchange, without a port or a thread: which
// answers count for a run, when its counter is final, and when a gap makes
// it uncertain. An answer shows what the motor byte before it drove.
#include "serial_interface/motor_control.h"

#include <gtest/gtest.h>

namespace {

using serial::MotorControl;
using serial::PulseCounting;

constexpr uint8_t kPulse1 = 0b10; // input 2 closed
constexpr uint8_t kEnd1 = 0b01;   // input 1 closed
constexpr int64_t kExchangeUs = 3125;

// Coasting 10 ms and a sample more; an edge every 40 ms at most.
MotorControl::Timing timing() {
    return {std::chrono::milliseconds(10), std::chrono::microseconds(kExchangeUs),
            std::chrono::milliseconds(40)};
}

// Commands sent one exchange apart, each answered with the given inputs.
class Exchanges {
public:
    explicit Exchanges(PulseCounting pulses = PulseCounting::EveryChange)
        : control(pulses, timing()) {
        control.begin(0, 0);
    }

    // One command and its answer; false when the counts became uncertain.
    bool answer(uint8_t inputs, int64_t afterUs = kExchangeUs) {
        command(afterUs);
        return answered(inputs);
    }
    uint8_t command(int64_t afterUs = kExchangeUs) {
        nowUs += afterUs;
        const MotorControl::Command sent = control.nextCommand(nowUs);
        number = sent.number;
        return sent.motorByte;
    }
    // The answer to the last command.
    bool answered(uint8_t inputs) { return control.answered(number, inputs); }

    MotorControl control;
    int64_t nowUs = 0;
    uint64_t number = 0;
};

TEST(MotorControl, ARunCountsFromTheAnswerAfterItsFirstCommand) {
    Exchanges line;
    line.control.startRun(0, 2, 5);
    EXPECT_EQ(line.command(), 0b10) << "the motor on from the next command";
    line.answered(kPulse1); // the inputs before the motor ran: not the run's
    EXPECT_EQ(line.control.counter(0), 5);
    line.answer(0);
    EXPECT_EQ(line.control.counter(0), 4);
}

TEST(MotorControl, EdgesInFlightAndWhileCoastingCountAfterTheStop) {
    Exchanges line;
    line.control.startRun(0, 2, 10);
    line.answer(0);
    line.answer(kPulse1); // 9
    line.command();       // under way when the stop comes
    line.control.switchMotor(0, 0);
    EXPECT_TRUE(line.control.stopping(0));
    EXPECT_TRUE(line.control.runUnderWay(0)) << "under way until the axis stands";
    line.answered(0); // driven by the byte before the stop: 8
    EXPECT_EQ(line.command(), 0) << "the off byte";
    line.answered(kPulse1); // the off byte has arrived; driven before it: 7
    line.answer(0);         // coasting: 6
    EXPECT_TRUE(line.control.stopping(0));
    // 10 ms of coasting and one sample more after the off byte arrived.
    for (int i = 0; i < 4; ++i)
        line.answer(0);
    EXPECT_FALSE(line.control.stopping(0));
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.counter(0), 6);
    line.answer(kPulse1); // the axis stands: pushed by hand, not counted
    EXPECT_EQ(line.control.counter(0), 6);
}

TEST(MotorControl, AnAnswerJudgedAfterTheNextCommandWentOutStillCounts) {
    Exchanges line;
    line.control.startRun(0, 2, 1);
    line.answer(0);
    line.command(); // 2
    line.command(); // 3, the motor still on, before the answer to 2 is judged
    line.control.answered(2, kPulse1);
    EXPECT_TRUE(line.control.stopping(0)) << "the count is reached";
    EXPECT_EQ(line.command(), 0) << "4: the first command with the motor off";
    line.control.answered(3, 0); // what 2 drove before 3 arrived
    EXPECT_EQ(line.control.counter(0), -1);
}

TEST(MotorControl, PulsesBeyondTheCountMakeTheCounterNegative) {
    Exchanges line;
    line.control.startRun(0, 2, 2);
    line.answer(0);
    line.answer(kPulse1);
    line.answer(0); // the count reached: the run stops itself
    EXPECT_TRUE(line.control.stopping(0));
    EXPECT_EQ(line.command(), 0);
    line.answered(kPulse1); // the command in flight drove one more
    line.answer(0);         // and the axis coasted over one
    for (int i = 0; i < 5; ++i)
        line.answer(0);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.counter(0), -2);
}

TEST(MotorControl, TheEndSwitchInTheCurrentAnswerEndsARunTowardsIt) {
    Exchanges line;
    line.control.startRun(0, 2, 5);
    line.answer(kEnd1);
    line.answer(kEnd1);
    EXPECT_FALSE(line.control.stopping(0)) << "away from the end switch it runs on";
    line.control.startRun(0, 1, 5);
    EXPECT_FALSE(line.control.runUnderWay(0)) << "towards a closed end switch: nothing to drive";
    EXPECT_EQ(line.control.counter(0), 5);

    line.answer(0);
    line.control.startRun(0, 1, 5);
    line.answer(0);
    line.answer(0);
    EXPECT_FALSE(line.control.stopping(0));
    line.answer(kEnd1);
    EXPECT_TRUE(line.control.stopping(0)) << "the answer that shows it closed stops the run";
    EXPECT_EQ(line.command(), 0);
}

TEST(MotorControl, ClosingsOnlyWhenCountingClosings) {
    for (PulseCounting pulses : {PulseCounting::EveryChange, PulseCounting::EveryClosing}) {
        Exchanges line(pulses);
        line.control.startRun(0, 2, 100);
        line.answer(0);
        for (uint8_t inputs : {kPulse1, uint8_t{0}, kPulse1, uint8_t{0}})
            line.answer(inputs);
        EXPECT_EQ(line.control.counter(0), pulses == PulseCounting::EveryChange ? 96 : 98);
    }
}

struct GapCase {
    const char* what;
    int64_t gapUs;
    bool running;
    bool sure;
};

TEST(MotorControl, AGapOfAnEdgesTimeWhileARunCountsMakesItUncertain) {
    const GapCase cases[] = {
        {"short gap, running", 39999, true, true},
        {"an edge's time, running", 40000, true, false},
        {"long gap, nothing running", 500000, false, true},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.what);
        Exchanges line;
        if (c.running)
            line.control.startRun(0, 2, 100);
        line.answer(0);
        line.answer(0);
        line.command(c.gapUs); // the gap: a command with no trusted answer
        line.control.unanswered();
        EXPECT_EQ(line.control.countsUncertain(line.nowUs), !c.sure);
        EXPECT_EQ(line.answer(0, 0), c.sure) << "the next trusted answer after the gap";
        EXPECT_EQ(line.control.longestGap().count(), c.running ? c.gapUs : 0);
    }
}

TEST(MotorControl, AbandonedEverythingIsOffAndTheInputsUnknown) {
    Exchanges line;
    line.control.startRun(0, 2, 5);
    line.control.switchMotor(1, 1);
    line.answer(0);
    line.control.abandon();
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.motorByte(), 0);
    EXPECT_EQ(line.control.counter(0), 5);
    line.control.startRun(0, 2, 5);
    line.command(); // its first command, without a trusted answer
    line.control.unanswered();
    line.answer(kPulse1); // the switch moved while no one knew: no edge
    EXPECT_EQ(line.control.counter(0), 5);
}

TEST(MotorControl, AMotorSwitchedOnEndsItsRunAndRunsFree) {
    Exchanges line;
    line.control.startRun(0, 2, 5);
    line.answer(0);
    line.control.switchMotor(0, 1);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.command(), 0b01);
    line.answered(kPulse1);
    EXPECT_EQ(line.control.counter(0), 5);
}

} // namespace
