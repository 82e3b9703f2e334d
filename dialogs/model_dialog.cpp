/*
 * Edits a robot model's data: model, kind of motor 4, description and one limit per axis. The
 * ModelDialogForm holds the state, and the widgets are a copy of it. Handlers read the whole
 * dialog with shown(), hand it to the form and, except when cancelling, write the form's answer
 * back with showFields(). The limit fields carry their axis as a tag, and both directions use that
 * tag to find the matching entry.
 */
#include "dialogs/model_dialog.h"

#include "dialogs/limited_line_edit.h"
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

// Binds only the user's typing. A description of 45 characters set by the program is shown whole
// and leaves room for 45; once the user has cut it to 42, the room is 42, and it never falls below
// 40.
constexpr int DescriptionTypingLimit = 40;
// Counts characters and does not check for digits; what the text means is left to the form.
constexpr int LimitTypingLimit = 3;

// What differs between the rows of the workspace box. The captions are untranslated source texts,
// marked with QT_TR_NOOP where the rows are listed.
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
    const QFont rowFont = arialFont(13);
    constexpr int height = 24;
    // The lookup goes through TfrmModell::tr because the captions were marked inside that class;
    // another context would not find their translations.
    QLabel* name = addLabelSizedToText(box, row.nameId, TfrmModell::tr(row.caption), {16, row.top},
                                       height, rowFont);
    QLabel* zero = addLabelSizedToText(box, row.zeroId, QStringLiteral("0 - "), {128, row.top},
                                       height, rowFont);
    auto* edit = placed(new LimitedLineEdit(LimitTypingLimit, box), row.editId,
                        {QRect(160, row.top, 33, height), rowFont});
    // Without the tag, shown() and showFields() could not tell which axis the field belongs to.
    setTag(edit, row.axis);
    // The row's name names the field to a screen reader.
    name->setBuddy(edit);
    QLabel* unit = addLabelSizedToText(box, row.unitId, TfrmModell::tr(row.unitCaption),
                                       {208, row.top}, height, box->font());
    return {name, zero, edit, unit};
}

} // namespace

TfrmModell::TfrmModell(ModelDialogForm& form, DialogService& dialogs, QWidget* parent)
    : FixedLayoutDialog(tr("Armilo : Modelle"), QSize(418, 343), parent), form_(form),
      dialogs_(dialogs) {
    buildLayout();
    // Done before FormCreate so that the widgets match the form even if form_.FormCreate() throws
    // and the refresh after it is skipped.
    showFields();
    connectHandlers();
    guarded(dialogs_, [this] { FormCreate(); });
}

void TfrmModell::buildLayout() {
    lblTitel = addTitle(this, tr("Modelldaten"), QRect(20, 16, 373, 33));
    cboRob = addDropDownList(this, "cboRob", form_.models(), QRect(24, 72, 57, 22));
    cboZusatz = addDropDownList(this, "cboZusatz", form_.motor4Kinds(), QRect(88, 72, 80, 22));
    txtBeschreibung = placed(new LimitedLineEdit(DescriptionTypingLimit, this), "txtBeschreibung",
                             QRect(176, 72, 217, 22));
    // No label says what these are; a screen reader does. A drop-down is
    // named by the entry it shows (Qt's rule on Linux), and described.
    cboRob->setAccessibleDescription(tr("Modell"));
    cboZusatz->setAccessibleDescription(tr("Motor 4: Greifer oder Zusatz"));
    txtBeschreibung->setAccessibleName(tr("Beschreibung"));

    GroupBox1 =
        placed(new QGroupBox(tr("Arbeitsraum"), this), "GroupBox1", QRect(24, 104, 369, 155));
    // The tuple is unpacked by position: name, "0 - ", limit field, unit. Three of the four are
    // QLabel pointers, so the compiler would not notice if they were swapped.
    std::tie(Label1, Label5, txtSaule, Label9) =
        addLimitRow(GroupBox1, {24, ColumnAxis, "Label1", QT_TR_NOOP("Säule"), "Label5", "txtSaule",
                                "Label9", QT_TR_NOOP("Impulse nach rechts")});
    std::tie(Label2, Label6, txtArmV, Label10) =
        addLimitRow(GroupBox1, {53, ArmVerticalAxis, "Label2", QT_TR_NOOP("Arm vertikal"), "Label6",
                                "txtArmV", "Label10", QT_TR_NOOP("Impulse nach vorn")});
    std::tie(Label3, Label7, txtArmH, Label11) =
        addLimitRow(GroupBox1, {83, ArmHorizontalAxis, "Label3", QT_TR_NOOP("Arm horizontal"),
                                "Label7", "txtArmH", "Label11", QT_TR_NOOP("Impulse nach unten")});
    std::tie(lblGreifer, Label8, txtGreifer, Label12) =
        addLimitRow(GroupBox1, {112, GripperAxis, "lblGreifer", QT_TR_NOOP("Greifer"), "Label8",
                                "txtGreifer", "Label12", QT_TR_NOOP("Impulse zum Schließen")});
    // The order here does not matter to the form, since the tag and not the place in this list
    // selects the axis. A field left out would be neither read nor filled.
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
    // A model name without a final digit leaves the fields as they are.
    form_.FormCreate();
    showFields();
}

// Passes the whole dialog, not just the new choice, so that the form also gets texts typed so far.
// showFields() then replaces every field with the form's answer, and typing the form did not keep
// is gone.
void TfrmModell::cboRobClick() {
    form_.cboRobClick(shown());
    showFields();
}

void TfrmModell::cboZusatzClick() {
    form_.cboZusatzClick(shown());
    showFields();
}

// The form decides whether the dialog may close. The refresh comes before that decision is acted
// on, so when the dialog stays open the user sees the values as the form now holds them.
void TfrmModell::cmdOKClick() {
    const bool close = form_.cmdOKClick(shown());
    showFields();
    if (close)
        accept();
}

// Names the base class's reject() because the override below leads back here and would otherwise
// recurse. If the form throws, the dialog stays open.
void TfrmModell::cmdEndeClick() {
    form_.cmdEndeClick(shown());
    QDialog::reject();
}

// The close button arrives here straight from Qt, not through connectGuarded, so the guard is set
// here.
void TfrmModell::reject() {
    guarded(dialogs_, [this] { cmdEndeClick(); });
}

// Limits are returned as plain text, unchecked, with each one stored under its field's axis.
ModelDialogFields TfrmModell::shown() const {
    ModelDialogFields fields;
    fields.model = cboRob->currentIndex();
    fields.motor4 = cboZusatz->currentIndex();
    fields.description = txtBeschreibung->text();
    for (LimitedLineEdit* field : limitFields_)
        fields.limits[axisIndex(tagOf(field))] = field->text();
    // The enabled state goes back with the values, so the form learns whether the gripper's limit
    // could be edited.
    fields.gripperRowEnabled = txtGreifer->isEnabled();
    return fields;
}

// Writes every field without running the click handlers, which answer only to the user's choices;
// otherwise a refresh could start another one.
void TfrmModell::showFields() {
    const ModelDialogFields fields = form_.fields();
    selectFromCode(cboRob, fields.model);
    selectFromCode(cboZusatz, fields.motor4);
    txtBeschreibung->setText(fields.description);
    for (LimitedLineEdit* field : limitFields_)
        field->setText(fields.limits[axisIndex(tagOf(field))]);
    // Only the gripper's name and limit field follow the flag; its "0 - " and unit labels keep
    // their look.
    lblGreifer->setEnabled(fields.gripperRowEnabled);
    txtGreifer->setEnabled(fields.gripperRowEnabled);
}
