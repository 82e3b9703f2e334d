// The application state: the teach-in session holds it; what the model and
// interface dialogs show of it and store in it is the session's choice.
#pragma once

#include "contract/axes.h"
#include "state/operating_mode.h"
#include "state/settings_names.h"

#include <QString>
#include <array>
#include <cstdint>

struct AppState {
    QString RobModel;      // "Rob1" ... "Rob9"
    QString RobType;       // "G" gripper on axis 4, "Z" auxiliary motor on motor 4
    QString RobText;       // model description shown in the title line
    QString ScriptExt;     // "RB" + the model digit
    QString InterfaceName; // e.g. "ROBO first USB"
    QString InterfacePort; // "USB", "COM1" ... "COM4"
    int32_t InterfaceTyp = 0;
    int32_t InterfaceNr = 0;
    QString ProgramDir; // with trailing separator
    QString ScriptName; // file name without folder; empty for a new script
    QString ScriptPath; // full path; empty for a new script
    bool ScriptModified = false;
    OperatingMode Mode = OperatingMode::Creating;
    // The last parsed script line: three axis targets and the gripper value.
    AxisValues LineValues{};
};

// Exactly settings::GripperKind is a gripper on axis 4; anything else is an
// auxiliary motor.
inline bool hasGripper(const AppState& state) {
    return state.RobType == settings::GripperKind;
}

// "RB" followed by the last character of the model name.
QString scriptExtFor(const QString& robModel);
