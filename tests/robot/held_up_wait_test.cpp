// A move whose wait is held up in an event loop that runs inside it (a box,
// a menu, any loop opened while the wait pumps events) is still watched from
// there: a stop switches its motors off within a poll, its running positions
// go on being reported, and what fails there is raised once the wait goes
// on, before anything is booked.
#include "robot/connection_exception.h"
#include "tests/robot/robot_on_sim.h"

#include <functional>
#include <vector>

namespace {

struct Stop {
    const char* name;
    std::function<void(TKelvRobot&, VirtualPlatform&)> stop;
};

class HeldUpMove : public RobotOnSim, public ::testing::WithParamInterface<Stop> {
protected:
    HeldUpMove() {
        robot.MoveHome();
        robot.OnPosition = [this](TKelvRobot&, int32_t p1, int32_t, int32_t, int32_t) {
            reports.push_back({platform.nowMs(), p1, simulator.sim.truePosition(1)});
        };
    }

    struct Report {
        uint64_t atMs;
        int32_t shown;
        int32_t truth;
    };
    std::vector<Report> reports;
};

TEST_P(HeldUpMove, AStopInALoopInsideTheWaitSwitchesTheMotorsOffAtOnce) {
    int32_t atStop = -1;
    int directionAfterStop = -1;
    int32_t atLoopEnd = -1;
    const uint64_t start = platform.nowMs();
    platform.after(200, [&] {
        // 400 ms into the loop the stop comes; the loop then goes on 600 ms.
        platform.after(400, [&] {
            atStop = simulator.sim.truePosition(1);
            GetParam().stop(robot, platform);
            platform.after(1, [&] { directionAfterStop = simulator.sim.motorDirection(1); });
        });
        platform.nestedLoop(1000);
        atLoopEnd = simulator.sim.truePosition(1);
    });
    robot.MoveTo(robot.AxisLimit(1), NoMove, NoMove, NoMove);

    // 25 pulses a second: by then the column ran 15 pulses.
    EXPECT_EQ(atStop, 15);
    EXPECT_EQ(directionAfterStop, 0) << "off within the millisecond the loop polls";
    EXPECT_EQ(atLoopEnd, atStop) << "it stood while the loop went on";
    EXPECT_EQ(booked(), truth()) << "and the wait, once back, booked where it stands";
    EXPECT_TRUE(allMotorsOff());

    // The labels followed while the loop ran: every 80 ms, the true position.
    int inLoop = 0;
    for (const Report& report : reports) {
        EXPECT_EQ(report.shown, report.truth) << "at " << report.atMs << " ms";
        if (report.atMs > start + 200 && report.atMs < start + 600)
            ++inLoop;
    }
    EXPECT_GE(inLoop, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, HeldUpMove,
    ::testing::Values(Stop{"Halt", [](TKelvRobot& r, VirtualPlatform&) { r.HaltRequest = true; }},
                      Stop{"Escape", [](TKelvRobot&, VirtualPlatform& p) { p.latchEscape(); }},
                      Stop{"StopNow", [](TKelvRobot& r, VirtualPlatform&) { r.StopNow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RobotOnSim, AHomeRunStoppedInALoopInsideItsWaitIsNotCompleted) {
    robot.MoveHome();
    robot.MoveTo(100, 50, 40, 20);
    robot.HaltRequest = false;
    int directionAfterStop = -1;
    platform.after(200, [&] {
        platform.after(100, [&] {
            robot.HaltRequest = true;
            platform.after(1, [&] { directionAfterStop = simulator.sim.motorDirection(1); });
        });
        platform.nestedLoop(500);
    });
    EXPECT_FALSE(robot.MoveHome());
    EXPECT_EQ(directionAfterStop, 0);
    EXPECT_TRUE(allMotorsOff());
    EXPECT_GT(truth()[0], 80) << "the column stopped 300 ms into the run";
}

// A loop inside the pump that precedes a motor's start: the motors already
// started are switched off there, and the wait stops the others at its first
// poll, as a stop before the move does.
TEST_F(RobotOnSim, AStopInALoopBeforeTheWaitStopsTheMotorsStartedAndTheRest) {
    robot.MoveHome();
    int pumps = 0;
    int secondAxisAtStop = -1;
    platform.pumpHook = [&] {
        // The pump of the second start: the column runs already.
        if (++pumps != 2)
            return;
        platform.after(100, [&] {
            robot.HaltRequest = true;
            secondAxisAtStop = simulator.sim.motorDirection(2);
        });
        platform.nestedLoop(300);
    };
    const int32_t columnFrom = truth()[0];
    robot.MoveTo(200, 100, NoMove, NoMove);
    platform.pumpHook = nullptr;
    EXPECT_EQ(secondAxisAtStop, 0) << "not started yet";
    EXPECT_TRUE(allMotorsOff());
    EXPECT_EQ(booked(), truth());
    // A hundred milliseconds of the column, and a pulse or so of the arm.
    EXPECT_EQ(truth()[0] - columnFrom, 2);
    EXPECT_LE(truth()[1], 1);
}

TEST_F(RobotOnSim, WhatFailsInALoopInsideTheWaitIsRaisedOnceItGoesOn) {
    robot.MoveHome();
    robot.MoveTo(50, NoMove, NoMove, NoMove);
    int reportsInLoop = 0;
    bool pulled = false;
    robot.OnPosition = [&](TKelvRobot&, int32_t, int32_t, int32_t, int32_t) {
        if (pulled)
            ++reportsInLoop;
    };
    platform.after(200, [&] {
        pulled = true;
        simulator.sim.setCablePulled(true);
        platform.nestedLoop(300);
        // Back before the wait goes on: only the loop saw the fault.
        simulator.sim.setCablePulled(false);
        pulled = false;
    });
    try {
        robot.MoveTo(robot.AxisLimit(1), NoMove, NoMove, NoMove);
        ADD_FAILURE() << "the fault was lost";
    } catch (const KelvraException& error) {
        EXPECT_EQ(error.message(), "InterfaceProblem.GetCounter");
    }
    EXPECT_EQ(robot.AxisPos(1), 50) << "nothing booked";
    EXPECT_EQ(reportsInLoop, 0) << "and nothing reported after the failure";
}

TEST_F(RobotOnSim, OnlyAMoveIsWatchedInNestedLoops) {
    bool watchedInMove = false;
    bool watchedInPause = true;
    platform.after(100, [&] { watchedInMove = platform.nestedLoopsWatched(); });
    robot.MoveTo(20, NoMove, NoMove, NoMove);
    EXPECT_TRUE(watchedInMove);
    EXPECT_FALSE(platform.nestedLoopsWatched()) << "not after it";

    // An auxiliary motor runs on after its pause: a stop there switches nothing off.
    platform.after(100, [&] { watchedInPause = platform.nestedLoopsWatched(); });
    robot.Pause(200);
    EXPECT_FALSE(watchedInPause);
}

} // namespace
