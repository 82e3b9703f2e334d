// The model dialog as the session's view: it shows what the session's choice
// holds, hands on each of the user's acts with what the fields hold, and
// closes as the choice says. What the choice decides is tested on the
// session (tests/teach_in/model_choice_test.cpp).
#include "dialogs/limited_line_edit.h"
#include "tests/dialogs/configuration_dialog_fixture.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

// What the dialog's controls should show. The vertical arm stands before the horizontal one, as on
// the dialog, while AxisValues holds them the other way round: limits {241, 162, 153, 29} read
// here as "241", "153", "162".
struct Fields {
    int model;  // cboRob index
    int motor4; // cboZusatz index
    QString description, saule, armV, armH, greifer;
    // Covers the gripper's field and its label, which are enabled and disabled together.
    bool gripperRowEnabled;
};

// Uses EXPECT throughout, so one run reports every control that differs. Failures point to these
// lines and not to the calling test.
void expectFields(const TfrmModell& d, const Fields& want) {
    EXPECT_EQ(d.cboRob->currentIndex(), want.model);
    EXPECT_EQ(d.cboZusatz->currentIndex(), want.motor4);
    EXPECT_EQ(d.txtBeschreibung->text(), want.description);
    EXPECT_EQ(d.txtSaule->text(), want.saule);
    EXPECT_EQ(d.txtArmV->text(), want.armV);
    EXPECT_EQ(d.txtArmH->text(), want.armH);
    EXPECT_EQ(d.txtGreifer->text(), want.greifer);
    EXPECT_EQ(d.txtGreifer->isEnabled(), want.gripperRowEnabled);
    EXPECT_EQ(d.lblGreifer->isEnabled(), want.gripperRowEnabled);
}

TEST_F(ModellDialogTest, ShowsTheListsAndWhatFormCreateFilledIn) {
    // The state and limits are set before dialog() makes the form, which reads them at that
    // moment.
    useModel(QStringLiteral("Rob9"), QStringLiteral("Z"));
    state.RobText = QStringLiteral("Mein Roboter");
    setLimits({241, 162, 153, 29});
    TfrmModell& d = dialog();
    ASSERT_EQ(d.cboRob->count(), 9);
    EXPECT_EQ(d.cboRob->itemText(0), QStringLiteral("Rob1"));
    EXPECT_EQ(d.cboRob->itemText(8), QStringLiteral("Rob9"));
    ASSERT_EQ(d.cboZusatz->count(), 2);
    EXPECT_EQ(d.cboZusatz->itemText(0), QStringLiteral("G - Greifer"));
    EXPECT_EQ(d.cboZusatz->itemText(1), QStringLiteral("Z - Zusatz"));
    // "Rob9" is index 8 in a list that starts at "Rob1". With type "Z" the gripper field shows
    // 9999 in a disabled row, not the robot's limit of 29.
    expectFields(d, {8, 1, "Mein Roboter", "241", "153", "162", "9999", false});
    EXPECT_TRUE(boxes.messages().empty());
}

// No final digit: the toolkit's conversion error, and the layout's texts.
TEST_F(ModellDialogTest, AModelNameWithoutADigitShowsTheConversionErrorAndTheLayoutsTexts) {
    useModel(QStringLiteral("RobX"), QStringLiteral("Z"));
    TfrmModell& d = dialog();
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].icon, MessageIcon::Error);
    // Neither list has a selection, and the "Z" of the state is not applied: the gripper row stays
    // enabled and the limits show "0" instead of the robot's values.
    expectFields(d, {-1, -1, "Säulenroboter", "0", "0", "0", "0", true});
}

// ---- The user's acts -------------------------------------------------------

TEST_F(ModellDialogTest, ChoosingAModelShowsItsPresetAndOkStoresWhatTheFieldsHold) {
    TfrmModell& d = dialog();
    d.show();
    // Index 3 is "Rob4". The dialog is shown first because the helper needs the list on screen.
    userPicksFromDropDown(d.cboRob, 3);
    expectFields(d, {3, 0, "Knickarm-Roboter", "240", "112", "160", "28", true});
    userTypes(d.txtArmH, QStringLiteral("150"));

    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(state.RobModel, QStringLiteral("Rob4"));
    EXPECT_EQ(state.RobText, QStringLiteral("Knickarm-Roboter"));
    // The typed 150 belongs to the horizontal arm, which is second in AxisValues; the preset's 112
    // for the vertical arm is third.
    EXPECT_EQ(limits(), (AxisValues{240, 150, 112, 28}));
}

