// The main window's operating mode, which decides what the user can touch.
// AppState.Mode stores it; the values are those the mode display counts.
#pragma once

#include <cstdint>

enum class OperatingMode : uint8_t {
    Creating = 0, // the main window is being made
    SwitchOn = 1, // "EINschalten": the interface is off
    Home = 2,     // "Home anfahren": on, the positions not yet known
    TeachIn = 3,  // at home: jog, record, edit, run and step
    Run = 4,      // a motion command is under way; HALT ends it
};
