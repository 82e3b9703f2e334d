/*
 * Maps keys to teaching commands and back. One table serves both teachKeyFor, which reads it from
 * key to movement, and jogKeysFor, which reads it from movement to keys, so the keys named to the
 * user are those that act. gripperKeyFor does the same for the gripper in both directions.
 */
#include "app/teaching_input/teach_keys.h"

#include <array>

namespace {

struct JogKey {
    int arrow;  // Ctrl with this key, or the keypad's key with Num Lock off
    int keypad; // the keypad's key with Num Lock on
    int axis;
    AxisDirection direction;
};

constexpr std::array<JogKey, 6> kJogKeys{{
    {Qt::Key_Left, Qt::Key_4, ColumnAxis, AxisDirection::TowardsHome},
    {Qt::Key_Right, Qt::Key_6, ColumnAxis, AxisDirection::TowardsLimit},
    {Qt::Key_Up, Qt::Key_8, ArmHorizontalAxis, AxisDirection::TowardsLimit},
    {Qt::Key_Down, Qt::Key_2, ArmHorizontalAxis, AxisDirection::TowardsHome},
    {Qt::Key_PageUp, Qt::Key_9, ArmVerticalAxis, AxisDirection::TowardsHome},
    {Qt::Key_PageDown, Qt::Key_3, ArmVerticalAxis, AxisDirection::TowardsLimit},
}};

} // namespace

std::optional<TeachKey> teachKeyFor(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // Plain arrows, digits, plus and minus stay with the focused control.
    if (!keypad && !control)
        return std::nullopt;
    // Plus and minus without Shift on some layouts and with it on others.
    for (const GripperCommand command : {GripperCommand::Close, GripperCommand::Open}) {
        if (key != gripperKeyFor(command))
            continue;
        TeachKey gripper{TeachKeyAction::Gripper};
        gripper.gripper = command;
        return gripper;
    }
    for (const JogKey& jogKey : kJogKeys) {
        // The digit column counts only with the keypad modifier: keypad 4 jogs the column towards
        // home, but Ctrl+4 on the main row matches nothing.
        if (key != jogKey.arrow && !(keypad && key == jogKey.keypad))
            continue;
        TeachKey jog;
        jog.action =
            modifiers.testFlag(Qt::ShiftModifier) ? TeachKeyAction::Pulse : TeachKeyAction::Jog;
        jog.axis = jogKey.axis;
        jog.direction = jogKey.direction;
        // A keypad jog made with Ctrl also held is not tied to Ctrl, so letting Ctrl go does not
        // end it.
        jog.withControl = !keypad;
        return jog;
    }
    return std::nullopt;
}

std::optional<JogKeys> jogKeysFor(int axis, AxisDirection direction) {
    for (const JogKey& jogKey : kJogKeys)
        if (jogKey.axis == axis && jogKey.direction == direction)
            return JogKeys{jogKey.arrow, jogKey.keypad};
    return std::nullopt;
}

int gripperKeyFor(GripperCommand command) {
    return command == GripperCommand::Close ? Qt::Key_Plus : Qt::Key_Minus;
}
