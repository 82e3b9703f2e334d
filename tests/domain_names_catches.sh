#!/usr/bin/env bash
# The check of the domain's names fails on every kind of bare number and
# written-out settings name it is there for: a copy of the tree passes, each
# fault, planted alone in a fresh copy, fails it with a line naming the
# fault, and what it must leave alone (a comment, a text a user sees, the
# axes' own header) passes.
set -u
source=$1
copied=(contract platform robot sim serial_interface textio state ui dialogs app user_install)
check=("$source/tests/domain_names.sh")
. "$source/tests/planted_faults.sh"

untouched_copy_passes
# description | file to append to | line appended | what the check must say
appended_faults_fail <<'CASES'
the gripper's value as GripperAxis - 1|app/teach_in/driving.cpp|    SetGripper(values[GripperAxis - 1]);|an axis counted off by hand
an index by an axis counted off by hand|app/teach_in/model_choice.cpp|    return fields.limits[static_cast<size_t>(axis - 1)];|an axis counted off by hand
a limit by a bare axis number|app/teach_in/session_settings.cpp|    robot_->AxisLimit(1) = ini.readInteger(model, Saule, 240);|an axis as a bare number
a position by a bare axis number|robot/robot_axes.cpp|    OnPosition(*this, AxisPos(1), AxisPos(2), AxisPos(3), AxisPos(4));|an axis as a bare number
the gripper's value by a bare index|app/robot_view/script_path.cpp|        point.targets[3] = values[3];|a value of an axis by a bare index
a motor's colour by a bare index|app/main_window_view.cpp|    ui_.shpZusatz->setBrushColor(motorColour(report.motorRuns[3]));|a value of an axis by a bare index
a loop over the axes to 4|robot/robot_axes.cpp|    for (int n = 1; n <= 4; ++n)|a loop over the axes to a bare count
a loop over the jogged axes to 3|app/robot_view/script_path.cpp|        for (size_t axis = 0; axis < 3; ++axis) {|a loop over the axes to a bare count
the jogged axes counted as 3|app/teach_in/line_values_editor.h|        std::array<int32_t, 3> limits{};|values per axis counted by a bare number
a mode as a number|app/teach_in/session_mode.cpp|    SetMode(static_cast<OperatingMode>(3));|a mode as a bare number
a tag as a number|app/main_window.cpp|    if (tagOf(step) == 2)|a tag as a bare number
a section named at the call|app/teach_in/session_settings.cpp|    ini.writeInteger(QStringLiteral("Fenster"), Left, 1);|a name of the settings file written at the call
a key named at the call|app/teach_in/view_window_place.cpp|    ini.readInteger(ViewWindow, QStringLiteral("Breite"), 0);|a name of the settings file written at the call
the language's section outside the settings' names|state/language_setting.cpp|const QString kSection = QStringLiteral("Sprache");|a name of the settings file written out
the language's value outside the settings' names|state/language_setting.cpp|    return code == "en";|a name of the settings file written out
CASES

# description | file to append to | line appended: none of these is a fault
appended_lines_pass <<'CLEAN'
an index in a comment|app/robot_view/script_path.cpp|// The gripper's value is values[3], axis 4's.
an index in the axes' own header|contract/axes.h|inline constexpr int FirstIndex = GripperAxis - 1;
a settings name in a text a user sees|app/teach_in/session_settings.cpp|    const QString title = tr("Sprache");
a settings name in the settings' names|state/settings_names.h|inline const QString Other = QStringLiteral("Code");
CLEAN

[ "$failed" -eq 0 ] && echo "the check of the domain's names catches every planted fault"
exit "$failed"
