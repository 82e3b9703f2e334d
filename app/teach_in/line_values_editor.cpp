/*
 * Turns four field texts into checked axis values for the line dialog, and supplies the names,
 * ranges and hints its rows show. The row texts and the judgement of a press take their upper
 * bounds from the same helper, so what a row announces is what is accepted. A press that passes
 * every check stores values and button together; a refused one leaves both as they were.
 */
#include "app/teach_in/line_values_editor.h"

#include "app/teach_in/driving_directions.h"
#include "robot/robot_axes.h"
#include "state/dialog_service.h"
#include "textio/str_to_int.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

// The rows, in the order of a script line's fields.
constexpr std::array<const char*, AxisCount> kNames{
    QT_TRANSLATE_NOOP("LineValuesEditor", "Säule"),
    QT_TRANSLATE_NOOP("LineValuesEditor", "Arm horizontal"),
    QT_TRANSLATE_NOOP("LineValuesEditor", "Arm vertikal"),
    QT_TRANSLATE_NOOP("LineValuesEditor", "Greifer")};
constexpr size_t kGripperField = axisIndex(GripperAxis);

// The largest value an axis takes: its limit, and at least home.
int32_t highest(int32_t limit) {
    // A negative limit counts as 0, so home is accepted on every jogged axis.
    return std::max(limit, 0);
}

QString fieldName(size_t field) {
    return QCoreApplication::translate("LineValuesEditor", kNames[field]);
}

} // namespace

QString axisName(int axis) {
    if (axis < ColumnAxis || axis > AxisCount)
        return {};
    return fieldName(axisIndex(axis));
}

LineValuesEditor::LineValuesEditor(DialogService& dialogs, Setup setup)
    : dialogs_(dialogs), setup_(std::move(setup)) {}

std::array<LineValueField, AxisCount> LineValuesEditor::fields() const {
    std::array<LineValueField, AxisCount> fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].name = fieldName(i);
        fields[i].text = setup_.texts[i];
    }
    for (size_t i = 0; i < setup_.limits.size(); ++i) {
        const int32_t top = highest(setup_.limits[i]);
        fields[i].range = tr("0 - %1 Impulse").arg(top);
        fields[i].hint = tr("0 bis %1 Impulse, oder 999: die Achse bleibt, wo sie ist").arg(top);
    }
    // The gripper row has no limit to show, and its hint stays unset.
    fields[kGripperField].range = setup_.gripper ? tr("1 = zu, 0 = auf") : tr("1 = an, 0 = aus");
    return fields;
}

LineDialogAnswer LineValuesEditor::press(LineDialogButton button, const LineValueTexts& texts) {
    if (button == LineDialogButton::Cancel) {
        chosen_ = button;
        return {true};
    }
    if (button == LineDialogButton::Ok && !setup_.replaceOffered)
        return {};
    // Collected locally, so that a bad third field does not leave two new numbers in values_.
    Values values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<int32_t> value = tryStrToInt(texts[i]);
        const bool gripper = i == kGripperField;
        const int32_t top = gripper ? GripperClose : highest(setup_.limits[i]);
        // An axis's 999 is a script line's "leave this axis", allowed as it stands.
        const bool leftAlone = !gripper && value == NoMove;
        // With a limit of 210, 210 and 999 pass while 211 and -1 are refused; in the gripper row
        // 999 is refused too. The test for a missing number comes first because the others
        // dereference it.
        if (!value || ((*value < 0 || *value > top) && !leftAlone)) {
            showErrorBox(
                dialogs_,
                gripper ? tr("Fehlerhafter Wert für %1: erlaubt sind 0 und 1").arg(fieldName(i))
                        : tr("Fehlerhafter Wert für %1: erlaubt sind 0 bis %2")
                              .arg(fieldName(i))
                              .arg(top));
            return {false, static_cast<int>(i)};
        }
        values[i] = *value;
    }
    values_ = values;
    chosen_ = button;
    return {true};
}
