// The model dialog: filling from the application state, presets and settings
// sections, the motor-4 choice and storing with OK.
#include "dialogs/limited_line_edit.h"
#include "tests/dialogs/dialog_test_helpers.h"
#include "tests/dialogs/model_dialog_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

// What the dialog shows, in the order of its rows. An index of -1 means that the list has no
// selection. ArmV stands before ArmH here, whereas the limits have ArmH at axis 2 and ArmV at axis
// 3.
struct Fields {
    int model;  // cboRob index
    int motor4; // cboZusatz index
    QString description, saule, armV, armH, greifer;
    bool gripperRowEnabled;
};

Fields fieldsOf(const TfrmModell& d) {
    return {d.cboRob->currentIndex(), d.cboZusatz->currentIndex(), d.txtBeschreibung->text(),
            d.txtSaule->text(),       d.txtArmV->text(),           d.txtArmH->text(),
            d.txtGreifer->text(),     d.txtGreifer->isEnabled()};
}

// Compares member by member so that a failure names the field. The gripper's label is checked
// against the same flag as its input, since the two are enabled and disabled together.
void expectFields(const TfrmModell& d, const Fields& want) {
    const Fields got = fieldsOf(d);
    EXPECT_EQ(got.model, want.model);
    EXPECT_EQ(got.motor4, want.motor4);
    EXPECT_EQ(got.description, want.description);
    EXPECT_EQ(got.saule, want.saule);
    EXPECT_EQ(got.armV, want.armV);
    EXPECT_EQ(got.armH, want.armH);
    EXPECT_EQ(got.greifer, want.greifer);
    EXPECT_EQ(got.gripperRowEnabled, want.gripperRowEnabled);
    EXPECT_EQ(d.lblGreifer->isEnabled(), want.gripperRowEnabled);
}

} // namespace

// ---- FormCreate ------------------------------------------------------------

struct FormCreateCase {
    const char* robModel;
    const char* robType;
    // True for a model without a final digit, where filling stops with one error box before any
    // field is set.
    bool conversionError;
    Fields expected;
};

void PrintTo(const FormCreateCase& c, std::ostream* os) {
    *os << '"' << c.robModel << '"';
}

class FormCreateTest : public ModellDialogTest,
                       public ::testing::WithParamInterface<FormCreateCase> {};

// Everything must be prepared before dialog() is called in the check, since creating the dialog is
// the step under test.
TEST_P(FormCreateTest, FillsFieldsFromStateAndLimits) {
    const FormCreateCase& c = GetParam();
    useModel(QString::fromUtf8(c.robModel), QString::fromUtf8(c.robType));
    // The fixture's text equals the layout's own "Säulenroboter". A different one is needed to
    // tell a filled field from one that was never reached; the limits differ from the fixture's as
    // well.
    state.RobText = QStringLiteral("Mein Roboter");
    setLimits({241, 162, 153, 29});
    // FormCreate reads no settings file: a section of the model changes nothing.
    settings.writeString(QStringLiteral("Rob3"), QStringLiteral("RobText"), QStringLiteral("Ini"));

    expectFields(dialog(), c.expected);
    const auto shown = boxes.messages();
    ASSERT_EQ(shown.size(), c.conversionError ? 1u : 0u);
    if (c.conversionError) {
        EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    }
}

// The limits 241, 162, 153, 29 appear as Säule 241, ArmV 153, ArmH 162 and Greifer 29. For "Rob9"
// of type "Z" the fourth limit is not shown: the field reads 9999 and its row is disabled.
INSTANTIATE_TEST_SUITE_P(
    Models, FormCreateTest,
    ::testing::Values(
        FormCreateCase{"Rob3", "G", false, {2, 0, "Mein Roboter", "241", "153", "162", "29", true}},
        FormCreateCase{
            "Rob9", "Z", false, {8, 1, "Mein Roboter", "241", "153", "162", "9999", false}},
        // Digit 0 selects no model; the other steps run.
        FormCreateCase{
            "Rob0", "G", false, {-1, 0, "Mein Roboter", "241", "153", "162", "29", true}},
        // No final digit: the conversion error, and the layout's texts stay.
        FormCreateCase{"RobX", "Z", true, {-1, -1, "Säulenroboter", "0", "0", "0", "0", true}},
        FormCreateCase{"", "G", true, {-1, -1, "Säulenroboter", "0", "0", "0", "0", true}}),
    [](const auto& info) { return caseName(info.param.robModel); });

