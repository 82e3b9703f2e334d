// A drop-down list's handler: run for each change the user makes, through
// the exception guard, and for nothing else.
#include "tests/support/scripted_dialogs.h"
#include "textio/errors.h"
#include "ui/list_choice.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ListChoice : public testing::Test {
protected:
    ListChoice() {
        list.addItems({"Rob1", "Rob2", "Rob3"});
        selectFromCode(&list, 0);
        list.show();
    }

    QComboBox list;
    ScriptedDialogs dialogs;
};

TEST_F(ListChoice, RunsForEachChangeTheUserMakesOnly) {
    int runs = 0;
    onUserChoice(&list, &list, dialogs, [&] { ++runs; });
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list.currentIndex(), 1);
    // The entry already shown, picked again: nothing changes.
    emit list.activated(1);
    EXPECT_EQ(runs, 1);
    // A selection made in code, then the user picks what the list shows.
    selectFromCode(&list, 2);
    emit list.activated(2);
    EXPECT_EQ(runs, 1);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ListChoice, AnErrorInTheHandlerIsShownAndTheListGoesOn) {
    int runs = 0;
    onUserChoice(&list, &list, dialogs, [&] {
        ++runs;
        throw ArmiloError(QStringLiteral("kaputt"));
    });
    // Were the error to leave the handler, it would cross Qt's event loop
    // and end the test here.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<QString>{"kaputt.", "kaputt."}));
}

} // namespace
