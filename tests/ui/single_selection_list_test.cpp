/*
 * Drives a list of three lines with simulated clicks, a drag and a key press, and checks that one
 * line stays selected; the mouse tests also check which line is current. Every test builds its own
 * ThreeLines, which starts on row 1, so no test sees another's selection. Mouse events go to the
 * viewport, keys to the list itself.
 */
#include "ui/single_selection_list.h"

#include <QMouseEvent>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ThreeLines {
    ThreeLines() {
        list.setModel(&model);
        list.resize(200, 100);
        // Sized and shown before any click, since centreOf() takes its points from the laid-out
        // rows.
        list.show();
        list.selectionModel()->setCurrentIndex(model.index(1), QItemSelectionModel::ClearAndSelect);
    }
    QPoint centreOf(int row) { return list.visualRect(model.index(row)).center(); }
    int currentRow() const { return list.currentIndex().row(); }
    QModelIndexList selected() const { return list.selectionModel()->selectedRows(); }

    // Declared before the list, so it is destroyed after it and the list never outlives its model.
    QStringListModel model{{"one", "two", "three"}};
    SingleSelectionList list;
};

TEST(SingleSelectionList, CtrlClickOnTheSelectedLineKeepsItSelected) {
    ThreeLines f;
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centreOf(1));
    EXPECT_EQ(f.currentRow(), 1);
    ASSERT_EQ(f.selected().size(), 1);
    EXPECT_EQ(f.selected().front().data().toString(), "two");
}

TEST(SingleSelectionList, ClickingAnotherLineMovesTheSelection) {
    ThreeLines f;
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, Qt::NoModifier, f.centreOf(2));
    EXPECT_EQ(f.currentRow(), 2);
    ASSERT_EQ(f.selected().size(), 1);
    EXPECT_EQ(f.selected().front().data().toString(), "three");
}

TEST(SingleSelectionList, CtrlSpaceKeepsTheSelectedLineSelected) {
    ThreeLines f;
    f.list.setFocus();
    QTest::keyClick(&f.list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.selected().size(), 1);
}

// The commands act on the current line, so it stays the highlighted one.
TEST(SingleSelectionList, ClicksOnTheEmptyPartBelowTheLinesChangeNothing) {
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        ThreeLines f;
        // Near the bottom edge, under the last row; the assertion below stops the test if the rows
        // ever reach this far.
        const QPoint empty(f.centreOf(2).x(), f.list.viewport()->height() - 2);
        ASSERT_FALSE(f.list.indexAt(empty).isValid());
        QTest::mouseClick(f.list.viewport(), Qt::LeftButton, modifiers, empty);
        EXPECT_EQ(f.currentRow(), 1) << modifiers;
        EXPECT_EQ(f.selected().size(), 1) << modifiers;
        // A press on a line dragged into the empty part.
        QTest::mousePress(f.list.viewport(), Qt::LeftButton, modifiers, f.centreOf(1));
        // A move has no button of its own, hence NoButton; the LeftButton after it says the button
        // is still held, which makes this a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(empty), f.list.viewport()->mapToGlobal(empty),
                         Qt::NoButton, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(f.list.viewport(), &move);
        QTest::mouseRelease(f.list.viewport(), Qt::LeftButton, modifiers, empty);
        EXPECT_EQ(f.currentRow(), 1) << modifiers;
        ASSERT_EQ(f.selected().size(), 1) << modifiers;
        EXPECT_EQ(f.selected().front().data().toString(), "two") << modifiers;
    }
}

} // namespace
