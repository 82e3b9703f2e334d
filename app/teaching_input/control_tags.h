// The tags that tell a shared handler which of its controls it runs for, and
// the command of the session each stands for. The layout sets them on its
// controls; the teaching input looks them up here.
#pragma once

#include "app/teach_in/driving_directions.h"

#include <optional>

// The six jog symbols.
enum class JogTag : int {
    ColumnLeft = 1,  // "Säule links"
    ColumnRight = 2, // "Säule rechts"
    ArmBack = 3,     // "Arm zurück"
    ArmForward = 4,  // "Arm vor"
    ArmUp = 5,       // "Arm auf"
    ArmDown = 6,     // "Arm ab"
};

// The gripper labels.
enum class GripperTag : int {
    Close = 1, // "+"
    Open = 0,  // "-"
};

// The step buttons.
enum class StepTag : int {
    Back = 1,     // "&<"
    Forward = 2,  // "&>"
    Selected = 3, // "Postion Anfahren"
};

struct AxisJog {
    int axis = 0;
    AxisDirection direction = AxisDirection::TowardsHome;
};

// The command a control with `tag` runs; none for a tag no such control has.
std::optional<AxisJog> jogForTag(int tag);
std::optional<GripperCommand> gripperForTag(int tag);
std::optional<LineStep> lineStepForTag(int tag);