// ---- Presets and settings sections -----------------------------------------

struct PresetCase {
    const char* model;
    const char* startType; // the opposite motor 4, so the gripper row must change
    Fields expected;
    const char* storedType;
    // In axis order, so the second and third numbers are swapped against the fields: ArmV 80 and
    // ArmH 160 of "Rob2" are stored as {210, 160, 80, 9999}.
    std::array<int32_t, 4> storedLimits;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << '"' << c.model << '"';
}

class PresetTest : public ModellDialogTest, public ::testing::WithParamInterface<PresetCase> {};

// Follows a preset all the way: the choice fills the fields, and a click on OK has to store
// exactly those values in the state and the robot.
TEST_P(PresetTest, ChoosingTheModelFillsThePresetAndOkStoresIt) {
    const PresetCase& c = GetParam();
    useModel(QStringLiteral("Rob3"), QString::fromUtf8(c.startType));
    TfrmModell& d = dialog();
    d.show();

    // The list index is the model's digit minus one, so index 1 chooses "Rob2".
    userChooses(d.cboRob, c.expected.model);
    expectFields(d, c.expected);

    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(state.RobModel, QString::fromUtf8(c.model));
    // The extension is "RB" with the model's last digit, for example "RB2" for "Rob2".
    EXPECT_EQ(state.ScriptExt, QStringLiteral("RB") + QString::fromUtf8(c.model).right(1));
    EXPECT_EQ(state.RobType, QString::fromUtf8(c.storedType));
    EXPECT_EQ(state.RobText, c.expected.description);
    EXPECT_EQ(limits(), c.storedLimits);
}

// The first two cases switch motor 4 in opposite directions. Type "Z" brings 9999 into the gripper
// field, and OK stores that number as the limit of axis 4 although the row is disabled.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, PresetTest,
    ::testing::Values(PresetCase{"Rob2",
                                 "G",
                                 {1, 1, "Schweiß-Roboter", "210", "80", "160", "9999", false},
                                 "Z",
                                 {210, 160, 80, 9999}},
                      // Selecting "G - Greifer" from code keeps the preset's 28.
                      PresetCase{"Rob4",
                                 "Z",
                                 {3, 0, "Knickarm-Roboter", "240", "112", "160", "28", true},
                                 "G",
                                 {240, 160, 112, 28}},
                      // No preset and no section: nothing changes, OK stores what is shown.
                      PresetCase{"Rob5",
                                 "G",
                                 {4, 0, "Säulenroboter", "240", "150", "160", "28", true},
                                 "G",
                                 {240, 160, 150, 28}}));

