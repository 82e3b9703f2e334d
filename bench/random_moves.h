// The robot's position bookkeeping under random use: moves to random targets,
// some axes left alone, half of the moves halted at a random moment.
#pragma once

#include "bench/steady_platform.h"
#include "robot/robot_axes.h"

#include <cstdint>
#include <functional>
#include <random>

struct RandomMoves {
    int32_t errorMax = 0; // the largest difference between booked and true position
    int moves = 0;
    int halted = 0; // of them, stopped by a halt while they ran
    int faults = 0; // moves that ended with the interface's failure
};

// Runs `moves` such moves on an open, homed robot and compares every booked
// position with `truePosition(axis)` after each. A move that ends with the
// interface's failure is counted and handed to `recover`, which makes the
// robot usable and homed again; without `recover` the failure goes on.
RandomMoves randomMoves(TKelvRobot& robot, SteadyPlatform& platform, std::mt19937& random,
                        int moves, const std::function<int32_t(int axis)>& truePosition,
                        const std::function<void()>& recover = {});