// The choice reads the fields as the user left them: a section's gripper
// value replaces the typed one, an auxiliary motor's keeps it.
TEST_F(ModellDialogTest, AChoiceIsMadeOnWhatTheUserTyped) {
    // The section gets a type and no other key, so the description and the three arm limits show
    // "XXX" and "9999". It must be written before the model is chosen.
    settings->writeString(QStringLiteral("Rob6"), QStringLiteral("RobType"), QStringLiteral("Z"));
    TfrmModell& d = dialog();
    d.show();
    userTypes(d.txtGreifer, QStringLiteral("77"));
    userChooses(d.cboRob, 5);
    // Type "Z" selects the second entry and disables the gripper row, yet the typed 77 stays in
    // it.
    expectFields(d, {5, 1, "XXX", "9999", "9999", "9999", "77", false});
}

TEST_F(ModellDialogTest, ChangingMotor4ResetsTheGripperFieldAndItsRow) {
    TfrmModell& d = dialog();
    d.show();
    ASSERT_EQ(d.txtGreifer->text(), QStringLiteral("28"));

    // Keyboard choice in the list, as a user makes it.
    d.cboZusatz->setFocus();
    // An arrow key on the closed list changes the entry and reports it as the user's choice,
    // unlike setCurrentIndex().
    QTest::keyClick(d.cboZusatz, Qt::Key_Down);
    EXPECT_EQ(d.cboZusatz->currentIndex(), 1);
    EXPECT_EQ(d.txtGreifer->text(), QStringLiteral("9999"));
    EXPECT_FALSE(d.txtGreifer->isEnabled());
    EXPECT_FALSE(d.lblGreifer->isEnabled());

    QTest::keyClick(d.cboZusatz, Qt::Key_Up);
    // Going back to the first entry enables the row again but does not bring back the earlier 28.
    EXPECT_EQ(d.txtGreifer->text(), QStringLiteral("9999"));
    EXPECT_TRUE(d.txtGreifer->isEnabled());
    EXPECT_TRUE(d.lblGreifer->isEnabled());
}

// setCurrentIndex() does not emit activated(), the signal Qt keeps for the user's choices. If the
// handlers ran here, the description would become "Ini" and the gripper value 9999.
TEST_F(ModellDialogTest, SelectionsFromCodeRunNoClickHandler) {
    settings->writeString(QStringLiteral("Rob5"), QStringLiteral("RobText"), QStringLiteral("Ini"));
    TfrmModell& d = dialog();
    d.cboRob->setCurrentIndex(4);
    d.cboZusatz->setCurrentIndex(1);
    EXPECT_EQ(d.txtBeschreibung->text(), QStringLiteral("Säulenroboter"));
    EXPECT_EQ(d.txtGreifer->text(), QStringLiteral("28"));
}

// One list whose shown entry is taken again, and the field in which an edit must survive that.
// `list` and `field` are object names; `model` and `robType` set the state before the dialog is
// made, and OK must leave them as they were.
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
    // Remembered before the drop-down opens: picking this same index makes the pick a repeat and
    // not a change.
    const int shown = list->currentIndex();
    userPicksFromDropDown(list, shown);
    EXPECT_EQ(list->currentIndex(), shown);
    // If the repeat counted as a choice, the model's values would replace the typed 55, or the
    // gripper field would change to 9999.
    EXPECT_EQ(field->text(), QString::fromUtf8(c.edited));
    QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    // Axes count from 1 here: 1 is the column and 4 the gripper.
    EXPECT_EQ(robot->AxisLimit(c.axis), QString::fromUtf8(c.edited).toInt());
    EXPECT_EQ(state.RobModel, QString::fromUtf8(c.model));
    EXPECT_EQ(state.RobType, QString::fromUtf8(c.robType));
}