struct SectionCase {
    // Both the model chosen in the list and the name of its section in the settings file.
    const char* name;
    std::vector<std::pair<QString, QString>> keys;
    Fields expected;
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class SectionTest : public ModellDialogTest, public ::testing::WithParamInterface<SectionCase> {};

// Writes the section first, because it is read at the moment the model is chosen. Values go into
// the fields unconverted, so even "abc" is shown; a number is demanded only by OK.
TEST_P(SectionTest, ASectionWithAKeyIsReadAsText) {
    const SectionCase& c = GetParam();
    for (const auto& [key, value] : c.keys)
        settings.writeString(QString::fromUtf8(c.name), key, value);
    TfrmModell& d = dialog();
    // A marker that is neither the fixture's 28 nor the default 9999. If 77 is still there after
    // the choice, loading the section did not touch the gripper field.
    d.txtGreifer->setText(QStringLiteral("77"));

    userChooses(d.cboRob, c.expected.model);
    expectFields(d, c.expected);
}

// The gripper value is read only for a section with a gripper. "Rob8" has "g", which is not "G",
// so it counts as type "Z" and its Greifer=5 is ignored: 77 stays. "Rob7" has no RobType and thus
// a gripper, but no Greifer key, so the default 9999 replaces 77.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionTest,
    ::testing::Values(
        // Only "RobType=Z": defaults for the rest; the gripper field keeps its text.
        SectionCase{"Rob6", {{"RobType", "Z"}}, {5, 1, "XXX", "9999", "9999", "9999", "77", false}},
        // A section without RobType means a gripper.
        SectionCase{"Rob7",
                    {{"RobText", "Portal"}, {"Säule", "300"}, {"ArmH", "abc"}},
                    {6, 0, "Portal", "300", "9999", "abc", "9999", true}},
        // A section wins over the built-in preset, values taken as text.
        SectionCase{"Rob2",
                    {{"RobType", "G"},
                     {"RobText", "Eigener"},
                     {"Säule", "1"},
                     {"ArmH", "2"},
                     {"ArmV", "3"},
                     {"Greifer", "12345"}},
                    {1, 0, "Eigener", "1", "3", "2", "12345", true}},
        // RobType is compared exactly.
        SectionCase{"Rob8",
                    {{"RobType", "g"}, {"Greifer", "5"}},
                    {7, 1, "XXX", "9999", "9999", "9999", "77", false}}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(ModellDialogTest, SectionWithoutKeysDoesNotCountSoThePresetApplies) {
    // Only a hand-edited file holds a bare section header.
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Rob2]\r\n[Common]\r\nRobModel=Rob3\r\n");
    // Closing writes out the buffered bytes, so the section header is in the file before the
    // choice looks for it.
    file.close();

    TfrmModell& d = dialog();
    userChooses(d.cboRob, 1);
    EXPECT_EQ(d.txtBeschreibung->text(), QStringLiteral("Schweiß-Roboter"));
}

// ---- Motor 4 ---------------------------------------------------------------

TEST_F(ModellDialogTest, ChangingMotor4ResetsTheGripperFieldAndItsRow) {
    TfrmModell& d = dialog();
    d.show();
    // Makes sure the field starts from a real limit; otherwise the 9999 below would not prove a
    // reset.
    ASSERT_EQ(d.txtGreifer->text(), QStringLiteral("28"));

    // Keyboard choice in the list, as a user makes it.
    d.cboZusatz->setFocus();
    QTest::keyClick(d.cboZusatz, Qt::Key_Down);
    EXPECT_EQ(d.cboZusatz->currentIndex(), 1);
    EXPECT_EQ(d.txtGreifer->text(), QStringLiteral("9999"));
    EXPECT_FALSE(d.txtGreifer->isEnabled());
    EXPECT_FALSE(d.lblGreifer->isEnabled());

    // Going back to the gripper enables the row again but does not bring back 28. A change by the
    // user writes 9999 in both directions, and only the enabling depends on the entry.
    QTest::keyClick(d.cboZusatz, Qt::Key_Up);
    EXPECT_EQ(d.txtGreifer->text(), QStringLiteral("9999"));
    EXPECT_TRUE(d.txtGreifer->isEnabled());
    EXPECT_TRUE(d.lblGreifer->isEnabled());
}

// Both handlers would leave a trace if they ran: the section of "Rob5" would put "Ini" into the
// description, and the motor-4 change would turn 28 into 9999.
TEST_F(ModellDialogTest, SelectionsFromCodeRunNoClickHandler) {
    settings.writeString(QStringLiteral("Rob5"), QStringLiteral("RobText"), QStringLiteral("Ini"));
    TfrmModell& d = dialog();
    d.cboRob->setCurrentIndex(4);
    d.cboZusatz->setCurrentIndex(1);
    EXPECT_EQ(d.txtBeschreibung->text(), QStringLiteral("Säulenroboter"));
    EXPECT_EQ(d.txtGreifer->text(), QStringLiteral("28"));
}

// The list and the field are given by object name, so one test body can serve both lists through
// findChild.
struct RechooseCase {
    const char* what;
    const char* model;
    const char* robType;
    const char* list;
    const char* field;
    const char* edited;
    int axis; // whose limit OK stores from the field
};

void PrintTo(const RechooseCase& c, std::ostream* os) {
    *os << c.what;
}

class RechooseTest : public ModellDialogTest, public ::testing::WithParamInterface<RechooseCase> {};

// Picking the entry a list already shows is no change: the edits stay.
TEST_P(RechooseTest, TakingTheShownEntryAgainChangesNothing) {
    const RechooseCase& c = GetParam();
    useModel(QString::fromUtf8(c.model), QString::fromUtf8(c.robType));
    TfrmModell& d = dialog();
    d.show();
    auto* field = d.findChild<QLineEdit*>(QString::fromUtf8(c.field));
    userTypes(field, QString::fromUtf8(c.edited));
    auto* list = d.findChild<QComboBox*>(QString::fromUtf8(c.list));
    // Read before the pick, so that the drop-down is opened and the current entry is taken once
    // more.
    const int shown = list->currentIndex();
    userPicksFromDropDown(list, shown);
    EXPECT_EQ(list->currentIndex(), shown);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.edited));
    QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    // Pressing OK shows that the kept edit is also what gets stored, for example "55" as the limit
    // of axis 1.
    EXPECT_EQ(robot.AxisLimit(c.axis), QString::fromUtf8(c.edited).toInt());
    EXPECT_EQ(state.RobModel, QString::fromUtf8(c.model));
    EXPECT_EQ(state.RobType, QString::fromUtf8(c.robType));
}

