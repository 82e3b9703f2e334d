// The model dialog's OK: the fields stored in the application state and the
// robot's limits, and what a field that is not a number stops.
#include "dialogs/limited_line_edit.h"
#include "tests/dialogs/dialog_test_helpers.h"
#include "tests/dialogs/model_dialog_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

struct BadFieldCase {
    // Points to the one input that gets the text "abc"; the test applies it to the dialog with
    // d.*field.
    LimitedLineEdit* TfrmModell::*field;
    // AxisLimit(1) to AxisLimit(4) afterwards: only the fields before the
    // bad one (Säule, ArmV, ArmH, Greifer) are stored.
    std::array<int32_t, 4> limitsAfter;
};

// Names are taken by position, so this list must keep the order and the length of the Values list
// below. Test names allow only ASCII letters, digits and underscores, hence "Saule" without its
// umlaut.
std::string badFieldName(const ::testing::TestParamInfo<BadFieldCase>& info) {
    static const char* const names[] = {"Saule", "ArmV", "ArmH", "Greifer"};
    return names[info.index];
}
// Without a printer of its own, GoogleTest would show the raw bytes of the member pointer and the
// limits as the parameter.
void PrintTo(const BadFieldCase&, std::ostream*) {}

class BadFieldTest : public ModellDialogTest, public ::testing::WithParamInterface<BadFieldCase> {};

// Types valid values everywhere, spoils one field, presses OK and then cancels. OK converts in the
// order Säule, ArmV, ArmH, Greifer and stores each number at once, so the failure leaves a partly
// stored result that cancelling does not take back.
TEST_P(BadFieldTest, StopsAtTheBadFieldKeepingWhatCameBefore) {
    TfrmModell& d = dialog();
    d.show();
    // Index 6 is "Rob7", as the list starts with "Rob1". It has neither a preset nor a section
    // here, so the choice itself changes no other field.
    userChooses(d.cboRob, 6);
    userChooses(d.cboZusatz, 0);
    userTypes(d.txtBeschreibung, QStringLiteral("Neu"));
    userTypes(d.txtSaule, QStringLiteral("11"));
    // ArmV belongs to axis 3 and ArmH to axis 2. With 33 and 22 typed in, a full store would give
    // the limits 11, 22, 33, 44 in axis order.
    userTypes(d.txtArmV, QStringLiteral("33"));
    userTypes(d.txtArmH, QStringLiteral("22"));
    userTypes(d.txtGreifer, QStringLiteral("44"));
    // Comes last so that it replaces one of the valid numbers; three letters still fit the
    // three-character limit of these fields.
    userTypes(d.*GetParam().field, QStringLiteral("abc"));

    QTest::mouseClick(d.cmdOK, Qt::LeftButton);

    // Must be an ASSERT, because the next line reads the first message.
    ASSERT_EQ(boxes.messages().size(), 1u);
    const MessageBoxRequest box = boxes.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("Fehler"));
    EXPECT_EQ(box.text, QStringLiteral("Fehlerhafte Werte für den Arbeitsraum"));
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(limits(), GetParam().limitsAfter);
    // Model, motor 4 and description are stored already, and stay after "Abbrechen".
    QTest::mouseClick(d.cmdEnde, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(state.RobModel, QStringLiteral("Rob7"));
    EXPECT_EQ(state.ScriptExt, QStringLiteral("RB7"));
    EXPECT_EQ(state.RobType, QStringLiteral("G"));
    EXPECT_EQ(state.RobText, QStringLiteral("Neu"));
    EXPECT_EQ(limits(), GetParam().limitsAfter);
}

// For a bad ArmH, Säule has already put 11 in axis 1 and ArmV 33 in axis 3. Axis 2 keeps 160 and
// axis 4 keeps 28, which gives {11, 160, 33, 28}.
INSTANTIATE_TEST_SUITE_P(ConversionOrder, BadFieldTest,
                         ::testing::Values(BadFieldCase{&TfrmModell::txtSaule, {240, 160, 150, 28}},
                                           BadFieldCase{&TfrmModell::txtArmV, {11, 160, 150, 28}},
                                           BadFieldCase{&TfrmModell::txtArmH, {11, 160, 33, 28}},
                                           BadFieldCase{&TfrmModell::txtGreifer, {11, 22, 33, 28}}),
                         badFieldName);

// Sets the texts from code, past the typing limit, and calls the OK handler directly. "$10" is
// read as hexadecimal 16 and lands in axis 2, while the 0 of ArmV lands in axis 3; negative and
// six-digit numbers are stored as they are.
TEST_F(ModellDialogTest, OkStoresLimitsWithoutRangeCheck) {
    TfrmModell& d = dialog();
    d.txtSaule->setText(QStringLiteral("-5"));
    d.txtArmV->setText(QStringLiteral("0"));
    d.txtArmH->setText(QStringLiteral("$10"));
    d.txtGreifer->setText(QStringLiteral("123456"));
    d.cmdOKClick();
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(limits(), (std::array<int32_t, 4>{-5, 16, 0, 123456}));
}

