// The line dialog as a view: it shows the form it is given and hands every
// button, with what the fields hold, to that form, which decides whether it
// closes; the field the form names is the one to correct.
#include "dialogs/limited_line_edit.h"
#include "dialogs/line_dialog.h"
#include "tests/dialogs/dialog_test_helpers.h"
#include "tests/support_qt/when_modal_shows.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A form that answers as the test says and records the presses.
class FakeForm : public LineValuesForm {
public:
    QString caption() const override { return QStringLiteral("Armilo : Scriptzeile"); }
    QString title() const override { return QStringLiteral("Scriptzeile 3"); }
    // The order is column, horizontal arm, vertical arm, gripper, and index i here is index i in
    // the dialog's fields and labels. Within an entry come the name, the text to edit, the range
    // and the hint; the gripper has an empty hint.
    std::array<LineValueField, 4> fields() const override {
        return {{{"Säule", "30", "0 - 240 Impulse", "999: bleibt"},
                 {"Arm horizontal", "20", "0 - 160 Impulse", "999: auch"},
                 {"Arm vertikal", "10", "0 - 150 Impulse", "999: ebenso"},
                 {"Greifer", "1", "1 = zu, 0 = auf", ""}}};
    }
    bool replaceOffered() const override { return replace; }
    // Records the press before answering, so a refused press is counted too. Answers are used from
    // the front; once they run out, the form lets the dialog close, which ends a running exec().
    LineDialogAnswer press(LineDialogButton button, const LineValueTexts& texts) override {
        presses.push_back({button, texts});
        if (answers.empty())
            return {true};
        // Copied before the erase, which would leave a reference to the front element invalid.
        const LineDialogAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    bool replace = true;
    std::vector<LineDialogAnswer> answers; // then: close
    // Holds the texts as they were at the press; typing afterwards does not change them.
    std::vector<std::pair<LineDialogButton, LineValueTexts>> presses;
};

TEST(TfrmZeileTest, ShowsTheFormAndForwardsEachButtonWithTheTexts) {
    TfrmZeile dialog(quietDialogs());
    FakeForm form;
    // The first press keeps the dialog open and names field 2, the vertical arm. The second press
    // finds no answer left and closes it.
    form.answers = {{false, 2}};
    dialog.showForm(form);
    EXPECT_EQ(dialog.windowTitle(), "Armilo : Scriptzeile");
    EXPECT_EQ(dialog.lblTitel->text(), "Scriptzeile 3");
    const char* names[] = {"Säule", "Arm horizontal", "Arm vertikal", "Greifer"};
    const char* texts[] = {"30", "20", "10", "1"};
    const char* hints[] = {"999: bleibt", "999: auch", "999: ebenso", ""};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.nameLabels[i]->text(), QString::fromUtf8(names[i]));
        EXPECT_EQ(dialog.fields[i]->text(), texts[i]);
        // The hint on the field and on what it may hold.
        EXPECT_EQ(dialog.fields[i]->toolTip(), hints[i]);
        EXPECT_EQ(dialog.rangeLabels[i]->toolTip(), hints[i]);
    }
    EXPECT_EQ(dialog.rangeLabels[3]->text(), "1 = zu, 0 = auf");
    EXPECT_TRUE(dialog.cmdOK->isEnabled());

    // Set up before exec(), which blocks until the dialog closes; the steps inside run while it is
    // open.
    whenModalShows([&](QWidget*) {
        EXPECT_EQ(dialog.focusWidget(), dialog.fields[0]) << "the first field, to be typed over";
        EXPECT_EQ(dialog.fields[0]->selectedText(), "30");
        userTypes(dialog.fields[2], "abc");
        QTest::mouseClick(dialog.cmdAnfahren, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "the form kept it open";
        EXPECT_EQ(dialog.focusWidget(), dialog.fields[2]) << "at the value it named";
        // The refused text stays and is selected, so that typing replaces it.
        EXPECT_EQ(dialog.fields[2]->selectedText(), "abc");
        userTypes(dialog.fields[2], "15");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_EQ(form.presses.size(), 2u);
    EXPECT_EQ(form.presses[0].first, LineDialogButton::Drive);
    // The text "abc" reaches the form unchanged: the dialog does not judge the values itself.
    EXPECT_EQ(form.presses[0].second, (LineValueTexts{"30", "20", "abc", "1"}));
    EXPECT_EQ(form.presses[1].first, LineDialogButton::Ok);
    EXPECT_EQ(form.presses[1].second, (LineValueTexts{"30", "20", "15", "1"}));
}

TEST(TfrmZeileTest, AbbrechenEscapeAndTheCloseButtonAreAllAbbrechen) {
    TfrmZeile dialog(quietDialogs());
    // Three ways out that must look the same to the form: the button, Escape in a field, and the
    // window's close.
    const std::function<void(TfrmZeile&)> ways[] = {
        [](TfrmZeile& d) { QTest::mouseClick(d.cmdEnde, Qt::LeftButton); },
        [](TfrmZeile& d) { QTest::keyClick(d.fields[1], Qt::Key_Escape); },
        [](TfrmZeile& d) { d.close(); },
    };
    for (const auto& way : ways) {
        // A new form for each round, while the dialog is reused; showForm() must therefore replace
        // the form of the round before, which no longer exists.
        FakeForm form;
        form.replace = false;
        dialog.showForm(form);
        EXPECT_FALSE(dialog.cmdOK->isEnabled()) << "no line to replace";
        whenModalShows([&](QWidget*) { way(dialog); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        // Exactly one press: closing the window must not report Cancel a second time.
        ASSERT_EQ(form.presses.size(), 1u);
        EXPECT_EQ(form.presses[0].first, LineDialogButton::Cancel);
    }
}

// Enter in a field must not reach the form. On the focused button it counts as a press, and as the
// form has no answers queued, that press also closes the dialog and lets exec() return.
TEST(TfrmZeileTest, EnterActsOnlyOnTheFocusedButton) {
    TfrmZeile dialog(quietDialogs());
    FakeForm form;
    dialog.showForm(form);
    whenModalShows([&](QWidget*) {
        QTest::keyClick(dialog.fields[0], Qt::Key_Return);
        EXPECT_TRUE(form.presses.empty());
        dialog.cmdAnfahren->setFocus();
        QTest::keyClick(dialog.cmdAnfahren, Qt::Key_Return);
    });
    dialog.exec();
    ASSERT_EQ(form.presses.size(), 1u);
    EXPECT_EQ(form.presses[0].first, LineDialogButton::Drive);
}

TEST(TfrmZeileTest, ControlsAtTheirPlacesInTabOrder) {
    TfrmZeile dialog(quietDialogs());
    FakeForm form;
    dialog.showForm(form);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Rows are 29 pixels apart: the fields start at y = 64, 93, 122 and 151, and the last one
        // ends at 175, above the buttons at 192.
        EXPECT_EQ(dialog.fields[i]->geometry(), QRect(130, 64 + 29 * static_cast<int>(i), 60, 24));
        EXPECT_EQ(dialog.nameLabels[i]->x(), 20);
        EXPECT_EQ(dialog.rangeLabels[i]->x(), 198);
    }
    // The buttons start 96 pixels apart and are 89 wide, which leaves a gap of 7 between them.
    EXPECT_EQ(dialog.cmdOK->geometry(), QRect(20, 192, 89, 24));
    EXPECT_EQ(dialog.cmdAnfahren->geometry(), QRect(116, 192, 89, 24));
    EXPECT_EQ(dialog.cmdEnde->geometry(), QRect(212, 192, 89, 24));
    EXPECT_FALSE(dialog.cmdOK->isDefault() || dialog.cmdAnfahren->isDefault() ||
                 dialog.cmdEnde->isDefault());
    EXPECT_EQ(dialog.fields[0]->objectName(), "txtSaule");
    EXPECT_EQ(dialog.fields[3]->objectName(), "txtGreifer");

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.frameGeometry().size(), QSize(330, 262));
    // Here the fields come before the buttons, so that the first value can be typed over at once.
    QWidget* order[] = {dialog.fields[0], dialog.fields[1],   dialog.fields[2], dialog.fields[3],
                        dialog.cmdOK,     dialog.cmdAnfahren, dialog.cmdEnde};
    EXPECT_EQ(dialog.focusWidget(), order[0]);
    // Seven steps for seven controls: the last, i = 7, gives index 0 and checks that Tab wraps to
    // the first field.
    for (size_t i = 1; i <= std::size(order); ++i) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), order[i % std::size(order)]) << i;
    }
    dialog.hide();
}

} // namespace
