#include "ui/single_selection_list.h"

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

} // namespace
