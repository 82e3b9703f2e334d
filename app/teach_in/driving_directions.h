// What the session's driving commands take: an axis as every layer counts
// them, which end of it a jog drives to, which line a step drives to, and
// what the gripper is told.
#pragma once

#include "contract/axes.h"

#include <cstdint>

// Home is an axis's 0; its limit is the model's for that axis.
enum class AxisDirection {
    TowardsHome,
    TowardsLimit,
};

// The step commands.
enum class LineStep {
    Back,     // the line before the selected one
    Forward,  // the line after it
    Selected, // the selected line itself
};

// The gripper values a script line records.
inline constexpr int32_t GripperClose = 1; // "+": gripper shut, auxiliary motor on
inline constexpr int32_t GripperOpen = 0;  // "-": gripper open, auxiliary motor off

// "+" and "-": each command's value is the gripper value the next line records.
enum class GripperCommand : int32_t {
    Close = GripperClose,
    Open = GripperOpen,
};
