// The robot on the in-process simulator, switched on, on the virtual clock.
#pragma once

#include "robot/robot_axes.h"
#include "tests/support/sim_fixture.h"

#include <array>
#include <gtest/gtest.h>

class RobotOnSim : public ::testing::Test {
protected:
    explicit RobotOnSim(const sim::SimConfig& config = {}) : simulator(config) {
        robot.OpenInterfaceUSB(0, 0, true);
    }

    std::array<int32_t, 4> booked() const {
        return {robot.AxisPos(1), robot.AxisPos(2), robot.AxisPos(3), robot.AxisPos(4)};
    }
    std::array<int32_t, 4> truth() {
        return {simulator.sim.truePosition(1), simulator.sim.truePosition(2),
                simulator.sim.truePosition(3), simulator.sim.truePosition(4)};
    }
    bool allMotorsOff() {
        for (int n = 1; n <= 4; ++n)
            if (simulator.sim.motorDirection(n) != 0)
                return false;
        return true;
    }

    InProcessSimulator simulator;
    VirtualPlatform& platform = simulator.platform;
    TKelvRobot robot{simulator.sim, simulator.platform};
};

using Positions = std::array<int32_t, 4>;
