// The counting rules exchange by exchange, without a port or a thread: which
// answers count for a run, when a change is confirmed, when a counter is
// final, when the samples are too far apart for the counts to be sure, and
// what is kept as uncounted motion. An answer shows what the motor byte
// before it drove.
#include "serial_interface/motor_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using serial::MotorControl;
using serial::PulseCounting;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr uint8_t kPulse1 = 0b10; // input 2 closed
constexpr uint8_t kEnd1 = 0b01;   // input 1 closed
constexpr int64_t kExchangeUs = 3125;

// Coasting 10 ms; two answers confirm a change; a pulse switch stays in one
// state 24 ms at least; its wheel turns a tooth in 12 ms, so that the
// changes below, often a few exchanges apart, are no fast teeth.
MotorControl::Timing timing(microseconds bounce = {}) {
    return {milliseconds(10), bounce,           2,
            milliseconds(24), milliseconds(12), microseconds(kExchangeUs)};
}

// Commands sent one exchange apart, each answered with the given inputs.
class Exchanges {
public:
    explicit Exchanges(PulseCounting pulses = PulseCounting::EveryChange,
                       MotorControl::Timing timing = ::timing())
        : control(pulses, timing) {
        control.begin(0, 0);
    }

    // One command and its answer; false when the counts became uncertain.
    bool answer(uint8_t inputs, int64_t afterUs = kExchangeUs) {
        command(afterUs);
        return answered(inputs);
    }
    // The same inputs in `times` answers one after the other.
    void answers(uint8_t inputs, int times) {
        for (int i = 0; i < times; ++i)
            answer(inputs);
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
    line.answer(kPulse1);
    EXPECT_EQ(line.control.counter(0), 5);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0b1) << "it moved before the run drove it";
    line.answer(0);
    EXPECT_EQ(line.control.counter(0), 5) << "one answer does not confirm a change";
    line.answer(0);
    EXPECT_EQ(line.control.counter(0), 4);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);
}

TEST(MotorControl, EdgesInFlightAndWhileCoastingCountAfterTheStop) {
    Exchanges line;
    line.control.startRun(0, 2, 10);
    line.answer(0);
    line.answers(kPulse1, 2); // 9
    line.command();           // under way when the stop comes
    line.control.switchMotor(0, 0);
    EXPECT_TRUE(line.control.stopping(0));
    EXPECT_TRUE(line.control.runUnderWay(0)) << "under way until the axis stands";
    line.answered(0); // driven by the byte before the stop
    EXPECT_EQ(line.command(), 0) << "the off byte";
    line.answered(0);         // the off byte has arrived: 8
    line.answers(kPulse1, 2); // coasting: 7
    EXPECT_TRUE(line.control.stopping(0));
    // 10 ms of coasting after the off byte arrived.
    line.answers(kPulse1, 2);
    EXPECT_FALSE(line.control.stopping(0));
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.counter(0), 7);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);
}

TEST(MotorControl, AnAnswerJudgedAfterTheNextCommandWentOutStillCounts) {
    Exchanges line;
    line.control.startRun(0, 2, 1);
    line.answer(0);
    line.answer(kPulse1);
    line.command(); // 3
    line.command(); // 4, the motor still on, before the answer to 3 is judged
    line.control.answered(3, kPulse1);
    EXPECT_TRUE(line.control.stopping(0)) << "the count is reached";
    EXPECT_EQ(line.command(), 0) << "5: the first command with the motor off";
    line.control.answered(4, 0); // what 3 drove before 4 arrived
    line.control.answered(5, 0);
    EXPECT_EQ(line.control.counter(0), -1);
}

TEST(MotorControl, PulsesBeyondTheCountMakeTheCounterNegative) {
    Exchanges line;
    line.control.startRun(0, 2, 2);
    line.answer(0);
    line.answers(kPulse1, 2);
    line.answers(0, 2); // the count reached: the run stops itself
    EXPECT_TRUE(line.control.stopping(0));
    EXPECT_EQ(line.command(), 0);
    line.answered(kPulse1); // the command in flight drove one more
    line.answer(kPulse1);
    line.answers(0, 2); // and the axis coasted over one
    line.answers(0, 4);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.counter(0), -2);
}

