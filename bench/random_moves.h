// The robot's position bookkeeping under random use: moves to random targets,
// some axes left alone, half of the moves halted at a random moment.
#pragma once

#include "bench/steady_platform.h"
#include "robot/kelv_robot.h"

#include <cstdint>
#include <functional>
#include <random>

// Runs `moves` such moves on an open, homed robot and returns the largest
// difference between a booked position and `truePosition(axis)`.
int32_t positionErrorOverRandomMoves(TKelvRobot& robot, SteadyPlatform& platform,
                                     std::mt19937& random, int moves,
                                     const std::function<int32_t(int axis)>& truePosition);
