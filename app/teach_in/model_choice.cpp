/*
 * Fills the model dialog's fields from the robot, the settings file or a built-in preset, and
 * writes them back when the user confirms. The click handlers first take over the fields as shown,
 * then change some of them, so edits they do not touch survive. Limits stay texts until OK, which
 * is where they are parsed and reach the robot.
 */
#include "app/teach_in/model_choice.h"

#include "app/teach_in/driving.h"
#include "app/teach_in/model_presets.h"
#include "app/teach_in/session_settings.h"
#include "state/app_state.h"
#include "state/dialog_service.h"
#include "state/settings_names.h"
#include "textio/ini_file.h"
#include "textio/str_to_int.h"

#include <optional>

namespace {

constexpr int ModelCount = 9;

// The limit fields in the order OK stores them: top to bottom in the dialog.
constexpr std::array<int, AxisCount> StoringOrder{ColumnAxis, ArmVerticalAxis, ArmHorizontalAxis,
                                                  GripperAxis};

// Fields lie in axisIndex order, which differs from the order in which OK stores them.
QString& limitField(ModelDialogFields& fields, int axis) {
    return fields.limits[axisIndex(axis)];
}

// The dialog's fields before anything filled them: a model name without a
// final digit leaves them so.
ModelDialogFields layoutTexts() {
    ModelDialogFields fields;
    fields.description = QStringLiteral("Säulenroboter");
    fields.limits.fill(QStringLiteral("0"));
    return fields;
}

} // namespace

ModelChoice::ModelChoice(AppState& state, const SessionSettings& settings, Driving& driving,
                         DialogService& dialogs)
    : DialogChoice(layoutTexts()), state_(state), settings_(settings), driving_(driving),
      dialogs_(dialogs) {}

QStringList ModelChoice::models() const {
    QStringList models;
    for (int digit = 1; digit <= ModelCount; ++digit)
        models << QStringLiteral("Rob%1").arg(digit);
    return models;
}

QStringList ModelChoice::motor4Kinds() const {
    return {tr("G - Greifer"), tr("Z - Zusatz")};
}

void ModelChoice::FormCreate() {
    const TKelvRobot* robot = driving_.robot();
    if (robot == nullptr)
        return;
    // A model name without a final digit stops here, leaving the layout's texts.
    const int32_t digit = StrToInt(state_.RobModel.right(1));
    // The list counts from 0: "Rob4" selects entry 3, and a name ending in 0 gives -1, no
    // selection.
    fields_.model = digit >= 1 && digit <= ModelCount ? digit - 1 : -1;

    const bool gripper = hasGripper(state_);
    showMotor4(gripper);
    fields_.description = state_.RobText;
    for (const int axis : JoggedAxes)
        limitField(fields_, axis) = QString::number(robot->AxisLimit(axis));
    // An auxiliary motor shows the no-limit text instead of the robot's stored number.
    limitField(fields_, GripperAxis) =
        gripper ? QString::number(robot->AxisLimit(GripperAxis)) : settings::NoLimit;
    fields_.gripperRowEnabled = gripper;
}

std::optional<QString> ModelChoice::chosenModel() const {
    // The index comes back from the dialog, so it is checked before it is used on the list; entry
    // 3 gives "Rob4".
    if (fields_.model < 0 || fields_.model >= ModelCount)
        return std::nullopt;
    return models().at(fields_.model);
}

void ModelChoice::cboRobClick(const ModelDialogFields& shown) {
    fields_ = shown;
    if (const std::optional<QString> model = chosenModel())
        LoadModelPreset(*model);
}

void ModelChoice::LoadModelPreset(const QString& name) {
    // A section with at least one key wins outright: keys it lacks get the defaults in
    // loadFromSection, not the preset's values.
    if (const IniFile* ini = settings_.file(); ini != nullptr && ini->sectionHasKeys(name)) {
        loadFromSection(*ini, name);
        return;
    }
    const ModelPreset* preset = findModelPreset(name);
    if (preset == nullptr)
        return;
    fields_.description = preset->description;
    limitField(fields_, ColumnAxis) = preset->saule;
    limitField(fields_, ArmHorizontalAxis) = preset->armH;
    limitField(fields_, ArmVerticalAxis) = preset->armV;
    limitField(fields_, GripperAxis) = preset->greifer;
    showMotor4(preset->gripper);
    fields_.gripperRowEnabled = preset->gripper;
}

void ModelChoice::loadFromSection(const IniFile& ini, const QString& section) {
    // A section without a motor kind counts as a gripper model; a kind that is present but
    // different from the gripper's makes it an auxiliary motor.
    const QString robType = ini.readString(section, settings::RobType, settings::GripperKind);
    fields_.description = ini.readString(section, settings::RobText, QStringLiteral("XXX"));
    limitField(fields_, ColumnAxis) = ini.readString(section, settings::Saule, settings::NoLimit);
    limitField(fields_, ArmHorizontalAxis) =
        ini.readString(section, settings::ArmH, settings::NoLimit);
    limitField(fields_, ArmVerticalAxis) =
        ini.readString(section, settings::ArmV, settings::NoLimit);
    const bool gripper = robType == settings::GripperKind;
    // An auxiliary motor's row keeps whatever its field held.
    if (gripper)
        limitField(fields_, GripperAxis) =
            ini.readString(section, settings::Greifer, settings::NoLimit);
    showMotor4(gripper);
    fields_.gripperRowEnabled = gripper;
}

void ModelChoice::cboZusatzClick(const ModelDialogFields& shown) {
    fields_ = shown;
    // Reset on a change in either direction, so switching to the auxiliary motor and back does not
    // bring a typed gripper limit back.
    limitField(fields_, GripperAxis) = settings::NoLimit;
    fields_.gripperRowEnabled = fields_.motor4 != Motor4Auxiliary;
}

bool ModelChoice::cmdOKClick(const ModelDialogFields& shown) {
    fields_ = shown;
    TKelvRobot* robot = driving_.robot();
    // Without a robot there is nowhere to keep limits: the dialog may close, and nothing is
    // stored, not even the model name.
    if (robot == nullptr)
        return true;
    // With no model chosen (the stored name ended in 0 or in no digit, and the
    // user picked none) the model and its script extension stay as they were.
    if (const std::optional<QString> model = chosenModel()) {
        state_.RobModel = *model;
        state_.ScriptExt = scriptExtFor(state_.RobModel);
    }
    // Model, kind and description are stored before the limits are parsed, so a refused OK has
    // already changed them.
    state_.RobType =
        fields_.motor4 == Motor4Gripper ? settings::GripperKind : settings::AuxiliaryKind;
    state_.RobText = fields_.description;
    // The limits before a field that is no number keep their new values.
    for (const int axis : StoringOrder) {
        // If the horizontal arm's field holds "abc", the column and the vertical arm already have
        // their new limits, while the horizontal arm and the gripper keep their old ones.
        const std::optional<int32_t> limit = tryStrToInt(limitField(fields_, axis));
        if (!limit) {
            showErrorBox(dialogs_, tr("Fehlerhafte Werte für den Arbeitsraum"));
            return false;
        }
        robot->AxisLimit(axis) = *limit;
    }
    return true;
}

// Sets the kind alone; callers set gripperRowEnabled themselves.
void ModelChoice::showMotor4(bool gripper) {
    fields_.motor4 = gripper ? Motor4Gripper : Motor4Auxiliary;
}
