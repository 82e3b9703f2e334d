#include "app/teach_in/teach_keys.h"

#include <array>

namespace {

struct JogKey {
    int arrow;  // Ctrl with this key, or the keypad's key with Num Lock off
    int keypad; // the keypad's key with Num Lock on
    JogTag jog;
};

constexpr std::array<JogKey, 6> kJogKeys{{
    {Qt::Key_Left, Qt::Key_4, JogTag::ColumnLeft},
    {Qt::Key_Right, Qt::Key_6, JogTag::ColumnRight},
    {Qt::Key_Up, Qt::Key_8, JogTag::ArmForward},
    {Qt::Key_Down, Qt::Key_2, JogTag::ArmBack},
    {Qt::Key_PageUp, Qt::Key_9, JogTag::ArmUp},
    {Qt::Key_PageDown, Qt::Key_3, JogTag::ArmDown},
}};

} // namespace

std::optional<TeachKey> teachKeyFor(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (!keypad && !control)
        return std::nullopt;
    // Plus and minus without Shift on some layouts and with it on others.
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        TeachKey gripper{TeachKeyAction::Gripper};
        gripper.gripper = key == Qt::Key_Plus ? GripperClose : GripperOpen;
        return gripper;
    }
    for (const JogKey& jogKey : kJogKeys) {
        if (key != jogKey.arrow && !(keypad && key == jogKey.keypad))
            continue;
        TeachKey jog;
        jog.action =
            modifiers.testFlag(Qt::ShiftModifier) ? TeachKeyAction::Pulse : TeachKeyAction::Jog;
        jog.jog = jogKey.jog;
        jog.withControl = !keypad;
        return jog;
    }
    return std::nullopt;
}
