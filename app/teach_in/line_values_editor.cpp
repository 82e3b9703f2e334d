#include "app/teach_in/line_values_editor.h"

#include "app/teach_in/control_tags.h"
#include "state/dialog_service.h"
#include "textio/str_to_int.h"

#include <algorithm>
#include <optional>

namespace {

// The rows, in the order of a script line's fields.
const std::array<QString, AxisCount> kNames{
    QStringLiteral("Säule"), QStringLiteral("Arm horizontal"), QStringLiteral("Arm vertikal"),
    QStringLiteral("Greifer")};
constexpr size_t kGripperField = 3;

// The largest value an axis takes: its limit, and at least home.
int32_t highest(int32_t limit) {
    return std::max(limit, 0);
}

} // namespace

LineValuesEditor::LineValuesEditor(DialogService& dialogs, Setup setup)
    : dialogs_(dialogs), setup_(std::move(setup)) {}

std::array<LineValueField, AxisCount> LineValuesEditor::fields() const {
    std::array<LineValueField, AxisCount> fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].name = kNames[i];
        fields[i].text = setup_.texts[i];
    }
    for (size_t axis = 0; axis < setup_.limits.size(); ++axis)
        fields[axis].range = QStringLiteral("0 - %1 Impulse").arg(highest(setup_.limits[axis]));
    fields[kGripperField].range =
        setup_.gripper ? QStringLiteral("1 = zu, 0 = auf") : QStringLiteral("1 = an, 0 = aus");
    return fields;
}

LineDialogAnswer LineValuesEditor::press(LineDialogButton button, const LineValueTexts& texts) {
    if (button == LineDialogButton::Cancel) {
        chosen_ = button;
        return {true};
    }
    if (button == LineDialogButton::Ok && !setup_.replaceOffered)
        return {};
    Values values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<int32_t> value = tryStrToInt(texts[i]);
        const bool gripper = i == kGripperField;
        const int32_t top = gripper ? GripperClose : highest(setup_.limits[i]);
        if (!value || *value < 0 || *value > top) {
            showErrorBox(dialogs_,
                         gripper ? QStringLiteral("Fehlerhafter Wert für %1: erlaubt sind 0 und 1")
                                       .arg(kNames[i])
                                 : QStringLiteral("Fehlerhafter Wert für %1: erlaubt sind 0 bis %2")
                                       .arg(kNames[i])
                                       .arg(top));
            return {false, static_cast<int>(i)};
        }
        values[i] = *value;
    }
    values_ = values;
    chosen_ = button;
    return {true};
}
