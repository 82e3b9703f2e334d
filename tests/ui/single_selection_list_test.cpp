#include "ui/single_selection_list.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ThreeLines {
    ThreeLines() {
        list.addItems({"one", "two", "three"});
        list.resize(200, 100);
        list.show();
        list.setCurrentRow(1);
    }
    QPoint centreOf(int row) { return list.visualItemRect(list.item(row)).center(); }
    SingleSelectionList list;
};

TEST(SingleSelectionList, CtrlClickOnTheSelectedLineKeepsItSelected) {
    ThreeLines f;
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centreOf(1));
    EXPECT_EQ(f.list.currentRow(), 1);
    ASSERT_EQ(f.list.selectedItems().size(), 1);
    EXPECT_EQ(f.list.selectedItems().front()->text(), "two");
}

TEST(SingleSelectionList, ClickingAnotherLineMovesTheSelection) {
    ThreeLines f;
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, Qt::NoModifier, f.centreOf(2));
    EXPECT_EQ(f.list.currentRow(), 2);
    ASSERT_EQ(f.list.selectedItems().size(), 1);
    EXPECT_EQ(f.list.selectedItems().front()->text(), "three");
}

TEST(SingleSelectionList, CtrlSpaceKeepsTheSelectedLineSelected) {
    ThreeLines f;
    f.list.setFocus();
    QTest::keyClick(&f.list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.list.selectedItems().size(), 1);
}

// The commands act on the current line, so it stays the highlighted one.
TEST(SingleSelectionList, ClicksOnTheEmptyPartBelowTheLinesChangeNothing) {
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        ThreeLines f;
        const QPoint empty(f.centreOf(2).x(), f.list.viewport()->height() - 2);
        ASSERT_FALSE(f.list.indexAt(empty).isValid());
        QTest::mouseClick(f.list.viewport(), Qt::LeftButton, modifiers, empty);
        EXPECT_EQ(f.list.currentRow(), 1) << modifiers;
        EXPECT_EQ(f.list.selectedItems().size(), 1) << modifiers;
        // A press on a line dragged into the empty part.
        QTest::mousePress(f.list.viewport(), Qt::LeftButton, modifiers, f.centreOf(1));
        QMouseEvent move(QEvent::MouseMove, QPointF(empty), f.list.viewport()->mapToGlobal(empty),
                         Qt::NoButton, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(f.list.viewport(), &move);
        QTest::mouseRelease(f.list.viewport(), Qt::LeftButton, modifiers, empty);
        EXPECT_EQ(f.list.currentRow(), 1) << modifiers;
        ASSERT_EQ(f.list.selectedItems().size(), 1) << modifiers;
        EXPECT_EQ(f.list.selectedItems().front()->text(), "two") << modifiers;
    }
}

} // namespace
