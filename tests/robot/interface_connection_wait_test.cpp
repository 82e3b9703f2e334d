// WaitForMotors and Pause: how they end, what they switch off and how they
// keep time on the tick counter.
#include "tests/robot/fake_connection.h"

namespace {

using Calls = std::vector<LibraryCall>;

// A motor number of 0 is an empty place in the list. With nothing but empty places the wait
// returns before its first poll and pump, even though a time limit is given.
TEST_F(FakeConnection, WaitWithNoMotorsIsDoneAtOnce) {
    open();
    EXPECT_EQ(robot.WaitForMotors(80, 0, 0, 0, 0, 0, 0, 0, 0), WaitDone);
    EXPECT_TRUE(library.calls().empty());
    EXPECT_EQ(platform.pumps(), 0);
}

// The 0 between the two motors is skipped. The queued answers are used up in pairs, (0, 1), (0, 1)
// and (0, 0), so there are three passes. Motor 3 is asked again in each pass although it has
// already ended, and the last pass returns before it pumps or reads the inputs.
TEST_F(FakeConnection, WaitPollsListedMotorsInOrderUntilTheirRunsEnd) {
    open();
    // Motor 3 reports 0, motor 1 runs for two passes.
    library.queueResults("rbGetModeStatus", {0, 1, 0, 1, 0, 0});
    EXPECT_EQ(robot.WaitForMotors(80, 3, 0, 1), WaitDone);
    EXPECT_EQ(library.calls(), (Calls{{"rbGetModeStatus", {1, 3}},
                                      {"rbGetModeStatus", {1, 1}},
                                      {"rbGetInputs", {1}},
                                      {"rbGetModeStatus", {1, 3}},
                                      {"rbGetModeStatus", {1, 1}},
                                      {"rbGetInputs", {1}},
                                      {"rbGetModeStatus", {1, 3}},
                                      {"rbGetModeStatus", {1, 1}}}));
    EXPECT_EQ(platform.pumps(), 2);
}

TEST_F(FakeConnection, WaitPumpsOnlyWithProcessEvents) {
    robot.OpenInterfaceUSB(0, 0, false);
    // Three passes find the motor running, and the wait still pumps nothing. Once the queue is
    // used up the status is 0 and the wait ends.
    library.queueResults("rbGetModeStatus", {1, 1, 1});
    EXPECT_EQ(robot.WaitForMotors(0, 1), WaitDone);
    EXPECT_EQ(platform.pumps(), 0);
}

TEST_F(FakeConnection, WaitWithoutTimeLimitNeverTimesOut) {
    open();
    library.setResult("rbGetModeStatus", 1);
    // The clock moves only as the wait polls, so this event ends the run after a minute of virtual
    // time.
    platform.at(60000, [&] { library.setResult("rbGetModeStatus", 0); });
    EXPECT_EQ(robot.WaitForMotors(0, 1), WaitDone);
    EXPECT_GE(platform.nowMs(), 60000u);
}

TEST_F(FakeConnection, HaltSwitchesListedMotorsOffInOrder) {
    open();
    library.setResult("rbGetModeStatus", 1);
    // Has to come after open(), which clears HaltRequest.
    robot.HaltRequest = true;
    EXPECT_EQ(robot.WaitForMotors(0, 3, 1, 0, 2, 0, 0, 0, 4), WaitHalted);
    EXPECT_EQ(library.callsTo("rbSetMotor"), (Calls{{"rbSetMotor", {1, 3, 0}},
                                                    {"rbSetMotor", {1, 1, 0}},
                                                    {"rbSetMotor", {1, 2, 0}},
                                                    {"rbSetMotor", {1, 4, 0}}}));
    // Nothing follows the last switch-off: the wait returns without another poll.
    EXPECT_EQ(library.calls().back(), (LibraryCall{"rbSetMotor", {1, 4, 0}}));
}

TEST_F(FakeConnection, HaltSetInAPumpedEventEndsTheWaitAtTheNextPass) {
    open();
    library.setResult("rbGetModeStatus", 1);
    // The first 25 passes take the clock to 25 ms. The next one pumps this event after it has
    // looked at HaltRequest, so the halt is noticed one pass later.
    platform.at(25, [&] { robot.HaltRequest = true; });
    EXPECT_EQ(robot.WaitForMotors(0, 1, 2), WaitHalted);
    EXPECT_EQ(platform.nowMs(), 26u); // the pass that pumped it reads the inputs once more
    EXPECT_EQ(library.callsTo("rbSetMotor").size(), 2u);
}

// Each pass asks for the motor states before it looks at HaltRequest. With the motors already at
// rest the result is WaitDone, and no motor is switched off.
TEST_F(FakeConnection, HaltAfterTheRunsEndedIsDone) {
    open();
    robot.HaltRequest = true;
    EXPECT_EQ(robot.WaitForMotors(0, 1, 2, 3, 4), WaitDone);
    EXPECT_TRUE(library.callsTo("rbSetMotor").empty());
}

TEST_F(FakeConnection, HeldEscapeSwitchesOffAndEndsTheWait) {
    open();
    library.setResult("rbGetModeStatus", 1);
    platform.holdEscape(true);
    EXPECT_EQ(robot.WaitForMotors(0, 2, 1), WaitEscape);
    EXPECT_EQ(library.callsTo("rbSetMotor"),
              (Calls{{"rbSetMotor", {1, 2, 0}}, {"rbSetMotor", {1, 1, 0}}}));
}

// A pass samples Escape twice: the first sample switches the motors off, the second decides
// whether the wait ends. A press that is gone by the second sample stops the motors, but the wait
// goes on until their status is 0.
TEST_F(FakeConnection, EscapeSeenOnlyByTheFirstSampleSwitchesOffAndWaitsOn) {
    open();
    library.queueResults("rbGetModeStatus", {1, 0});
    platform.pressEscape();
    EXPECT_EQ(robot.WaitForMotors(0, 1), WaitDone);
    EXPECT_EQ(library.functions(), (std::vector<std::string>{"rbGetModeStatus", "rbSetMotor",
                                                             "rbGetInputs", "rbGetModeStatus"}));
}

TEST_F(FakeConnection, EscapeSeenOnlyByTheFirstSampleCanStillTimeOut) {
    open();
    library.setResult("rbGetModeStatus", 1);
    platform.pressEscape();
    EXPECT_EQ(robot.WaitForMotors(5, 1), WaitTimeout);
    // The switch-off happened once, in the pass that saw the press; later passes do not repeat it.
    EXPECT_EQ(library.callsTo("rbSetMotor").size(), 1u);
}

// Pause needs only one sample of Escape to end, unlike WaitForMotors. Each of the two pauses reads
// the inputs once, for 1 ms, and returns without sleeping, which makes 2 ms in all.
TEST_F(FakeConnection, PauseStopsOnHaltOrEscapeAtItsFirstPoll) {
    open();
    robot.HaltRequest = true;
    robot.Pause(500);
    platform.pressEscape();
    robot.HaltRequest = false;
    robot.Pause(500);
    EXPECT_EQ(library.functions(), (std::vector<std::string>{"rbGetInputs", "rbGetInputs"}));
    EXPECT_EQ(platform.nowMs(), 2u);
}

TEST_F(FakeConnection, HaltIsLookedAtBeforeTheEscapeKey) {
    open();
    library.setResult("rbGetModeStatus", 1);
    robot.HaltRequest = true;
    platform.holdEscape(true);
    EXPECT_EQ(robot.WaitForMotors(0, 1), WaitHalted);
    robot.Pause(500);
    // Neither the wait nor the pause gets as far as asking for Escape. The single millisecond on
    // the clock is the input read of Pause; the wait ended before its own.
    EXPECT_EQ(platform.escapeQueries(), 0);
    EXPECT_EQ(platform.nowMs(), 1u);
}

TEST_F(FakeConnection, WaitTakesModeStatusAndSwitchOffResultsUnchecked) {
    open();
    // Even the failure value is only a number that is not 0.
    library.queueResults("rbGetModeStatus", {KELVIO40_FAILURE, 0});
    // The failure value counts as a running motor for one pass, then the 0 ends the wait. No
    // exception is raised.
    EXPECT_EQ(robot.WaitForMotors(0, 1), WaitDone);
    library.setResult("rbGetModeStatus", KELVIO40_FAILURE);
    library.setResult("rbSetMotor", KELVIO40_FAILURE);
    robot.HaltRequest = true;
    EXPECT_EQ(robot.WaitForMotors(0, 1, 2), WaitHalted);
    // The failed switch-off of motor 1 does not keep motor 2 from being switched off.
    EXPECT_EQ(library.callsTo("rbSetMotor").size(), 2u);
}

// The program's Escape latch reports a press until a wait has used it up.
TEST_F(FakeConnection, AnEscapePressEndsOneWaitOnly) {
    open();
    library.setResult("rbGetModeStatus", 1);
    platform.latchEscape();
    EXPECT_EQ(robot.WaitForMotors(0, 1), WaitEscape);
    EXPECT_FALSE(platform.escapeLatched());
    // The first wait has used the press up, so the second one runs into its limit although the
    // motor still reports that it is running.
    EXPECT_EQ(robot.WaitForMotors(5, 1), WaitTimeout);

    platform.latchEscape();
    robot.Pause(500);
    EXPECT_FALSE(platform.escapeLatched());
    const uint64_t before = platform.nowMs();
    robot.Pause(500);
    EXPECT_GT(platform.nowMs(), before + 500);
}

TEST_F(FakeConnection, AnEscapePressInTheLastPumpOfATimeSliceEndsTheNextSlice) {
    open();
    library.setResult("rbGetModeStatus", 1);
    // Each pass reads the inputs for 1 ms: the pump at 5 ms is the slice's last.
    platform.at(5, [&] { platform.latchEscape(); });
    // The press arrives after this slice's last look at Escape, so the slice ends by time. A
    // timeout must leave the latch set: a move waits in slices, and clearing it here would lose
    // the press between two of them.
    EXPECT_EQ(robot.WaitForMotors(5, 1), WaitTimeout);
    EXPECT_TRUE(platform.escapeLatched());
    EXPECT_EQ(robot.WaitForMotors(5, 1), WaitEscape);
    EXPECT_FALSE(platform.escapeLatched());
}

// Leaving by exception clears the latch as well. Otherwise the old press would end the next
// motion.
TEST_F(FakeConnection, AWaitEndedByAFailureUsesUpThePressOfItsMotion) {
    open();
    library.setResult("rbGetModeStatus", 1);
    library.setResult("rbGetInputs", KELVIO40_FAILURE);
    platform.at(0, [&] { platform.latchEscape(); });
    EXPECT_EQ(raisedMessage([&] { robot.Pause(500); }), "InterfaceProblem.Pause");
    EXPECT_FALSE(platform.escapeLatched());
}

// The tick counter wraps at 2^32; waits measure elapsed ticks, so a wait
// that starts just before the wrap lasts as long as any other.
class TickWrap : public ::testing::TestWithParam<uint32_t> {
protected:
    // Opens with pumping on, so that the pumps can be counted. The calls of the open stay in the
    // record here, which is why the tests below filter by function name.
    void SetUp() override { robot.OpenInterfaceUSB(0, 0, true); }

