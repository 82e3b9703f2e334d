// The model dialog's choice on the session, without a window: the fields
// filled from the application state, the presets and the settings sections,
// the motor-4 choice, what OK stores and where a field that is no number
// stops it.
#include "tests/teach_in/session_fixture.h"
#include "textio/errors.h"
#include "textio/ini_file.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Limits = std::array<QString, 4>;

// What the dialog shows, in its order: model entry, motor-4 entry,
// description, then Säule, ArmV, ArmH and Greifer top to bottom.
struct Shown {
    int model;
    int motor4;
    QString description, saule, armV, armH, greifer;
    bool gripperRowEnabled;
};

Shown shownBy(const ModelDialogFields& f) {
    return {f.model,     f.motor4,    f.description, f.limits[0],
            f.limits[2], f.limits[1], f.limits[3],   f.gripperRowEnabled};
}

void expectShown(const ModelDialogFields& fields, const Shown& want) {
    const Shown got = shownBy(fields);
    EXPECT_EQ(got.model, want.model);
    EXPECT_EQ(got.motor4, want.motor4);
    EXPECT_EQ(got.description, want.description);
    EXPECT_EQ(got.saule, want.saule);
    EXPECT_EQ(got.armV, want.armV);
    EXPECT_EQ(got.armH, want.armH);
    EXPECT_EQ(got.greifer, want.greifer);
    EXPECT_EQ(got.gripperRowEnabled, want.gripperRowEnabled);
}

// A test name from a model name ("" gives "empty").
std::string caseName(const char* model) {
    return *model ? std::string(model) : "empty";
}

class ModelChoiceTest : public SessionTest {
protected:
    // The session with model "Rob3", a gripper and the default limits; the
    // dialog is made, which runs FormCreate.
    TeachInSession& made(const QString& robModel = QStringLiteral("Rob3"),
                         const QString& robType = QStringLiteral("G")) {
        TeachInSession& s = opened(robModel, robType);
        s.modelChoice().FormCreate();
        return s;
    }

    TeachInSession& opened(const QString& robModel, const QString& robType) {
        TeachInSession& s = open();
        AppState& state = stateOf(s);
        state.RobModel = robModel;
        state.RobType = robType;
        state.ScriptExt = scriptExtFor(robModel);
        return s;
    }

    ModelDialogForm& form() { return session->modelChoice(); }

    // The user's acts, as the dialog hands them on.
    void userChoosesModel(int entry) { userChoosesModel(entry, form().fields()); }
    void userChoosesModel(int entry, ModelDialogFields fields) {
        fields.model = entry;
        form().cboRobClick(fields);
    }
    void userChoosesMotor4(int entry) {
        ModelDialogFields fields = form().fields();
        fields.motor4 = entry;
        form().cboZusatzClick(fields);
    }
    // The user types into the limit field of `axis`, or into the description.
    static constexpr int kDescription = 0;
    ModelDialogFields typed(ModelDialogFields fields, int axis, const QString& text) {
        (axis == kDescription ? fields.description : fields.limits[axisIndex(axis)]) = text;
        return fields;
    }

    Positions limits() { return robotOf(*session).limits(); }
    void setLimits(const Positions& values) {
        for (const int axis : AllAxes)
            robotOf(*session).AxisLimit(axis) = values[axisIndex(axis)];
    }
};

// ---- FormCreate ------------------------------------------------------------

struct FormCreateCase {
    const char* robModel;
    const char* robType;
    bool conversionError;
    Shown expected;
};

void PrintTo(const FormCreateCase& c, std::ostream* os) {
    *os << '"' << c.robModel << '"';
}

class FormCreateTest : public ModelChoiceTest,
                       public ::testing::WithParamInterface<FormCreateCase> {};

TEST_P(FormCreateTest, FillsTheFieldsFromTheStateAndTheLimits) {
    const FormCreateCase& c = GetParam();
    TeachInSession& s = opened(QString::fromUtf8(c.robModel), QString::fromUtf8(c.robType));
    stateOf(s).RobText = QStringLiteral("Mein Roboter");
    setLimits({241, 162, 153, 29});
    // FormCreate reads no settings file: a section of the model changes nothing.
    settingsOf(s).writeString(QStringLiteral("Rob3"), QStringLiteral("RobText"),
                              QStringLiteral("Ini"));

    if (c.conversionError)
        EXPECT_THROW(form().FormCreate(), ConversionError);
    else
        form().FormCreate();
    expectShown(form().fields(), c.expected);
}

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

