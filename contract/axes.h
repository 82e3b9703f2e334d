// The robot's axes as every layer counts them: motor n of the interface
// drives axis n (1 column, 2 arm forward/back, 3 arm up/down, 4 gripper or
// auxiliary motor), so the robot has one axis per motor the contract drives.
// Every other file names an axis by these names and finds its value in an
// array kept per axis through axisIndex.
#pragma once

#include "contract/motor_word.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int AxisCount = kelvio40::MotorCount;
// The three axes a jog drives: the column ("Säule") and the arm.
inline constexpr int ColumnAxis = 1;
inline constexpr int ArmHorizontalAxis = 2; // forward and back
inline constexpr int ArmVerticalAxis = 3;   // up and down
inline constexpr int JoggedAxisCount = 3;
// The gripper's axis, or the auxiliary motor in its place.
inline constexpr int GripperAxis = 4;
static_assert(GripperAxis == AxisCount, "the gripper is the last axis");
static_assert(JoggedAxisCount == GripperAxis - ColumnAxis, "the jogged axes come first");

// Every axis in order, and the jogged ones.
inline constexpr std::array<int, AxisCount> AllAxes{ColumnAxis, ArmHorizontalAxis, ArmVerticalAxis,
                                                    GripperAxis};
inline constexpr std::array<int, JoggedAxisCount> JoggedAxes{ColumnAxis, ArmHorizontalAxis,
                                                             ArmVerticalAxis};

// The gripper is driven by its own command, not jogged.
inline constexpr bool isJoggedAxis(int axis) {
    return axis >= ColumnAxis && axis <= ArmVerticalAxis;
}

// One value per axis, axis n at index n - 1: positions, limits, move targets
// and a script line's values.
using AxisValues = std::array<int32_t, AxisCount>;

// The place of `axis` in AxisValues, and in every other array kept per axis.
inline constexpr std::size_t axisIndex(int axis) {
    return static_cast<std::size_t>(axis - 1);
}
