// The table of the keys that teach: each key with its modifiers is a jog, a
// pulse step or a gripper command of one axis and direction, and every other
// key (the list's, the buttons', the menus') is none.
#include "app/teaching_input/teach_keys.h"
#include "tests/teaching_input/input_fixture.h"

#include <optional>

namespace {

// One row of the table: `name` only labels a failure, and an empty `expected` means that the key
// with these modifiers must not teach anything.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<TeachKey> expected;
};

// Leaves `action` at the value a new TeachKey has, so the jog rows expect teachKeyFor to return
// that default.
TeachKey jogKey(int axis, AxisDirection direction, bool withControl) {
    TeachKey key;
    key.axis = axis;
    key.direction = direction;
    key.withControl = withControl;
    return key;
}

// Builds on the jog of the same axis and direction and changes the action alone, so a pulse row
// differs from its jog row in nothing else.
TeachKey pulseKey(int axis, AxisDirection direction, bool withControl) {
    TeachKey key = jogKey(axis, direction, withControl);
    key.action = TeachKeyAction::Pulse;
    return key;
}

// Axis, direction and `withControl` keep their defaults; the test does not compare them for a
// gripper command.
TeachKey gripperKey(GripperCommand command) {
    TeachKey key;
    key.action = TeachKeyAction::Gripper;
    key.gripper = command;
    return key;
}

// The modifiers decide as much as the key does: Qt::Key_Right is a jog with Ctrl, a pulse step
// with Ctrl and Shift, a jog on the keypad and nothing on its own. In the jog and pulse rows
// `withControl` is true only off the keypad; Ctrl held with keypad 6 leaves it false.
const KeyCase kKeyCases[] = {
    {"Ctrl+Left", Qt::Key_Left, kCtrl, jogKey(ColumnAxis, kHome, true)},
    {"Ctrl+Right", Qt::Key_Right, kCtrl, jogKey(ColumnAxis, kLimit, true)},
    {"Ctrl+Up", Qt::Key_Up, kCtrl, jogKey(ArmHorizontalAxis, kLimit, true)},
    {"Ctrl+Down", Qt::Key_Down, kCtrl, jogKey(ArmHorizontalAxis, kHome, true)},
    {"Ctrl+PageUp", Qt::Key_PageUp, kCtrl, jogKey(ArmVerticalAxis, kHome, true)},
    {"Ctrl+PageDown", Qt::Key_PageDown, kCtrl, jogKey(ArmVerticalAxis, kLimit, true)},
    {"Ctrl+Plus", Qt::Key_Plus, kCtrl, gripperKey(GripperCommand::Close)},
    {"Ctrl+Shift+Plus, where + is shifted", Qt::Key_Plus, kCtrl | kShift,
     gripperKey(GripperCommand::Close)},
    {"Ctrl+Minus", Qt::Key_Minus, kCtrl, gripperKey(GripperCommand::Open)},
    {"Ctrl+Shift+Right", Qt::Key_Right, kCtrl | kShift, pulseKey(ColumnAxis, kLimit, true)},
    {"Ctrl+Shift+PageDown", Qt::Key_PageDown, kCtrl | kShift,
     pulseKey(ArmVerticalAxis, kLimit, true)},
    {"keypad 4", Qt::Key_4, kKeypad, jogKey(ColumnAxis, kHome, false)},
    {"keypad 6", Qt::Key_6, kKeypad, jogKey(ColumnAxis, kLimit, false)},
    {"keypad 8", Qt::Key_8, kKeypad, jogKey(ArmHorizontalAxis, kLimit, false)},
    {"keypad 2", Qt::Key_2, kKeypad, jogKey(ArmHorizontalAxis, kHome, false)},
    {"keypad 9", Qt::Key_9, kKeypad, jogKey(ArmVerticalAxis, kHome, false)},
    {"keypad 3", Qt::Key_3, kKeypad, jogKey(ArmVerticalAxis, kLimit, false)},
    {"keypad +", Qt::Key_Plus, kKeypad, gripperKey(GripperCommand::Close)},
    {"keypad -", Qt::Key_Minus, kKeypad, gripperKey(GripperCommand::Open)},
    {"keypad 6 with Num Lock off", Qt::Key_Right, kKeypad, jogKey(ColumnAxis, kLimit, false)},
    {"keypad 9 with Num Lock off", Qt::Key_PageUp, kKeypad, jogKey(ArmVerticalAxis, kHome, false)},
    {"keypad 6 with Ctrl", Qt::Key_6, kKeypad | kCtrl, jogKey(ColumnAxis, kLimit, false)},
    // Shift turns the keypad's digits into arrows under Num Lock.
    {"Shift+keypad 4", Qt::Key_Left, kKeypad | kShift, pulseKey(ColumnAxis, kHome, false)},
    {"Shift+keypad 3", Qt::Key_PageDown, kKeypad | kShift,
     pulseKey(ArmVerticalAxis, kLimit, false)},
    // The list's, the buttons' and the menus' keys stay theirs.
    {"Right", Qt::Key_Right, {}, std::nullopt},
    {"Shift+Down", Qt::Key_Down, kShift, std::nullopt},
    {"PageDown", Qt::Key_PageDown, {}, std::nullopt},
    {"4 on the main keys", Qt::Key_4, {}, std::nullopt},
    {"Ctrl+4 on the main keys", Qt::Key_4, kCtrl, std::nullopt},
    {"Alt+Right", Qt::Key_Right, Qt::AltModifier, std::nullopt},
    {"Ctrl+Alt+Right", Qt::Key_Right, kCtrl | Qt::AltModifier, std::nullopt},
    {"Meta+keypad 6", Qt::Key_6, kKeypad | Qt::MetaModifier, std::nullopt},
    {"Ctrl+Z", Qt::Key_Z, kCtrl, std::nullopt},
    {"keypad 5", Qt::Key_5, kKeypad, std::nullopt},
    {"keypad Enter", Qt::Key_Enter, kKeypad, std::nullopt},
};

// Looks up each row by key and modifiers alone and, where a key is found, compares only the fields
// its action uses.
TEST(TeachKeys, EachKeyAndWhatItDoes) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        const std::optional<TeachKey> found = teachKeyFor(c.key, c.modifiers);
        // Ends the test at the first row where one side is empty and the other is not, as the
        // lines below dereference both; the rows after it are then not tried.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        // Both sides are empty here, so the row has passed.
        if (!found)
            continue;
        EXPECT_EQ(found->action, c.expected->action);
        // A failed EXPECT does not stop the test, so this branch follows the action found, even
        // where it differs from the one expected.
        if (found->action == TeachKeyAction::Gripper) {
            EXPECT_EQ(found->gripper, c.expected->gripper);
        } else {
            EXPECT_EQ(found->axis, c.expected->axis);
            EXPECT_EQ(found->direction, c.expected->direction);
            EXPECT_EQ(found->withControl, c.expected->withControl);
        }
    }
}

} // namespace
