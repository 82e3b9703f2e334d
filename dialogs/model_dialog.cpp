/*
 * Edits the robot model, the kind of motor 4, the description and four axis limits. The
 * constructor builds the controls, connects them and then runs FormCreate, which reads the
 * application state and the robot's limits. Choosing a model only rewrites field texts, from a
 * settings section or a built-in preset; nothing reaches the state or the robot until OK. The
 * limit fields carry their axis number as a tag, which both filling and storing rely on, because
 * the order on screen differs from the order of the axes.
 */
#include "dialogs/model_dialog.h"

#include "dialogs/limited_line_edit.h"
#include "dialogs/model_presets.h"
#include "robot/robot_axes.h"
#include "state/app_state.h"
#include "state/dialog_service.h"
#include "state/settings_names.h"
#include "textio/ini_file.h"
#include "textio/str_to_int.h"
#include "ui/exception_guard.h"
#include "ui/fonts.h"
#include "ui/list_choice.h"
#include "ui/placed_controls.h"
#include "ui/tag.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <tuple>

namespace {

constexpr int DescriptionTypingLimit = 40;
constexpr int LimitTypingLimit = 3;

struct LimitRowLayout {
    int top;
    int axis; // the edit field's tag
    const char* nameId;
    const char* caption;
    const char* zeroId;
    const char* editId;
    const char* unitId;
    const char* unitCaption;
};

// One row of the workspace box: name, "0 - ", the limit field, the unit.
std::tuple<QLabel*, QLabel*, LimitedLineEdit*, QLabel*> addLimitRow(QWidget* box,
                                                                    const LimitRowLayout& row) {
    // Coordinates are relative to the box, so a row at 24 in the box at 104 appears at 128 in the
    // dialog.
    const QFont rowFont = arialFont(13);
    constexpr int height = 24;
    QLabel* name = addLabelSizedToText(box, row.nameId, TfrmModell::tr(row.caption), {16, row.top},
                                       height, rowFont);
    QLabel* zero = addLabelSizedToText(box, row.zeroId, QStringLiteral("0 - "), {128, row.top},
                                       height, rowFont);
    auto* edit = placed(new LimitedLineEdit(LimitTypingLimit, box), row.editId,
                        {QRect(160, row.top, 33, height), rowFont});
    // FormCreate and cmdOKClick read this tag back to find the axis, so a wrong number would show
    // and store another axis's limit.
    setTag(edit, row.axis);
    edit->setText(QStringLiteral("0"));
    // The captions were only marked for translation where the rows are listed; TfrmModell::tr
    // looks them up here in that class's context.
    QLabel* unit = addLabelSizedToText(box, row.unitId, TfrmModell::tr(row.unitCaption),
                                       {208, row.top}, height, box->font());
    return {name, zero, edit, unit};
}

QString limitText(int32_t limit) {
    return QString::number(limit);
}

} // namespace

TfrmModell::TfrmModell(AppState& state, TKelvRobot& robot, IniFile& settings,
                       DialogService& dialogs, QWidget* parent)
    : FixedLayoutDialog(tr("Armilo : Modelle"), QSize(418, 343), parent), state_(state),
      robot_(robot), settings_(settings), dialogs_(dialogs) {
    buildLayout();
    connectHandlers();
    // Must follow buildLayout, as it uses the lists and limitFields_. An exception is reported
    // through dialogs_ and the dialog still gets constructed.
    guarded(dialogs_, [this] { FormCreate(); });
}

