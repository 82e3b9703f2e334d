// The keys that teach from the keyboard in mode 3, and a key event as the
// teaching input sees it. While held, a jog key drives its axis as the mouse
// held on the jog symbol does; with Shift it moves the axis by one pulse
// per press; the gripper keys act as a click on "+" and "-".
//
//   Ctrl+Left / Ctrl+Right        column left / right       keypad 4 / 6
//   Ctrl+Up / Ctrl+Down           arm forward / back        keypad 8 / 2
//   Ctrl+Page Up / Page Down      arm up / down             keypad 9 / 3
//   Ctrl+Plus / Ctrl+Minus        gripper "+" / "-"         keypad + / -
//
// The keypad needs no Ctrl and works with Num Lock on or off (its digits
// then come as arrows). Keys with Alt or Meta are never teaching keys: those
// belong to the menus and buttons.
#pragma once

#include "app/teach_in/driving_directions.h"

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <optional>

// A key pressed or released, as the window hands it on.
struct KeyStroke {
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    // The same number for a key's press and its release, whatever the
    // modifiers made of the key in between (the keypad's 4 becomes Left with Shift).
    quint32 physicalKey = 0;
    // A press or release the key's auto-repeat made while it is held.
    bool autoRepeat = false;
};

enum class TeachKeyAction {
    Jog,     // drives while held
    Pulse,   // one pulse per press (with Shift)
    Gripper, // a click on "+" or "-"
};

struct TeachKey {
    TeachKeyAction action = TeachKeyAction::Jog;
    // For Jog and Pulse.
    int axis = ColumnAxis;
    AxisDirection direction = AxisDirection::TowardsHome;
    GripperCommand gripper = GripperCommand::Open; // for Gripper
    // A Ctrl jog ends when Ctrl is let go, too: the keys that made it are no
    // longer all held.
    bool withControl = false;
};

// The teaching key that `key` with `modifiers` is, if any.
std::optional<TeachKey> teachKeyFor(int key, Qt::KeyboardModifiers modifiers);

// The keys that jog `axis` towards `direction`, as the window names them:
// Ctrl with `arrow`, or the keypad's `keypad` (with Num Lock on; off, it
// comes as the arrow). None for an axis no key jogs.
struct JogKeys {
    int arrow = 0;  // Qt::Key
    int keypad = 0; // Qt::Key
};
std::optional<JogKeys> jogKeysFor(int axis, AxisDirection direction);
// The key, with Ctrl or on the keypad, that gives `command`.
int gripperKeyFor(GripperCommand command);
