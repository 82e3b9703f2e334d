// The robot's axes as every layer counts them: motor n of the interface
// drives axis n (1 column, 2 arm forward/back, 3 arm up/down, 4 gripper or
// auxiliary motor), so the robot has one axis per motor the contract drives.
#pragma once

#include "contract/motor_word.h"

#include <array>
#include <cstdint>

inline constexpr int AxisCount = kelvio40::MotorCount;
// The three axes a jog drives: the column ("Säule") and the arm.
inline constexpr int ColumnAxis = 1;
inline constexpr int ArmHorizontalAxis = 2; // forward and back
inline constexpr int ArmVerticalAxis = 3;   // up and down
// The gripper's axis, or the auxiliary motor in its place.
inline constexpr int GripperAxis = 4;
static_assert(GripperAxis == AxisCount, "the gripper is the last axis");

// One value per axis, axis n at index n - 1: positions, limits, move targets
// and a script line's values.
using AxisValues = std::array<int32_t, AxisCount>;