void TfrmModell::buildLayout() {
    lblTitel = addTitle(this, tr("Modelldaten"), QRect(20, 16, 373, 33));
    QStringList models;
    // The entries run from Rob1 to Rob9 without gaps, so a model's position is its digit minus
    // one; FormCreate depends on that.
    for (int digit = 1; digit <= 9; ++digit)
        models << QStringLiteral("Rob%1").arg(digit);
    cboRob = addDropDownList(this, "cboRob", models, QRect(24, 72, 57, 22));
    cboZusatz = addDropDownList(this, "cboZusatz", {tr("G - Greifer"), tr("Z - Zusatz")},
                                QRect(88, 72, 80, 22));
    txtBeschreibung = placed(new LimitedLineEdit(DescriptionTypingLimit, this), "txtBeschreibung",
                             QRect(176, 72, 217, 22));
    txtBeschreibung->setText(QStringLiteral("Säulenroboter"));

    GroupBox1 =
        placed(new QGroupBox(tr("Arbeitsraum"), this), "GroupBox1", QRect(24, 104, 369, 155));
    // The tie order must match the returned tuple: name, "0 - ", field, unit. Three of the four
    // are plain labels, so the compiler would not notice a swap among them.
    std::tie(Label1, Label5, txtSaule, Label9) =
        addLimitRow(GroupBox1, {24, 1, "Label1", QT_TR_NOOP("Säule"), "Label5", "txtSaule",
                                "Label9", QT_TR_NOOP("Impulse nach rechts")});
    // Arm vertikal is the second row but axis 3, and Arm horizontal the third row but axis 2.
    std::tie(Label2, Label6, txtArmV, Label10) =
        addLimitRow(GroupBox1, {53, 3, "Label2", QT_TR_NOOP("Arm vertikal"), "Label6", "txtArmV",
                                "Label10", QT_TR_NOOP("Impulse nach vorn")});
    std::tie(Label3, Label7, txtArmH, Label11) =
        addLimitRow(GroupBox1, {83, 2, "Label3", QT_TR_NOOP("Arm horizontal"), "Label7", "txtArmH",
                                "Label11", QT_TR_NOOP("Impulse nach unten")});
    std::tie(lblGreifer, Label8, txtGreifer, Label12) =
        addLimitRow(GroupBox1, {112, 4, "lblGreifer", QT_TR_NOOP("Greifer"), "Label8", "txtGreifer",
                                "Label12", QT_TR_NOOP("Impulse zum Schließen")});
    // Can only be filled once all four rows exist, since the pointers are copied.
    limitFields_ = {txtSaule, txtArmV, txtArmH, txtGreifer};

    cmdOK = addButton(this, "cmdOK", QStringLiteral("OK"), QRect(208, 275, 89, 24));
    cmdEnde = addButton(this, "cmdEnde", tr("Abbrechen"), QRect(304, 275, 89, 24));

    setTabChain({cmdOK, cmdEnde, cboRob, cboZusatz, txtBeschreibung, txtSaule, txtArmV, txtArmH,
                 txtGreifer});
    setFirstFocus(cmdOK);
}

// Only the user's choices run the click handlers; selections made in code do not.
void TfrmModell::connectHandlers() {
    onUserChoice(cboRob, this, dialogs_, [this] { cboRobClick(); });
    onUserChoice(cboZusatz, this, dialogs_, [this] { cboZusatzClick(); });
    connectGuarded(cmdOK, &QPushButton::clicked, this, dialogs_, [this] { cmdOKClick(); });
    connectGuarded(cmdEnde, &QPushButton::clicked, this, dialogs_, [this] { cmdEndeClick(); });
}

void TfrmModell::FormCreate() {
    // A model name without a final digit stops here, leaving the layout's texts.
    const int32_t digit = StrToInt(state_.RobModel.right(1));
    // "Rob4" gives digit 4 and position 3; a name ending in 0 gives -1, no selection.
    selectFromCode(cboRob, digit >= 1 && digit <= cboRob->count() ? digit - 1 : -1);

    const bool gripper = hasGripper(state_);
    // Selecting in code does not run cboZusatzClick, which would reset the gripper field; the
    // row's text and enabled state are therefore set separately below.
    selectMotor4(gripper);
    txtBeschreibung->setText(state_.RobText);
    for (LimitedLineEdit* field : limitFields_) {
        if (field != txtGreifer)
            field->setText(limitText(robot_.AxisLimit(tagOf(field))));
    }
    // Axis 4 has a limit to show only with a gripper; an auxiliary motor gets the NoLimit text in
    // a disabled row.
    txtGreifer->setText(gripper ? limitText(robot_.AxisLimit(4)) : settings::NoLimit);
    setGripperRowEnabled(gripper);
}