TEST(MotorControl, TheEndSwitchEndsARunTowardsItOnceConfirmed) {
    Exchanges line;
    line.control.startRun(0, 2, 5);
    line.answers(kEnd1, 3);
    EXPECT_FALSE(line.control.stopping(0)) << "away from the end switch it runs on";
    line.control.startRun(0, 1, 5);
    EXPECT_FALSE(line.control.runUnderWay(0)) << "towards a closed end switch: nothing to drive";
    EXPECT_EQ(line.control.counter(0), 5);

    line.answers(0, 2);
    line.control.startRun(0, 1, 5);
    line.answers(0, 2);
    line.answer(kEnd1); // one answer: noise, or the switch closing
    EXPECT_FALSE(line.control.stopping(0));
    line.answer(0);
    line.answer(kEnd1);
    EXPECT_FALSE(line.control.stopping(0)) << "never two answers in a row";
    line.answer(kEnd1);
    EXPECT_TRUE(line.control.stopping(0)) << "the second answer in a row stops the run";
    EXPECT_EQ(line.command(), 0);
}

TEST(MotorControl, ClosingsOnlyWhenCountingClosings) {
    for (PulseCounting pulses : {PulseCounting::EveryChange, PulseCounting::EveryClosing}) {
        Exchanges line(pulses);
        line.control.startRun(0, 2, 100);
        line.answer(0);
        for (uint8_t inputs : {kPulse1, uint8_t{0}, kPulse1, uint8_t{0}})
            line.answers(inputs, 8);
        EXPECT_EQ(line.control.counter(0), pulses == PulseCounting::EveryChange ? 96 : 98);
    }
}

// A single answer with a bit flipped by noise (the port cannot see it) on a
// pulse switch or an end switch, at rest or during a run, changes nothing.
TEST(MotorControl, ASingleFlippedBitCountsNothingAndStopsNothing) {
    struct Case {
        const char* what;
        int direction;
        uint8_t flipped;
    };
    const Case cases[] = {
        {"pulse switch, running", 2, kPulse1},
        {"end switch, running home", 1, kEnd1},
        {"pulse switch of an axis at rest", 0, 0b1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exchanges line;
        if (c.direction != 0)
            line.control.startRun(0, c.direction, 50);
        line.answers(0, 3);
        line.answer(c.flipped);
        line.answers(0, 3);
        EXPECT_EQ(line.control.counter(0), c.direction != 0 ? 50 : 0);
        EXPECT_EQ(line.control.runUnderWay(0), c.direction != 0);
        EXPECT_EQ(line.control.takeUncountedMotion(), 0);
    }
}

// A contact chatters after it changes; read during the chatter it gives
// either state. Within the bounce time after a change has counted, it is not
// looked at, so it counts once however it chatters; without that time it
// would count three times here.
TEST(MotorControl, AChangeCountsOnceHoweverItsContactChattersWithinTheBounce) {
    const std::vector<uint8_t> chatter = {kPulse1, kPulse1, 0, 0, kPulse1, 0, kPulse1, kPulse1};
    for (const microseconds bounce : {microseconds(0), microseconds(10000)}) {
        SCOPED_TRACE(bounce.count());
        Exchanges line(PulseCounting::EveryChange, timing(bounce));
        line.control.startRun(0, 2, 100);
        line.answer(0);
        for (uint8_t inputs : chatter)
            line.answer(inputs);
        line.answers(kPulse1, 4);
        EXPECT_EQ(line.control.counter(0), bounce.count() > 0 ? 99 : 97);
    }
}

struct GapCase {
    const char* what;
    int64_t gapUs; // from one trusted sample to the next
    bool running;
    bool sure;
};

// A pulse switch stays in one state 24 ms; less 10 ms of bounce, two
// confirming answers must fit in 14 ms: the time from a trusted sample to
// the second after it must stay below that.
TEST(MotorControl, SamplesTooFarApartForTwoConfirmationsInAStateMakeTheCountsUncertain) {
    const GapCase cases[] = {
        {"every exchange answered", kExchangeUs, true, true},
        {"two answers lost", 3 * kExchangeUs, true, true},
        {"three answers lost", 4 * kExchangeUs, true, false},
        {"a gap that leaves room", 14000 - kExchangeUs - 1, true, true},
        {"a gap that fills the window", 14000 - kExchangeUs, true, false},
        {"a long gap, nothing running", 500000, false, true},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.what);
        Exchanges line(PulseCounting::EveryChange, timing(milliseconds(10)));
        if (c.running)
            line.control.startRun(0, 2, 100);
        line.answers(0, 3);
        EXPECT_EQ(line.control.sureWindow(), milliseconds(14));
        // Known before the answer comes: a command sent this late could not
        // make the counts sure again.
        EXPECT_EQ(line.control.countsUncertain(line.nowUs + c.gapUs), !c.sure);
        EXPECT_EQ(line.answer(0, c.gapUs), c.sure) << "the next trusted answer after the gap";
        EXPECT_EQ(line.control.longestSpan().count(), c.running ? c.gapUs + kExchangeUs : 0);
    }
}

