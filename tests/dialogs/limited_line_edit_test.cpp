// The typing limit applies to what the user puts in, never to the program's text.
#include "dialogs/limited_line_edit.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LimitedLineEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.show();
        edit.setFocus();
    }
    LimitedLineEdit edit{3};
};

TEST_F(LimitedLineEditTest, TypingStopsAtTheLimit) {
    QTest::keyClicks(&edit, QStringLiteral("12345"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    // Replacing a selection within the limit still works.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("9"));
    EXPECT_EQ(edit.text(), QStringLiteral("129"));
}

TEST_F(LimitedLineEditTest, ProgramTextIsKeptWholeAndCanOnlyBeShortened) {
    edit.setText(QStringLiteral("99999"));
    EXPECT_EQ(edit.text(), QStringLiteral("99999"));
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("99999"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("9999"));
    // Replacing one character by one keeps the length.
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("9991"));
    // Once within the limit, the limit holds again.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("77"));
    EXPECT_EQ(edit.text(), QStringLiteral("997"));
}

// As with a length limit: the characters that fit are kept, the rest dropped.
TEST_F(LimitedLineEditTest, PastingPastTheLimitKeepsWhatFits) {
    QGuiApplication::clipboard()->setText(QStringLiteral("4567"));
    QTest::keyClicks(&edit, QStringLiteral("1"));
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("145"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    // Into the middle, the rest of the text kept behind it.
    edit.setText(QStringLiteral("19"));
    edit.setCursorPosition(1);
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("149"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    // In place of a selection.
    edit.selectAll();
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("456"));
    // A full field takes nothing; a program text past the limit neither.
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("456"));
    edit.setText(QStringLiteral("99999"));
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("99999"));
}

} // namespace