void TfrmModell::cboRobClick() {
    LoadModelPreset(cboRob->currentText());
}

// A settings section with at least one key wins over the preset entirely: keys missing from it get
// the defaults in loadFromSection, not the preset's values. For Rob3 without a section there is no
// preset either, so the fields keep their texts.
void TfrmModell::LoadModelPreset(const QString& name) {
    if (settings_.sectionHasKeys(name)) {
        loadFromSection(name);
        return;
    }
    const ModelPreset* preset = findModelPreset(name);
    if (preset == nullptr)
        return;
    txtBeschreibung->setText(preset->description);
    txtSaule->setText(preset->saule);
    txtArmH->setText(preset->armH);
    txtArmV->setText(preset->armV);
    txtGreifer->setText(preset->greifer);
    selectMotor4(preset->gripper);
    setGripperRowEnabled(preset->gripper);
}

void TfrmModell::loadFromSection(const QString& section) {
    // A section without this key counts as having a gripper; any value other than GripperKind
    // means an auxiliary motor.
    const QString robType = settings_.readString(section, settings::RobType, GripperKind);
    txtBeschreibung->setText(
        settings_.readString(section, settings::RobText, QStringLiteral("XXX")));
    txtSaule->setText(settings_.readString(section, settings::Saule, settings::NoLimit));
    txtArmH->setText(settings_.readString(section, settings::ArmH, settings::NoLimit));
    txtArmV->setText(settings_.readString(section, settings::ArmV, settings::NoLimit));
    const bool gripper = robType == GripperKind;
    // An auxiliary motor's row keeps whatever its field held.
    if (gripper)
        txtGreifer->setText(settings_.readString(section, settings::Greifer, settings::NoLimit));
    selectMotor4(gripper);
    setGripperRowEnabled(gripper);
}

// Either choice discards the limit shown, so switching to the auxiliary motor and back does not
// restore it. Only position 1 disables the row.
void TfrmModell::cboZusatzClick() {
    txtGreifer->setText(settings::NoLimit);
    setGripperRowEnabled(cboZusatz->currentIndex() != 1);
}

void TfrmModell::cmdOKClick() {
    // With no model chosen (the stored name ended in 0 or in no digit, and the
    // user picked none) the model and its script extension stay as they were.
    if (cboRob->currentIndex() >= 0) {
        state_.RobModel = cboRob->currentText();
        // Derived from the model just stored, so the two must be set together.
        state_.ScriptExt = scriptExtFor(state_.RobModel);
    }
    // Only position 0 counts as a gripper.
    state_.RobType = cboZusatz->currentIndex() == 0 ? GripperKind : AuxiliaryKind;
    state_.RobText = txtBeschreibung->text();
    // All four fields must hold whole numbers, the gripper field even when its row is disabled.
    // The first that does not brings up the message and leaves the dialog open for correction.
    for (LimitedLineEdit* field : limitFields_) {
        const std::optional<int32_t> limit = tryStrToInt(field->text());
        if (!limit) {
            showErrorBox(dialogs_, tr("Fehlerhafte Werte für den Arbeitsraum"));
            return;
        }
        // AxisLimit is assigned through, so this changes the robot's own limit; the second field,
        // txtArmV, goes to axis 3.
        robot_.AxisLimit(tagOf(field)) = *limit;
    }
    accept();
}

void TfrmModell::cmdEndeClick() {
    reject();
}

// Fixes the meaning of the list positions, 0 for gripper and 1 for auxiliary motor, which
// cboZusatzClick and cmdOKClick also rely on.
void TfrmModell::selectMotor4(bool gripper) {
    selectFromCode(cboZusatz, gripper ? 0 : 1);
}

// Affects only the name and the field; the "0 - " and unit labels stay as they are.
void TfrmModell::setGripperRowEnabled(bool enabled) {
    lblGreifer->setEnabled(enabled);
    txtGreifer->setEnabled(enabled);
}
