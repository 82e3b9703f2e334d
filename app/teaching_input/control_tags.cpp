/*
 * Translates the integer tag of a control into a session command through three fixed tables and
 * one shared search. A tag missing from its table gives an empty result, on which the teaching
 * input does nothing.
 */
#include "app/teaching_input/control_tags.h"

#include <array>
#include <utility>

namespace {

// Compares as integers, so an unknown tag is never cast to the enum: 7 matches no jog entry and
// gives nullopt.
template <class Tag, class Command, size_t Size>
std::optional<Command> lookUp(const std::array<std::pair<Tag, Command>, Size>& table, int tag) {
    for (const auto& [each, command] : table)
        if (static_cast<int>(each) == tag)
            return command;
    return std::nullopt;
}

constexpr std::array<std::pair<JogTag, AxisJog>, 6> kJogs{{
    {JogTag::ColumnLeft, {ColumnAxis, AxisDirection::TowardsHome}},
    {JogTag::ColumnRight, {ColumnAxis, AxisDirection::TowardsLimit}},
    {JogTag::ArmBack, {ArmHorizontalAxis, AxisDirection::TowardsHome}},
    {JogTag::ArmForward, {ArmHorizontalAxis, AxisDirection::TowardsLimit}},
    {JogTag::ArmUp, {ArmVerticalAxis, AxisDirection::TowardsHome}},
    {JogTag::ArmDown, {ArmVerticalAxis, AxisDirection::TowardsLimit}},
}};

// Tag 0 is a real entry here and opens the gripper, while in the other two tables it finds
// nothing.
constexpr std::array<std::pair<GripperTag, GripperCommand>, 2> kGripper{{
    {GripperTag::Close, GripperCommand::Close},
    {GripperTag::Open, GripperCommand::Open},
}};

constexpr std::array<std::pair<StepTag, LineStep>, 3> kSteps{{
    {StepTag::Back, LineStep::Back},
    {StepTag::Forward, LineStep::Forward},
    {StepTag::Selected, LineStep::Selected},
}};

} // namespace

std::optional<AxisJog> jogForTag(int tag) {
    return lookUp(kJogs, tag);
}

std::optional<GripperCommand> gripperForTag(int tag) {
    return lookUp(kGripper, tag);
}

std::optional<LineStep> lineStepForTag(int tag) {
    return lookUp(kSteps, tag);
}