// The shortest state is measured while a motor drives: a contact that
// stays closed for less than the settings say makes the window shorter.
TEST(MotorControl, TheMeasuredShortestStateNarrowsTheWindow) {
    Exchanges line(PulseCounting::EveryChange, timing(milliseconds(10)));
    line.control.startRun(0, 2, 1000);
    line.answer(0);
    EXPECT_EQ(line.control.measuredShortestState(0).count(), 0) << "nothing measured yet";
    for (int tooth = 0; tooth < 8; ++tooth) {
        line.answers(kPulse1, 6); // closed 18.75 ms
        line.answers(0, 10);      // open 31.25 ms
    }
    // Measured to within an exchange: one is added.
    const microseconds measured(7 * kExchangeUs);
    EXPECT_EQ(line.control.measuredShortestState(0), measured);
    EXPECT_EQ(line.control.sureWindow(), measured - milliseconds(10));
}

// Within a percent of a tooth of what the settings say, the settings' own
// step, a measured state leaves the window as it is, and is said nowhere.
TEST(MotorControl, AStateJustShortOfTheSettingsLeavesTheWindow) {
    // Closed 20.4 ms, and an exchange more: 23.5 ms, 0.5 ms short of 24.
    Exchanges line(PulseCounting::EveryChange,
                   {milliseconds(10), milliseconds(10), 2, milliseconds(24), milliseconds(80),
                    microseconds(kExchangeUs)});
    line.control.startRun(0, 2, 1000);
    line.answer(0);
    for (int tooth = 0; tooth < 8; ++tooth) {
        line.answers(kPulse1, 7);
        line.answer(0, 1625);
        line.answers(0, 17);
    }
    EXPECT_EQ(line.control.measuredShortestState(0), microseconds(23500));
    EXPECT_FALSE(line.control.shorterThanTold(0));
    EXPECT_EQ(line.control.sureWindow(), milliseconds(14));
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
    line.command();           // its first command, without a trusted answer
    line.answers(kPulse1, 3); // the switch moved while no one knew: no edge
    EXPECT_EQ(line.control.counter(0), 5);
    line.control.abandon(); // the run abandoned while it drives: the axis coasts
    line.answers(kPulse1, 2);
    line.answers(0, 2);
    EXPECT_EQ(line.control.counter(0), 5);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0) << "the fault said so already";
    line.answers(0, 4); // it stands
    line.answers(kPulse1, 2);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0b1) << "moved later: uncounted";
}

TEST(MotorControl, AMotorSwitchedOnEndsItsRunAndRunsFreeUncounted) {
    Exchanges line;
    line.control.startRun(0, 2, 5);
    line.answer(0);
    line.control.switchMotor(0, 1);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.command(), 0b01);
    line.answers(kPulse1, 2);
    line.control.switchMotor(0, 0);
    line.answers(0, 2); // coasting after a free run
    line.answers(0, 4);
    EXPECT_EQ(line.control.counter(0), 5);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0) << "the program drove it";
}

// Motion nothing counts: an axis pushed by hand, or one that coasts longer
// than the settings say. It is kept, one bit a motor, until asked for.
TEST(MotorControl, MotionAfterTheStopsWatchEndedIsUncountedMotion) {
    Exchanges line;
    line.control.startRun(1, 2, 1);
    line.answer(0);
    line.answers(0b1000, 2); // axis 2's pulse: the count reached
    line.answers(0b1000, 8); // stopped, and it stands: the watch ends
    ASSERT_FALSE(line.control.runUnderWay(1));
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);
    line.answers(0, 2);       // it moves on, 25 ms after its motor was switched off
    line.answers(kPulse1, 2); // axis 1, at rest, pushed
    EXPECT_EQ(line.control.takeUncountedMotion(), 0b11);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0) << "cleared by the call";
    EXPECT_EQ(line.control.uncountedAfterOff(1), microseconds(8 * kExchangeUs));
    EXPECT_EQ(line.control.counter(1), 0) << "and not counted";
}

// The stop's watch runs from the first command that carried the off byte:
// an edge in the last exchange of the coasting time still counts. Counted
// from the command before it, the watch would end an exchange too soon.
TEST(MotorControl, AnEdgeAtTheEndOfTheCoastingCounts) {
    Exchanges line;
    line.control.startRun(0, 2, 100);
    line.answers(0, 2);
    line.command(); // the motor on, under way
    line.control.switchMotor(0, 0);
    line.answered(0);
    line.answer(0); // the off byte arrived: the axis stands 10 ms later
    line.answers(0, 3);
    line.answers(kPulse1, 2); // first seen one exchange after those 10 ms
    line.answers(kPulse1, 2);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.counter(0), 99);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);
}

