// What a screen reader is told of the main window's drawn controls, in the
// program's language: the interface lamp's state, whether a motor runs, and
// the teaching keys that do what a jog symbol or a gripper label does, named
// from the one table of those keys (app/teaching_input/teach_keys.h).
#pragma once

#include "app/teach_in/driving_directions.h"

#include <QString>

// The lamp: grey until the interface is switched on, then lime while it
// answers and red when it does not.
enum class LampState { Off, Answers, NoAnswer };
QString lampName(LampState state);

// A part of the robot picture, by its axis, and whether its motor runs.
QString motorName(int axis, bool runs);

// The keys that jog `axis` towards `direction`, and with Shift step it by
// one pulse ("Strg+Rechts, Ziffernblock 6 ..."); empty for an axis no key jogs.
QString jogKeysText(int axis, AxisDirection direction);
// The keys that give the gripper `command`.
QString gripperKeysText(GripperCommand command);
