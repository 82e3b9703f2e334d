// The robot's moves as calls to the library: which runs start, which
// counters are read in which order, and what a failure leaves behind.
#include "tests/robot/fake_connection.h"

#include <array>
#include <climits>
#include <functional>
#include <stdexcept>

namespace {

using Calls = std::vector<LibraryCall>;

// Fixture for tests that script the library's answers and then compare the calls it recorded with
// the positions the robot has booked. A test opens the connection, sets a starting point with
// placeAt, queues or sets results, and makes one move. The recorded arguments start with the
// interface handle, 1 here.
class RobotOnFake : public FakeConnection {
protected:
    // Books the given positions: with the counters at 0 a move books its targets.
    void placeAt(int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
        robot.MoveTo(p1, p2, p3, p4);
        // Drops the calls of the set-up move, so that a test sees only those of its own move.
        library.clearCalls();
    }

    AxisValues positions() const { return robot.positions(); }

    // Gives the counter inputs in the order they were read. The counter of axis n sits on input
    // 2n, so axes 1 to 4 show up as 2, 4, 6 and 8.
    std::vector<int32_t> counterInputsRead() const {
        std::vector<int32_t> inputs;
        for (const auto& call : library.callsTo("rbGetCounter"))
            inputs.push_back(call.args[1]);
        return inputs;
    }
};

TEST_F(RobotOnFake, StartsWithTheDefaultLimitsAtHome) {
    const int32_t limits[] = {180, 100, 80, 24, 0, 0, 0, 0};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(robot.AxisLimit(n), limits[n - 1]) << "axis " << n;
        EXPECT_EQ(robot.AxisPos(n), 0) << "axis " << n;
    }
    EXPECT_FALSE(robot.Opened);
    EXPECT_FALSE(robot.HaltRequest);
    EXPECT_FALSE(robot.ProcessEvents);
}

TEST_F(RobotOnFake, AnAxisOutsideOneToEightIsRefused) {
    // The const reference picks the const overload, which has to check its range as well as the
    // one that hands out a writable limit.
    const TKelvRobot& constRobot = robot;
    // INT_MIN is the case that would overflow if n - 1 were computed before the range check.
    for (int n : {0, 9, -1, INT_MIN, INT_MAX}) {
        EXPECT_THROW(robot.AxisLimit(n) = 1, std::out_of_range) << "axis " << n;
        EXPECT_THROW(constRobot.AxisLimit(n), std::out_of_range) << "axis " << n;
        EXPECT_THROW(robot.AxisPos(n), std::out_of_range) << "axis " << n;
    }
}

struct StartCase {
    int32_t target;
    Calls expected;
};

TEST_F(RobotOnFake, StartAxisRunsTheDifferenceWithinTheLimit) {
    open();
    placeAt(100, 999, 999, 999);
    // Each run is measured from the booked 100, which StartAxis leaves alone, so the cases don't
    // build on each other. 999 means no move and 100 is already reached, so neither starts a
    // motor. 300 is cut to the limit 180 and runs 80 pulses in direction 2, away from home. There
    // is no lower bound: -20 runs 120 pulses in direction 1, towards home.
    const StartCase cases[] = {
        {999, {}},
        {100, {}},
        {150, {{"rbRobMotor", {1, 1, 2, 7, 50}}}},
        {180, {{"rbRobMotor", {1, 1, 2, 7, 80}}}},
        {300, {{"rbRobMotor", {1, 1, 2, 7, 80}}}},
        {40, {{"rbRobMotor", {1, 1, 1, 7, 60}}}},
        {0, {{"rbRobMotor", {1, 1, 1, 7, 100}}}},
        {-20, {{"rbRobMotor", {1, 1, 1, 7, 120}}}},
    };
    for (const auto& c : cases) {
        library.clearCalls();
        robot.StartAxis(1, c.target);
        EXPECT_EQ(library.calls(), c.expected) << "target " << c.target;
    }
}

TEST_F(RobotOnFake, MoveHomeStartsFourRunsHomeAndWaitsWithoutLimit) {
    open();
    // One pass of the wait finds all four motors running. With the queue used up the next pass
    // finds them stopped, which makes the 8 status calls expected below.
    placeAt(50, 40, 30, 20);
    library.queueResults("rbGetModeStatus", {1, 1, 1, 1});
    int reports = 0;
    robot.OnPosition = [&](TKelvRobot&, int32_t, int32_t, int32_t, int32_t) { ++reports; };
    robot.MoveHome();

    // Each run is 999 pulses long, not the booked 50, 40, 30 or 20, so reaching home does not
    // depend on the booked position being right.
    EXPECT_EQ(library.callsTo("rbRobMotor"), (Calls{{"rbRobMotor", {1, 1, 1, 7, 999}},
                                                    {"rbRobMotor", {1, 2, 1, 7, 999}},
                                                    {"rbRobMotor", {1, 3, 1, 7, 999}},
                                                    {"rbRobMotor", {1, 4, 1, 7, 999}}}));
    EXPECT_EQ(library.callsTo("rbGetModeStatus").size(), 8u);
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(reports, 0);
}