// After the coasting time the stop is watched for the bounce time more: an
// edge at the very end of the coasting whose contact still chatters, read as
// the old state at first, counts once it shows.
TEST(MotorControl, AChatteringEdgeAtTheEndOfTheCoastingCounts) {
    Exchanges line(PulseCounting::EveryChange, timing(milliseconds(6)));
    line.control.startRun(0, 2, 100);
    line.answers(0, 2);
    line.command();
    line.control.switchMotor(0, 0);
    line.answered(0);
    line.answer(0);     // the off byte arrived
    line.answers(0, 4); // to 2.5 ms past the coasting, the contact read open
    line.answers(kPulse1, 2);
    line.answers(kPulse1, 4);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.counter(0), 99);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);
}

} // namespace

// The dead time after a change counts from the first answer that showed it,
// not from the one that confirmed it: the contact is looked at again once
// the bounce time has passed since the change showed.
TEST(MotorControl, TheDeadTimeCountsFromTheFirstAnswerThatShowedTheChange) {
    Exchanges line(PulseCounting::EveryChange, timing(milliseconds(10)));
    line.control.startRun(0, 2, 100);
    line.answers(0, 2);
    line.answers(kPulse1, 4); // shown, confirmed, then 9.4 ms after the first
    EXPECT_EQ(line.control.counter(0), 99);
    line.answers(0, 2); // 12.5 ms after the first: looked at, and confirmed
    EXPECT_EQ(line.control.counter(0), 98);
}

// The robots' wheels at the settings' pulse rate: a tooth takes 80 ms, and
// a pulse switch stays in one state 24 ms at least, chattering up to 10 ms.
MotorControl::Timing robotTiming() {
    return {milliseconds(10), milliseconds(10), 2,
            milliseconds(24), milliseconds(80), microseconds(kExchangeUs)};
}

// Answers one after the other, each reading the pulse switch of axis 1 as
// the character says: '#' closed, '.' open.
void readings(Exchanges& line, const std::string& pattern) {
    for (char c : pattern)
        line.answer(c == '#' ? kPulse1 : 0);
}

struct ContactCase {
    const char* what;
    std::string pattern; // after a run of axis 1 has begun, open
    int32_t counter;     // of the run of 100
    bool sign;           // its count may be off: uncounted motion
    MotorControl::ContactSign::Kind kind;
};

// A contact within the settings counts every change and gives no sign,
// however it chatters within the bounce; one that chatters longer either
// counts changes it did not make, two of them far quicker than the wheel
// turns, or hides a state it did make, read otherwise and back by turns
// but never twice in a row. Either is a sign; a single answer read
// otherwise is noise, and no sign.
TEST(MotorControl, AContactBeyondTheSettingsGivesASign) {
    // A tooth at 25 pulses a second is 25.6 exchanges: closed 8, open 18.
    const std::string tooth = "########" + std::string(18, '.');
    const std::string settled(40, '.');
    const ContactCase cases[] = {
        {"two teeth", tooth + tooth + settled, 96, false, {}},
        {"two teeth chattering within the bounce",
         "#.#.####" + std::string(18, '.') + "##.#####" + std::string(18, '.') + settled,
         96,
         false,
         {}},
        {"noise: one answer read closed", std::string(10, '.') + "#" + settled, 100, false, {}},
        {"a change the contact did not make",
         "##" + std::string(4, '#') + ".." + "####" + std::string(18, '.') + settled, 96, true,
         MotorControl::ContactSign::Kind::FastTooth},
        {"a state hidden by chatter", "#..#.#" + std::string(20, '.') + settled, 100, true,
         MotorControl::ContactSign::Kind::ChatterInVain},
        {"a change the contact did not make, an answer read closed long before",
         "#" + std::string(12, '.') + "######..####" + std::string(40, '#'), 97, true,
         MotorControl::ContactSign::Kind::FastTooth},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        Exchanges line(PulseCounting::EveryChange, robotTiming());
        line.control.startRun(0, 2, 100);
        line.answers(0, 2);
        readings(line, c.pattern);
        EXPECT_EQ(line.control.counter(0), c.counter);
        EXPECT_EQ(line.control.takeUncountedMotion(), c.sign ? 0b1 : 0);
        EXPECT_EQ(line.control.takeContactNews(), c.sign ? 0b1 : 0);
        if (c.sign) {
            EXPECT_EQ(line.control.contactSign(0).kind, c.kind);
        }
    }
}