TEST_F(ModelChoiceTest, TheListsHoldTheNineModelsAndTheTwoKindsOfMotorFour) {
    made();
    EXPECT_EQ(form().models(), (QStringList{"Rob1", "Rob2", "Rob3", "Rob4", "Rob5", "Rob6", "Rob7",
                                            "Rob8", "Rob9"}));
    EXPECT_EQ(form().motor4Kinds(), (QStringList{"G - Greifer", "Z - Zusatz"}));
}

// ---- Presets and settings sections -----------------------------------------

struct PresetCase {
    const char* model;
    const char* startType; // the opposite motor 4, so the gripper row must change
    Shown expected;
    const char* storedType;
    Positions storedLimits;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << '"' << c.model << '"';
}

class PresetTest : public ModelChoiceTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, ChoosingTheModelFillsThePresetAndOkStoresIt) {
    const PresetCase& c = GetParam();
    TeachInSession& s = made(QStringLiteral("Rob3"), QString::fromUtf8(c.startType));

    userChoosesModel(c.expected.model);
    expectShown(form().fields(), c.expected);

    EXPECT_TRUE(form().cmdOKClick(form().fields()));
    const AppState& state = stateOf(s);
    EXPECT_EQ(state.RobModel, QString::fromUtf8(c.model));
    EXPECT_EQ(state.ScriptExt, QStringLiteral("RB") + QString::fromUtf8(c.model).right(1));
    EXPECT_EQ(state.RobType, QString::fromUtf8(c.storedType));
    EXPECT_EQ(state.RobText, c.expected.description);
    EXPECT_EQ(limits(), c.storedLimits);
    EXPECT_TRUE(dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIn, PresetTest,
    ::testing::Values(PresetCase{"Rob2",
                                 "G",
                                 {1, 1, "Schweiß-Roboter", "210", "80", "160", "9999", false},
                                 "Z",
                                 {210, 160, 80, 9999}},
                      // Showing "G - Greifer" keeps the preset's 28.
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
    const char* name;
    std::vector<std::pair<QString, QString>> keys;
    Shown expected;
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class SectionTest : public ModelChoiceTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTest, ASectionWithAKeyIsReadAsText) {
    const SectionCase& c = GetParam();
    TeachInSession& s = made();
    for (const auto& [key, value] : c.keys)
        settingsOf(s).writeString(QString::fromUtf8(c.name), key, value);

    userChoosesModel(c.expected.model, typed(form().fields(), GripperAxis, QStringLiteral("77")));
    expectShown(form().fields(), c.expected);
}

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

TEST_F(ModelChoiceTest, ASectionWithoutKeysDoesNotCountSoThePresetApplies) {
    // Only a hand-edited file holds a bare section header.
    folder.writeIni("[Rob2]\r\n[Common]\r\nRobModel=Rob3\r\n");
    TeachInSession& s = open();
    s.modelChoice().FormCreate();
    userChoosesModel(1);
    EXPECT_EQ(form().fields().description, QStringLiteral("Schweiß-Roboter"));
}

// ---- Motor 4 ---------------------------------------------------------------

TEST_F(ModelChoiceTest, ChangingMotorFourResetsTheGripperFieldAndItsRow) {
    made();
    ASSERT_EQ(form().fields().limits[3], QStringLiteral("28"));

    userChoosesMotor4(Motor4Auxiliary);
    EXPECT_EQ(form().fields().motor4, Motor4Auxiliary);
    EXPECT_EQ(form().fields().limits[3], QStringLiteral("9999"));
    EXPECT_FALSE(form().fields().gripperRowEnabled);

    userChoosesMotor4(Motor4Gripper);
    EXPECT_EQ(form().fields().limits[3], QStringLiteral("9999"));
    EXPECT_TRUE(form().fields().gripperRowEnabled);
}

// ---- OK and Abbrechen ------------------------------------------------------

struct BadFieldCase {
    const char* name;
    int axis; // the field that holds no number
    // AxisLimit(1) to AxisLimit(4) afterwards: only the fields before the
    // bad one (Säule, ArmV, ArmH, Greifer) are stored.
    Positions limitsAfter;
};

void PrintTo(const BadFieldCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFieldTest : public ModelChoiceTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldTest, StopsAtTheBadFieldKeepingWhatCameBefore) {
    TeachInSession& s = made();
    userChoosesModel(6);
    userChoosesMotor4(Motor4Gripper);
    ModelDialogFields fields = form().fields();
    fields = typed(fields, kDescription, QStringLiteral("Neu"));
    fields = typed(fields, ColumnAxis, QStringLiteral("11"));
    fields = typed(fields, ArmVerticalAxis, QStringLiteral("33"));
    fields = typed(fields, ArmHorizontalAxis, QStringLiteral("22"));
    fields = typed(fields, GripperAxis, QStringLiteral("44"));
    fields = typed(fields, GetParam().axis, QStringLiteral("abc"));

    EXPECT_FALSE(form().cmdOKClick(fields));

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageBoxRequest box = dialogs.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("Fehler"));
    EXPECT_EQ(box.text, QStringLiteral("Fehlerhafte Werte für den Arbeitsraum"));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(limits(), GetParam().limitsAfter);
    // Model, motor 4 and description are stored already, and stay after "Abbrechen".
    form().cmdEndeClick(form().fields());
    const AppState& state = stateOf(s);
    EXPECT_EQ(state.RobModel, QStringLiteral("Rob7"));
    EXPECT_EQ(state.ScriptExt, QStringLiteral("RB7"));
    EXPECT_EQ(state.RobType, QStringLiteral("G"));
    EXPECT_EQ(state.RobText, QStringLiteral("Neu"));
    EXPECT_EQ(limits(), GetParam().limitsAfter);
    // The fields hold what the user typed, the bad one included.
    EXPECT_EQ(form().fields().limits, fields.limits);
}

INSTANTIATE_TEST_SUITE_P(
    ConversionOrder, BadFieldTest,
    ::testing::Values(BadFieldCase{"Saule", ColumnAxis, {240, 160, 150, 28}},
                      BadFieldCase{"ArmV", ArmVerticalAxis, {11, 160, 150, 28}},
                      BadFieldCase{"ArmH", ArmHorizontalAxis, {11, 160, 33, 28}},
                      BadFieldCase{"Greifer", GripperAxis, {11, 22, 33, 28}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelChoiceTest, OkStoresLimitsWithoutRangeCheck) {
    made();
    ModelDialogFields fields = form().fields();
    fields.limits = {QStringLiteral("-5"), QStringLiteral("$10"), QStringLiteral("0"),
                     QStringLiteral("123456")};
    EXPECT_TRUE(form().cmdOKClick(fields));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(limits(), (Positions{-5, 16, 0, 123456}));
}

struct NoModelCase {
    const char* robModel;
    const char* robType;     // the stored type, which FormCreate may not get to
    const char* typeAfterOk; // no motor-4 entry chosen gives "Z"
    Positions limitsAfterOk;
};

void PrintTo(const NoModelCase& c, std::ostream* os) {
    *os << '"' << c.robModel << '"';
}

class NoModelChosenTest : public ModelChoiceTest,
                          public ::testing::WithParamInterface<NoModelCase> {};

// Without a chosen entry the model and its script extension stay as they were.
TEST_P(NoModelChosenTest, OkKeepsModelAndScriptExtension) {
    const NoModelCase& c = GetParam();
    TeachInSession& s = opened(QString::fromUtf8(c.robModel), QString::fromUtf8(c.robType));
    const QString extBefore = stateOf(s).ScriptExt;
    try {
        form().FormCreate();
    } catch (const ConversionError&) {
        // The dialog's box; the fields keep the layout's texts.
    }
    ASSERT_EQ(form().fields().model, -1);

    EXPECT_TRUE(form().cmdOKClick(form().fields()));

    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(stateOf(s).RobModel, QString::fromUtf8(c.robModel));
    EXPECT_EQ(stateOf(s).ScriptExt, extBefore);
    EXPECT_FALSE(stateOf(s).ScriptExt.isEmpty());
    EXPECT_EQ(stateOf(s).RobType, QString::fromUtf8(c.typeAfterOk));
    EXPECT_EQ(limits(), c.limitsAfterOk);
}

INSTANTIATE_TEST_SUITE_P(NoEntry, NoModelChosenTest,
                         ::testing::Values(NoModelCase{"Rob0", "G", "G", {240, 160, 150, 28}},
                                           NoModelCase{"RobX", "G", "Z", {0, 0, 0, 0}},
                                           NoModelCase{"", "G", "Z", {0, 0, 0, 0}}),
                         [](const auto& info) { return caseName(info.param.robModel); });

TEST_F(ModelChoiceTest, AbbrechenStoresNothingButTheFieldsKeepTheEdits) {
    TeachInSession& s = made();
    const AppState before = stateOf(s);
    for (int showing = 0; showing < 2; ++showing) {
        userChoosesModel(1);
        form().cmdEndeClick(typed(form().fields(), ArmVerticalAxis, QStringLiteral("7")));
    }
    const ModelDialogFields fields = form().fields();
    EXPECT_EQ(fields.model, 1);
    EXPECT_EQ(fields.description, QStringLiteral("Schweiß-Roboter"));
    EXPECT_EQ(fields.limits[2], QStringLiteral("7"));
    EXPECT_EQ(stateOf(s).RobModel, before.RobModel);
    EXPECT_EQ(stateOf(s).RobText, before.RobText);
    EXPECT_EQ(stateOf(s).RobType, before.RobType);
    EXPECT_EQ(limits(), (Positions{240, 160, 150, 28}));
}

TEST_F(ModelChoiceTest, ProgramTextsLongerThanTheTypingLimitsAreReadBackWhole) {
    const QString longText(60, QLatin1Char('x'));
    TeachInSession& s = open();
    stateOf(s).RobText = longText;
    setLimits({123456, 160, 150, 28});
    s.modelChoice().FormCreate();
    EXPECT_EQ(form().fields().description, longText);
    EXPECT_EQ(form().fields().limits[0], QStringLiteral("123456"));
    EXPECT_TRUE(form().cmdOKClick(form().fields()));
    EXPECT_EQ(stateOf(s).RobText, longText);
    EXPECT_EQ(robotOf(s).AxisLimit(1), 123456);
}

// The model data the main window shows after the dialog, and the robot the
// window "Ansicht" draws, follow what OK stored.
TEST_F(ModelChoiceTest, TheModelDataShownAfterOkIsTheNewModel) {
    TeachInSession& s = made();
    userChoosesModel(3);
    ASSERT_TRUE(form().cmdOKClick(form().fields()));
    s.ShowModelData();
    EXPECT_EQ(view.title, QStringLiteral("Rob4 : Knickarm-Roboter"));
    EXPECT_TRUE(view.modelData.contains(QStringLiteral("ArmV : 112")));
    EXPECT_TRUE(view.modelData.contains(QStringLiteral("Greifer : 28")));
    EXPECT_EQ(robotView.limits, (AxisValues{240, 160, 112, 28}));
    EXPECT_TRUE(robotView.gripper);

    userChoosesModel(1);
    ASSERT_TRUE(form().cmdOKClick(form().fields()));
    s.ShowModelData();
    EXPECT_FALSE(robotView.gripper);
    EXPECT_FALSE(view.modelData.join('|').contains(QStringLiteral("Greifer")));
}

// The robot and the settings file are gone once the shutdown has ended: the
// choice then reads no section and stores nothing, and never touches them.
TEST_F(ModelChoiceTest, AfterTheShutdownNothingIsReadOrStored) {
    TeachInSession& s = made();
    settingsOf(s).writeString(QStringLiteral("Rob2"), QStringLiteral("RobText"),
                              QStringLiteral("Eigener"));
    s.ShutDown();
    ASSERT_TRUE(s.ended());
    const AppState before = stateOf(s);

    userChoosesModel(1);
    EXPECT_EQ(form().fields().description, QStringLiteral("Schweiß-Roboter"));
    EXPECT_TRUE(form().cmdOKClick(form().fields()));
    EXPECT_EQ(stateOf(s).RobModel, before.RobModel);
    EXPECT_EQ(stateOf(s).RobText, before.RobText);
}

} // namespace