TEST_F(RobotOnFake, MoveWithoutTargetsWaitsOnceAndReportsOnce) {
    open();
    placeAt(10, 20, 30, 4);
    std::vector<std::array<int32_t, 4>> reports;
    robot.OnPosition = [&](TKelvRobot&, int32_t a, int32_t b, int32_t c, int32_t d) {
        reports.push_back({a, b, c, d});
    };
    robot.MoveTo(NoMove, NoMove, NoMove, NoMove);

    // One status pass over the four motors is all that happens: no run is started and no counter
    // is read, yet the handler still gets the booked positions once.
    EXPECT_EQ(library.functions(),
              (std::vector<std::string>{"rbGetModeStatus", "rbGetModeStatus", "rbGetModeStatus",
                                        "rbGetModeStatus"}));
    EXPECT_EQ(reports, (std::vector<std::array<int32_t, 4>>{{10, 20, 30, 4}}));
}

// One gripper target with the counter inputs it should cause to be read: first those of the
// running report, then those of the booking. Target 999 leaves input 8 out of both.
struct RunningCase {
    int32_t gripperTarget;
    std::vector<int32_t> countersRead;
    int32_t gripper; // its running and booked position, with 5 pulses counted
};

TEST_F(RobotOnFake, RunningReportsReadCountersTwoThreeFourOneThenBookOneToFour) {
    const RunningCase cases[] = {
        {999, {4, 6, 2, 2, 4, 6}, 10},
        {20, {4, 6, 8, 2, 2, 4, 6, 8}, 15},
        {0, {4, 6, 8, 2, 2, 4, 6, 8}, 5},
    };
    for (const RunningCase& c : cases) {
        SCOPED_TRACE(c.gripperTarget);
        open();
        placeAt(100, 50, 50, 10);
        // Running through one 80 ms slice and a bit of the next.
        library.queueResults("rbGetModeStatus", std::vector<int32_t>(4 * 90, 1));
        // Every counter says 5 pulses are outstanding. Axis 1 going from 100 to 180 is then at 180
        // - 5 = 175, and axis 2 going from 50 to 20 is at 20 + 5 = 25.
        library.setResult("rbGetCounter", 5);
        std::vector<std::array<int32_t, 4>> reports;
        robot.OnPosition = [&](TKelvRobot&, int32_t a, int32_t b, int32_t c, int32_t d) {
            reports.push_back({a, b, c, d});
        };
        robot.MoveTo(180, 20, 60, c.gripperTarget);

        EXPECT_EQ(counterInputsRead(), c.countersRead);
        // Away from home the counter is still to go, towards home still to come back.
        const std::array<int32_t, 4> expected{175, 25, 55, c.gripper};
        // The first report comes from the wait, the second after booking. They agree because the
        // counters read the same both times.
        EXPECT_EQ(reports, (std::vector<std::array<int32_t, 4>>{expected, expected}));
        EXPECT_EQ(positions(), expected);
        // The handler holds a reference to this pass's reports, which ends with the pass, and
        // placeAt in the next pass would call it.
        robot.OnPosition = nullptr;
        // A counter left at 5 would make the next placeAt book positions 5 off its targets.
        library.setResult("rbGetCounter", 0);
    }
}

TEST_F(RobotOnFake, MoveHomeZeroesEachAxisBeforeStartingItsRun) {
    open();
    placeAt(50, 40, 30, 20);
    // The second run fails to start: its axis has already been set to 0.
    library.queueResults("rbRobMotor", {0, KELVIO40_FAILURE});
    EXPECT_EQ(raisedMessage([&] { robot.MoveHome(); }), "InterfaceProblem.SetMotor");
    // The exception ends the loop at axis 2, so axes 3 and 4 are neither zeroed nor started.
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{0, 0, 30, 20}));
}

TEST_F(RobotOnFake, UnassignedOnPositionMovesWithoutReports) {
    open();
    placeAt(100, 50, 50, 10);
    library.queueResults("rbGetModeStatus", std::vector<int32_t>(4 * 90, 1));
    robot.MoveTo(180, 20, 60, 999);
    // Only the booking reads counters here. Without a handler the wait does not read them, however
    // long the motors run.
    EXPECT_EQ(counterInputsRead(), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{180, 20, 60, 10}));
}

TEST_F(RobotOnFake, MoveTargetsAreClampedToTheLimits) {
    open();
    placeAt(100, 0, 0, 0);
    robot.AxisLimit(3) = 40;
    library.setResult("rbGetCounter", 3);
    robot.MoveTo(300, 150, 90, 24);
    EXPECT_EQ(library.callsTo("rbRobMotor"), (Calls{{"rbRobMotor", {1, 1, 2, 7, 80}},
                                                    {"rbRobMotor", {1, 2, 2, 7, 100}},
                                                    {"rbRobMotor", {1, 3, 2, 7, 40}},
                                                    {"rbRobMotor", {1, 4, 2, 7, 24}}}));
    // Booking starts from the clamped target, not the requested one: with 3 pulses outstanding,
    // axis 1 gets 180 - 3 = 177 and axis 3, with its lowered limit, 40 - 3 = 37.
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{177, 97, 37, 21}));
}

