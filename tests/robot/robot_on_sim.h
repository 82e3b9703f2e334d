// The robot on the in-process simulator, switched on, on the virtual clock.
#pragma once

#include "robot/robot_axes.h"
#include "tests/support/sim_fixture.h"

#include <array>
#include <gtest/gtest.h>

// Lets a test compare booked(), the positions the robot has worked out, with truth(), where the
// simulator's axes really stand.
class RobotOnSim : public ::testing::Test {
protected:
    explicit RobotOnSim(const sim::SimConfig& config = {}) : simulator(config) {
        robot.OpenInterfaceUSB(0, 0, true);
    }

    AxisValues booked() const { return robot.positions(); }
    AxisValues truth() {
        AxisValues truths{};
        for (const int axis : AllAxes)
            truths[axisIndex(axis)] = simulator.sim.truePosition(axis);
        return truths;
    }
    bool allMotorsOff() {
        for (const int axis : AllAxes)
            if (simulator.sim.motorDirection(axis) != 0)
                return false;
        return true;
    }

    // Has to stay the first member: platform and robot are initialised from it, and robot,
    // declared last, is destroyed before it.
    InProcessSimulator simulator;
    VirtualPlatform& platform = simulator.platform;
    TKelvRobot robot{simulator.sim, simulator.platform};
};

using Positions = AxisValues;
