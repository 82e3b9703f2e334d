// The robot on the simulated interface: what it books must be where the
// axes really are.
#include "robot/robot_axes.h"
#include "tests/robot/fake_connection.h"
#include "tests/robot/robot_on_sim.h"

#include <array>
#include <functional>
#include <limits>
#include <utility>

namespace {

TEST_F(RobotOnSim, ReferenceRunEndsWithEveryAxisOnItsEndSwitch) {
    ASSERT_EQ(truth(), (Positions{30, 20, 10, 5}));
    EXPECT_TRUE(robot.MoveHome()) << "completed";
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    EXPECT_EQ(booked(), (Positions{0, 0, 0, 0}));
    EXPECT_TRUE(allMotorsOff());
    const int32_t endSwitches = 0x55; // inputs 1, 3, 5, 7
    EXPECT_EQ(simulator.sim.rbGetInputs(robot.Handle) & endSwitches, endSwitches);
    // The slowest axis needs 30 pulses at 25 a second.
    EXPECT_GE(platform.nowMs(), 1200u);
    // The axes run together: one after another, 30 + 20 + 10 + 5 = 65 pulses would take 2600 ms
    // and break this bound.
    EXPECT_LE(platform.nowMs(), 1210u);
}

TEST_F(RobotOnSim, HaltedReferenceRunStopsAllMotorsAtOnce) {
    robot.HaltRequest = true;
    robot.MoveHome();
    EXPECT_TRUE(allMotorsOff());
    EXPECT_EQ(truth(), (Positions{30, 20, 10, 5}));
    // A halted run leaves 0 booked although the axes still stand at 30, 20, 10 and 5, so the
    // booked positions say nothing about the true ones here.
    EXPECT_EQ(booked(), (Positions{0, 0, 0, 0}));
}

// However the reference run is stopped, it does not count as completed: the
// axes stand somewhere between where they were and home.
TEST_F(RobotOnSim, AStoppedReferenceRunIsNotCompleted) {
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"HALT", [&] { robot.HaltRequest = true; }},
        {"Escape held", [&] { platform.latchEscape(); }},
        // Seen by the wait's first look only: the motors are switched off
        // and the wait itself ends as done at its next pass.
        {"Escape seen once", [&] { platform.pressEscape(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        robot.HaltRequest = false;
        robot.MoveTo(30, 20, 10, 5);
        platform.after(200, stop);
        EXPECT_FALSE(robot.MoveHome());
        EXPECT_TRUE(allMotorsOff());
        EXPECT_GT(truth()[0], 0) << "the column stopped before home";
    }
    robot.HaltRequest = false;
    EXPECT_TRUE(robot.MoveHome()) << "a later run that ends at home completes";
}

TEST_F(RobotOnSim, MovesBookTheTruePositions) {
    robot.MoveHome();
    // 999 leaves an axis where it is, so the third move gives 10, 100, 5, 0 and the fourth 10, 0,
    // 5, 12. The last asks for more than the limit on each axis.
    const Positions moves[] = {
        {50, 30, 20, 10},  {180, 100, 80, 24}, {10, 999, 5, 0},
        {999, 0, 999, 12}, {300, 150, 90, 30},
    };
    for (const auto& m : moves) {
        robot.MoveTo(m[0], m[1], m[2], m[3]);
        EXPECT_EQ(booked(), truth())
            << "move to " << m[0] << "," << m[1] << "," << m[2] << "," << m[3];
    }
    EXPECT_EQ(booked(), (Positions{180, 100, 80, 24})); // the last move was clamped
}

TEST_F(RobotOnSim, HaltedMoveBooksWhereTheAxisStopped) {
    robot.MoveHome();
    robot.MoveTo(100, 999, 999, 999);
    // 30 pulses at 25 a second.
    platform.after(1200, [&] { robot.HaltRequest = true; });
    // The full 80 pulses would take 3200 ms; the halt after 1200 ms leaves the column at 100 + 30
    // = 130.
    robot.MoveTo(180, 999, 999, 999);
    EXPECT_EQ(robot.AxisPos(1), 130);
    EXPECT_EQ(simulator.sim.truePosition(1), 130);
    EXPECT_TRUE(allMotorsOff());
}

TEST_F(RobotOnSim, HaltedJogLeavesNoTraceInTheNextMove) {
    robot.MoveHome();
    platform.after(400, [&] { robot.HaltRequest = true; });
    robot.MoveTo(robot.AxisLimit(1), 999, 999, 999); // released after 10 pulses
    robot.HaltRequest = false;
    ASSERT_EQ(robot.AxisPos(1), 10);
    // Axis 1 already stands at its target 10, so it must not stir; a target or pulse count left
    // over from the halted jog would show up here as movement.
    robot.MoveTo(10, 20, 999, 999);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(booked(), (Positions{10, 20, 0, 0}));
}

TEST_F(RobotOnSim, NegativeTargetStopsAtTheEndSwitch) {
    robot.MoveHome();
    robot.MoveTo(40, 20, 999, 999);
    // Subtracting the booked 20 from the smallest int32_t would overflow, so this target also
    // covers the distance arithmetic. The column is asked for 65 pulses down and gets 40, up to
    // its switch.
    robot.MoveTo(-25, std::numeric_limits<int32_t>::min(), 999, 999);
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    EXPECT_EQ(booked(), (Positions{0, 0, 0, 0}));
}

TEST_F(RobotOnSim, RunningReportsFollowTheAxes) {
    robot.MoveHome();
    std::vector<Positions> reports;
    robot.OnPosition = [&](TKelvRobot&, int32_t a, int32_t b, int32_t c, int32_t d) {
        EXPECT_EQ((Positions{a, b, c, d}), truth());
        reports.push_back({a, b, c, d});
    };
    robot.MoveTo(50, 25, 999, 999); // two seconds at 25 pulses a second
    // 20 to 26 reports in 2000 ms means one about every 77 to 100 ms. Stopping here on too few
    // also keeps back() from reading an empty vector.
    ASSERT_GE(reports.size(), 20u);
    EXPECT_LE(reports.size(), 26u);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i][0], reports[i - 1][0]);
    EXPECT_EQ(reports.back(), (Positions{50, 25, 0, 0}));
}

class RobotOnFailingSim : public RobotOnSim {
protected:
    RobotOnFailingSim() : RobotOnSim({.failAfterMs = 3000}) {}
};

TEST_F(RobotOnFailingSim, PulledCableDuringAMoveKeepsThePositions) {
    robot.MoveHome();
    robot.MoveTo(20, 10, 999, 999);
    ASSERT_EQ(booked(), (Positions{20, 10, 0, 0}));
    // Homing takes about 1200 ms and the 20 pulses about 800, so this move starts near 2000 ms. It
    // needs 160 pulses, or 6400 ms, and the failure at 3000 ms falls inside it.
    EXPECT_EQ(raisedMessage([&] { robot.MoveTo(180, 999, 999, 999); }),
              "InterfaceProblem.WaitForMotors");
    EXPECT_EQ(booked(), (Positions{20, 10, 0, 0}));
    EXPECT_FALSE(robot.CheckInterface());
}

} // namespace