// The second case needs type "G", as the gripper field is disabled under "Z" and could not be
// typed into.
INSTANTIATE_TEST_SUITE_P(
    Lists, RechooseTest,
    ::testing::Values(RechooseCase{"model", "Rob2", "Z", "cboRob", "txtSaule", "55", 1},
                      RechooseCase{"motor4", "Rob3", "G", "cboZusatz", "txtGreifer", "28", 4}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- OK, Abbrechen and the close button ------------------------------------

TEST_F(ModellDialogTest, ABadLimitKeepsTheDialogOpenAtWhatTheUserTyped) {
    TfrmModell& d = dialog();
    d.show();
    userTypes(d.txtSaule, QStringLiteral("11"));
    userTypes(d.txtArmV, QStringLiteral("abc"));

    QTest::mouseClick(d.cmdOK, Qt::LeftButton);

    // ASSERT, because the next line indexes the first message.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("Fehlerhafte Werte für den Arbeitsraum"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtArmV->text(), QStringLiteral("abc"));
    // The limits are stored one after the other: the column's 11 is already in the robot when
    // "abc" stops the vertical arm, which keeps its 150. Nothing is taken back.
    EXPECT_EQ(limits(), (AxisValues{11, 160, 150, 28}));
    QTest::mouseClick(d.cmdEnde, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

// "Abbrechen" and the window's close button store nothing; the next showing
// shows what the user left in the fields.
TEST_F(ModellDialogTest, AbbrechenAndTheCloseButtonStoreNothingButTheFieldsKeepTheEdits) {
    // A copy, since `state` is a reference that would show any change on both sides of the
    // comparison.
    const AppState before = state;
    TfrmModell& d = dialog();
    // Both rounds use one dialog. In the second, the list already shows "Rob2", but userChooses()
    // reports the choice all the same, so the value is typed after it.
    for (const bool closeButton : {false, true}) {
        d.show();
        userChooses(d.cboRob, 1);
        userTypes(d.txtArmV, QStringLiteral("7"));
        if (closeButton)
            EXPECT_TRUE(d.close());
        else
            QTest::mouseClick(d.cmdEnde, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        // Limits count from 0 in the choice's fields: index 2 is the vertical arm, the third axis.
        EXPECT_EQ(modelChoice.fields().limits[2], QStringLiteral("7"));
    }
    d.show();
    EXPECT_EQ(d.cboRob->currentText(), QStringLiteral("Rob2"));
    EXPECT_EQ(d.txtBeschreibung->text(), QStringLiteral("Schweiß-Roboter"));
    EXPECT_EQ(d.txtArmV->text(), QStringLiteral("7"));
    EXPECT_EQ(state.RobModel, before.RobModel);
    EXPECT_EQ(state.RobText, before.RobText);
    EXPECT_EQ(state.RobType, before.RobType);
    EXPECT_EQ(limits(), (AxisValues{240, 160, 150, 28}));
}

// ---- What the fields take --------------------------------------------------

TEST_F(ModellDialogTest, ProgramTextsLongerThanTheTypingLimitsAreShownAndReadBackWhole) {
    // 60 characters and a six-digit limit, against typing limits of 40 and 3, which bind the
    // user's input alone.
    const QString longText(60, QLatin1Char('x'));
    state.RobText = longText;
    setLimits({123456, 160, 150, 28});
    TfrmModell& d = dialog();
    EXPECT_EQ(d.txtBeschreibung->text(), longText);
    EXPECT_EQ(d.txtSaule->text(), QStringLiteral("123456"));
    // Calls the handler directly, as the dialog is not on screen in this test.
    d.cmdOKClick();
    EXPECT_EQ(state.RobText, longText);
    EXPECT_EQ(robot->AxisLimit(1), 123456);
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
        // Five characters more than fit: 45 typed into the description leave 40, and 8 typed into
        // a limit leave 3. The gripper field can be typed into because the fixture starts with
        // type "G".
        userTypes(field, QString(limit + 5, QLatin1Char('9')));
        EXPECT_EQ(field->text(), QString(limit, QLatin1Char('9')))
            << field->objectName().toStdString();
    }
}

TEST_F(ModellDialogTest, LabelsInTheWorkspaceBoxShowTheBoxThroughTheirBackground) {
    TfrmModell& d = dialog();
    d.show();
    auto* box = d.findChild<QWidget*>("GroupBox1");
    // Draws the box with its children into an image in the box's own coordinates. The labels'
    // geometry fits these as long as they are direct children and one logical pixel is one image
    // pixel.
    const QImage image = box->grab().toImage();
    const QList<QLabel*> labels = box->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 12);
    for (QLabel* label : labels) {
        // The label's top row holds no text; just left of it lies the box.
        const QPoint inside = label->geometry().topLeft() + QPoint(1, 1);
        // A label at (10, 20) compares the pixels (11, 21) and (8, 21). If the label painted its
        // own background, the two colours could differ; other controls must stay clear of the two
        // pixels to its left.
        const QPoint beside = label->geometry().topLeft() + QPoint(-2, 1);
        EXPECT_EQ(image.pixelColor(inside), image.pixelColor(beside))
            << label->objectName().toStdString();
    }
}

} // namespace