// The counter of an axis that does not move still holds what its last run
// left outstanding; it is read but not booked.
TEST_F(RobotOnFake, AxisWithoutARunKeepsItsPositionWhateverItsCounterHolds) {
    open();
    placeAt(50, 20, 30, 4);
    library.setResult("rbGetCounter", 13);
    robot.MoveTo(50, 40, 30, 4);
    EXPECT_EQ(library.callsTo("rbRobMotor"), (Calls{{"rbRobMotor", {1, 2, 2, 7, 20}}}));
    // A target equal to the position still has its counter read; only 999 skips the read. Booking
    // needs a run, so just axis 2 changes, to 40 - 13 = 27.
    EXPECT_EQ(counterInputsRead(), (std::vector<int32_t>{2, 4, 6, 8}));
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{50, 27, 30, 4}));
}

TEST_F(RobotOnFake, HaltSwitchesOffAllFourMotorsWhateverTheTargets) {
    open();
    // The motors report running for good, so only the halt can end the wait.
    library.setResult("rbGetModeStatus", 1);
    robot.HaltRequest = true;
    robot.MoveTo(50, 999, 999, 999);
    EXPECT_EQ(library.callsTo("rbSetMotor"), (Calls{{"rbSetMotor", {1, 1, 0}},
                                                    {"rbSetMotor", {1, 2, 0}},
                                                    {"rbSetMotor", {1, 3, 0}},
                                                    {"rbSetMotor", {1, 4, 0}}}));
}

// A failure before booking leaves every position as it was.
struct FailureCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::function<void(RecordingLibrary&, TKelvRobot&)> arrange;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.label;
}

class MoveFailures : public RobotOnFake, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MoveFailures, LeaveEveryPositionAsItWas) {
    open();
    placeAt(10, 20, 30, 4);
    library.queueResults("rbGetModeStatus", std::vector<int32_t>(4 * 90, 1));
    // Arranged after placeAt, so that the set-up move does not use up the queued failures or run
    // into them.
    GetParam().arrange(library, robot);
    EXPECT_EQ(raisedMessage([&] { robot.MoveTo(100, 50, 60, 20); }), GetParam().message);
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{10, 20, 30, 4}));
}

// The cases follow a move in order: starting the motors, waiting, reading counters for a running
// report, and calling the handler. All of them come before booking.
INSTANTIATE_TEST_SUITE_P(
    Robot, MoveFailures,
    ::testing::Values(FailureCase{"MotorStart",
                                  [](RecordingLibrary& lib, TKelvRobot&) {
                                      // Axes 1 and 2 have already been started when the third
                                      // start fails, and still nothing is booked for them.
                                      lib.queueResults("rbRobMotor", {0, 0, KELVIO40_FAILURE});
                                  },
                                  "InterfaceProblem.SetMotor"},
                      FailureCase{"Wait",
                                  [](RecordingLibrary& lib, TKelvRobot&) {
                                      lib.queueResults("rbGetInputs", {0, 0, KELVIO40_FAILURE});
                                  },
                                  "InterfaceProblem.WaitForMotors"},
                      FailureCase{"RunningCounter",
                                  [](RecordingLibrary& lib, TKelvRobot& robot) {
                                      lib.setResult("rbGetCounter", KELVIO40_FAILURE);
                                      // An empty handler is enough to make the wait read the
                                      // counters; without one the first read would come with the
                                      // booking.
                                      robot.OnPosition = [](TKelvRobot&, int32_t, int32_t, int32_t,
                                                            int32_t) {};
                                  },
                                  "InterfaceProblem.GetCounter"},
                      FailureCase{"Handler",
                                  [](RecordingLibrary&, TKelvRobot& robot) {
                                      robot.OnPosition = [](TKelvRobot& r, int32_t, int32_t,
                                                            int32_t, int32_t) {
                                          // True only during a running report: the handler is
                                          // passed the running values while AxisPos still gives
                                          // the booked 10. After booking it would give 100.
                                          if (r.AxisPos(1) == 10)
                                              throw KelvraException("InterfaceProblem.Outputs");
                                      };
                                  },
                                  "InterfaceProblem.Outputs"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RobotOnFake, CounterFailureWhileBookingKeepsTheAxesBookedSoFar) {
    open();
    placeAt(10, 20, 30, 4);
    // No handler is set, so these three results go to the booking reads of axes 1 to 3. Axis 1
    // books 100 - 2 = 98 and axis 2, moving towards home, 10 + 3 = 13. Axes 3 and 4 keep their old
    // positions although their runs were started.
    library.queueResults("rbGetCounter", {2, 3, KELVIO40_FAILURE});
    EXPECT_EQ(raisedMessage([&] { robot.MoveTo(100, 10, 60, 20); }), "InterfaceProblem.GetCounter");
    EXPECT_EQ(positions(), (std::array<int32_t, 4>{98, 13, 30, 4}));
}

} // namespace