    // The parameter is the tick counter's start value; nowMs() counts from 0 whatever it is. The
    // platform is declared first because the library and the robot are built on it.
    VirtualPlatform platform{GetParam()};
    RecordingLibrary library{&platform};
    TKelvRobot robot{library, platform};
};

TEST_P(TickWrap, PauseLastsALittleMoreThanItsTime) {
    robot.Pause(500);
    // Each poll reads the inputs (1 ms) and sleeps 10 ms.
    EXPECT_GT(platform.nowMs(), 500u);
    // Time is compared once per poll, and a poll takes 11 ms, so the pause can run over by about
    // one poll.
    EXPECT_LE(platform.nowMs(), 512u);
    EXPECT_EQ(platform.pumps(), static_cast<int>(library.callsTo("rbGetInputs").size()));
}

TEST_P(TickWrap, WaitTimesOutAfterItsLimit) {
    library.setResult("rbGetModeStatus", 1);
    EXPECT_EQ(robot.WaitForMotors(80, 1), WaitTimeout);
    // The limit has to be exceeded, not just reached: at 80 ms another pass of 1 ms follows.
    EXPECT_EQ(platform.nowMs(), 81u);
    // A timeout leaves the motors running, so that the caller can go on waiting for the same runs.
    EXPECT_TRUE(library.callsTo("rbSetMotor").empty());
}

// A start at 0 does not wrap; the others wrap after 41, 501 and 1 ticks. From 0xFFFFFFD7 (40 below
// the top) the counter stands at 40 after 81 ticks, and the unsigned difference 40 - 0xFFFFFFD7 is
// 81 again. Comparing against a precomputed end tick would go wrong there.
INSTANTIATE_TEST_SUITE_P(Connection, TickWrap,
                         ::testing::Values(0u, 0xFFFFFFFFu - 40, 0xFFFFFFFFu - 500, 0xFFFFFFFFu));

} // namespace