// A stored model that leaves the list without a selection, and what OK then makes of the untouched
// fields.
struct NoModelCase {
    const char* robModel;
    const char* robType;     // the stored type, which FormCreate may not get to
    const char* typeAfterOk; // no motor-4 entry chosen gives "Z"
    std::array<int32_t, 4> limitsAfterOk;
};

void PrintTo(const NoModelCase& c, std::ostream* os) {
    *os << '"' << c.robModel << '"';
}

class NoModelChosenTest : public ModellDialogTest,
                          public ::testing::WithParamInterface<NoModelCase> {};

// Without a chosen entry the model and its script extension stay as they were.
TEST_P(NoModelChosenTest, OkKeepsModelAndScriptExtension) {
    const NoModelCase& c = GetParam();
    useModel(QString::fromUtf8(c.robModel), QString::fromUtf8(c.robType));
    const QString extBefore = state.ScriptExt;
    TfrmModell& d = dialog();
    ASSERT_EQ(d.cboRob->currentIndex(), -1);
    // Creating the dialog has already reported a conversion error for "RobX" and for the empty
    // model. Dropping it here makes the check below count only what OK shows.
    boxes.clear();

    d.cmdOKClick();

    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(state.RobModel, QString::fromUtf8(c.robModel));
    EXPECT_EQ(state.ScriptExt, extBefore);
    // Rules out that the comparison above holds merely because both extensions are empty.
    EXPECT_FALSE(state.ScriptExt.isEmpty());
    EXPECT_EQ(state.RobType, QString::fromUtf8(c.typeAfterOk));
    EXPECT_EQ(limits(), c.limitsAfterOk);
}

// "Rob0" ends in a digit, so the fields are filled and OK writes the same limits back. The other
// two fail at the digit before any field is filled: the layout's "0" texts become four zero
// limits, and the missing motor-4 choice becomes "Z".
INSTANTIATE_TEST_SUITE_P(NoEntry, NoModelChosenTest,
                         ::testing::Values(NoModelCase{"Rob0", "G", "G", {240, 160, 150, 28}},
                                           NoModelCase{"RobX", "G", "Z", {0, 0, 0, 0}},
                                           NoModelCase{"", "G", "Z", {0, 0, 0, 0}}),
                         [](const auto& info) { return caseName(info.param.robModel); });

TEST_F(ModellDialogTest, AbbrechenStoresNothingButTheFieldsKeepTheEdits) {
    // A copy to compare with later. The limits belong to the robot and not to AppState, so they
    // are compared with the fixture's numbers instead.
    const AppState before = state;
    TfrmModell& d = dialog();
    // The second round opens the same dialog object with the edits of the first still in it, so
    // cancelling is also tried on a dialog that was closed before.
    for (int showing = 0; showing < 2; ++showing) {
        d.show();
        userChooses(d.cboRob, 1);
        userTypes(d.txtArmV, QStringLiteral("7"));
        QTest::mouseClick(d.cmdEnde, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }
    d.show();
    EXPECT_EQ(d.cboRob->currentText(), QStringLiteral("Rob2"));
    EXPECT_EQ(d.txtBeschreibung->text(), QStringLiteral("Schweiß-Roboter"));
    EXPECT_EQ(d.txtArmV->text(), QStringLiteral("7"));
    EXPECT_EQ(state.RobModel, before.RobModel);
    EXPECT_EQ(state.RobText, before.RobText);
    EXPECT_EQ(state.RobType, before.RobType);
    EXPECT_EQ(limits(), (std::array<int32_t, 4>{240, 160, 150, 28}));
}

// The limits of 40 and 3 characters apply to typing only. A text of 60 characters and the number
// 123456 come in from the state and the robot, and OK must not shorten them on the way back.
TEST_F(ModellDialogTest, ProgramTextsLongerThanTheTypingLimitsAreReadBackWhole) {
    const QString longText(60, QLatin1Char('x'));
    state.RobText = longText;
    setLimits({123456, 160, 150, 28});
    TfrmModell& d = dialog();
    EXPECT_EQ(d.txtBeschreibung->text(), longText);
    EXPECT_EQ(d.txtSaule->text(), QStringLiteral("123456"));
    d.cmdOKClick();
    EXPECT_EQ(state.RobText, longText);
    EXPECT_EQ(robot.AxisLimit(1), 123456);
}

TEST_F(ModellDialogTest, UserTypingStopsAtTheFieldLimits) {
    TfrmModell& d = dialog();
    d.show();
    const std::vector<std::pair<QLineEdit*, int>> fields{{d.txtBeschreibung, 40},
                                                         {d.txtSaule, 3},
                                                         {d.txtArmV, 3},
                                                         {d.txtArmH, 3},
                                                         {d.txtGreifer, 3}};
    for (const auto& [field, limit] : fields) {
        // Types five characters more than fit: 45 nines for the description, of which 40 stay, and
        // 8 for each number field, of which 3 stay. The gripper field accepts input because the
        // fixture starts with type "G".
        userTypes(field, QString(limit + 5, QLatin1Char('9')));
        EXPECT_EQ(field->text(), QString(limit, QLatin1Char('9')))
            << field->objectName().toStdString();
    }
}
