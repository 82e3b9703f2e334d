// The tags that tell a shared handler which of its controls it runs for. The
// window sets them on its controls; the session reads them.
#pragma once

#include <cstdint>

// The six jog symbols: odd tags drive their axis home, even ones to its
// limit; axis 1 has tags 1 and 2, axis 2 tags 3 and 4, axis 3 tags 5 and 6.
enum class JogTag : int {
    ColumnLeft = 1,  // "Säule links"
    ColumnRight = 2, // "Säule rechts"
    ArmBack = 3,     // "Arm zurück"
    ArmForward = 4,  // "Arm vor"
    ArmUp = 5,       // "Arm auf"
    ArmDown = 6,     // "Arm ab"
};

// The step buttons.
enum class StepTag : int {
    Back = 1,     // "&<": the line before the selected one
    Forward = 2,  // "&>": the line after it
    Selected = 3, // "Postion Anfahren": the selected line itself
};

// The gripper labels' tags are the gripper values they command.
inline constexpr int32_t GripperClose = 1; // "+": gripper shut, auxiliary motor on
inline constexpr int32_t GripperOpen = 0;  // "-": gripper open, auxiliary motor off