// Two answers damaged by noise in a row may confirm the end switch of a run
// home closed; the axis coasts on into the switch, so it opening again
// right after the stop shows that: the run goes on, and ends at the switch.
TEST(MotorControl, AnEndSwitchThatOpensAgainRightAfterItEndedARunHomeLetsItGoOn) {
    Exchanges line;
    line.control.startRun(0, 1, 50);
    line.answers(0, 3);
    line.answers(kEnd1, 2); // two damaged answers
    EXPECT_TRUE(line.control.stopping(0));
    EXPECT_EQ(line.command(), 0);
    line.answered(0);
    line.answers(0, 2); // open again, confirmed
    EXPECT_FALSE(line.control.stopping(0));
    EXPECT_TRUE(line.control.runUnderWay(0));
    EXPECT_EQ(line.command(), 0b01) << "on again, towards home";
    line.answered(0);
    line.answers(kEnd1, 2);
    EXPECT_TRUE(line.control.stopping(0)) << "the end switch, this time";
    line.answers(kEnd1, 8);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);

    // Stopped by the program meanwhile, the motor stays off.
    line.control.startRun(0, 1, 50);
    line.answers(kEnd1, 1);
    EXPECT_FALSE(line.control.runUnderWay(0)) << "at home already";
    line.answers(0, 2);
    line.control.startRun(0, 1, 50);
    line.answers(0, 2);
    line.answers(kEnd1, 2);
    line.control.switchMotor(0, 0);
    line.answers(0, 3);
    EXPECT_EQ(line.command(), 0);
}

// An end switch that changes while nothing drives or counts its axis: the
// axis moved (pushed by hand), and its position may be off.
TEST(MotorControl, AnEndSwitchThatChangesWhileItsAxisRestsIsUncountedMotion) {
    Exchanges line;
    line.answers(0, 3);
    line.answers(kEnd1, 2);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0b1);
    line.answers(kEnd1, 3);
    line.answers(0, 2);
    EXPECT_EQ(line.control.takeUncountedMotion(), 0b1);
}

// A run whose pulse switch does not change for ten teeth while its motor
// drives (800 ms at 25 pulses a second) is blocked; a slow axis that still
// gives a change every 300 ms is not.
TEST(MotorControl, ARunWithoutAPulseForTenTeethIsBlocked) {
    Exchanges line(PulseCounting::EveryChange, robotTiming());
    EXPECT_EQ(line.control.blockedAfter(), milliseconds(800));
    line.control.startRun(0, 2, 1000);
    line.answer(0);
    for (int change = 0; change < 10; ++change) {
        line.answers(change % 2 == 0 ? kPulse1 : 0, 96); // 300 ms
        EXPECT_EQ(line.control.takeBlocked().index, -1);
    }
    line.answers(kPulse1, 2); // a change, confirmed
    line.answers(kPulse1, 255);
    EXPECT_EQ(line.control.takeBlocked().index, -1) << "796.9 ms since";
    line.answer(kPulse1);
    const MotorControl::Blocked blocked = line.control.takeBlocked();
    EXPECT_EQ(blocked.index, 0);
    EXPECT_EQ(blocked.stillFor, milliseconds(800));
    EXPECT_EQ(line.control.takeBlocked().index, -1) << "taken";

    // A motor off stands, blocked or not.
    line.control.switchMotor(0, 0);
    line.answers(0, 300);
    EXPECT_EQ(line.control.takeBlocked().index, -1);
}

// An end switch that opens as the axis coasts off it at the very end of the
// coasting time, its change not confirmed yet: the stop's watch waits for
// it, as it does for the pulse switch, and it is no uncounted motion.
TEST(MotorControl, AnEndSwitchThatOpensAtTheEndOfTheCoastingIsNoUncountedMotion) {
    Exchanges line;
    line.answers(kEnd1, 2); // at home
    line.control.takeUncountedMotion();
    line.control.startRun(0, 2, 1);
    line.command();
    line.answered(kEnd1);             // as it stood
    line.answers(kEnd1 | kPulse1, 2); // the count reached
    EXPECT_EQ(line.command(), 0);
    line.answered(kEnd1 | kPulse1); // the off byte arrived: it stands 10 ms later
    line.answers(kEnd1 | kPulse1, 3);
    line.answer(kPulse1); // 12.5 ms: off the end switch, not confirmed yet
    EXPECT_TRUE(line.control.runUnderWay(0));
    line.answers(kPulse1, 4);
    EXPECT_FALSE(line.control.runUnderWay(0));
    EXPECT_EQ(line.control.takeUncountedMotion(), 0);
}