// In the first case a reload of the "Rob2" preset would replace 55 by 210. In the second a motor-4
// reset would replace 28 by 9999.
INSTANTIATE_TEST_SUITE_P(
    Lists, RechooseTest,
    ::testing::Values(RechooseCase{"model", "Rob2", "Z", "cboRob", "txtSaule", "55", 1},
                      RechooseCase{"motor4", "Rob3", "G", "cboZusatz", "txtGreifer", "28", 4}),
    [](const auto& info) { return std::string(info.param.what); });

// Counterpart to the test above: index 3 is "Rob4", a real change, so its preset must arrive
// through the same drop-down path.
TEST_F(ModellDialogTest, TakingAnotherEntryFromTheDropDownLoadsItsPreset) {
    TfrmModell& d = dialog();
    d.show();
    userPicksFromDropDown(d.findChild<QComboBox*>("cboRob"), 3);
    EXPECT_EQ(d.findChild<QLineEdit*>("txtBeschreibung")->text(),
              QStringLiteral("Knickarm-Roboter"));
    EXPECT_EQ(d.findChild<QLineEdit*>("txtArmV")->text(), QStringLiteral("112"));
}

TEST_F(ModellDialogTest, LabelsInTheWorkspaceBoxShowTheBoxThroughTheirBackground) {
    TfrmModell& d = dialog();
    d.show();
    auto* box = d.findChild<QWidget*>("GroupBox1");
    // Renders the group box with its children into an image whose origin is the box's top left
    // corner, so a label's geometry within the box can be used directly as pixel coordinates.
    const QImage image = box->grab().toImage();
    const QList<QLabel*> labels = box->findChildren<QLabel*>();
    // Stops the loop from passing on an empty list; the count has to follow when labels are added
    // to the box.
    ASSERT_EQ(labels.size(), 12);
    for (QLabel* label : labels) {
        // The label's top row holds no text; just left of it lies the box.
        const QPoint inside = label->geometry().topLeft() + QPoint(1, 1);
        // Both points lie in the same pixel row. For a label at (20, 30) they are (21, 31) inside
        // and (18, 31) beside it, and a label with a background of its own would differ between
        // them.
        const QPoint beside = label->geometry().topLeft() + QPoint(-2, 1);
        EXPECT_EQ(image.pixelColor(inside), image.pixelColor(beside))
            << label->objectName().toStdString();
    }
}
