/*
 * Checks the placement of a dialog in the lower right corner of the main window, first as plain
 * arithmetic and then on a real modal dialog. The second test reads the position from inside the
 * modal loop, since the dialog is hidden again once showModalAt returns.
 */
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_placement.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DialogPlacementTest, LowerRightCornerOfTheMainWindowWithoutScreenAdjustment) {
    struct Row {
        QRect mainFrame;
        QSize dialog;
        int rightGap, bottomGap;
        QPoint expected;
    };
    // The first row works out as x = 50 + 800 - 418 - 20 = 412 and y = 50 + 600 - 343 - 16 = 291.
    // Negative results are kept as they are, not clamped to 0.
    const Row rows[] = {
        {{50, 50, 800, 600}, {418, 343}, 20, 16, {50 + 800 - 418 - 20, 50 + 600 - 343 - 16}},
        {{10, 20, 700, 500}, {385, 253}, 32, 20, {10 + 700 - 385 - 32, 20 + 500 - 253 - 20}},
        // A main window smaller than the dialog, near the screen's corner.
        {{0, 0, 300, 200}, {418, 343}, 20, 16, {-138, -159}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(dialogPosition(row.mainFrame, row.dialog, row.rightGap, row.bottomGap),
                  row.expected);
}

TEST(DialogPlacementTest, ShowsTheDialogModallyAtItsPlace) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 700, 500);
    mainWindow.show();
    TfrmAbout about(quietDialogs(), &mainWindow);

    QPoint shownAt;
    bool wasModal = false;
    // Queued before the blocking call, so it fires inside the modal loop; its last statement ends
    // that loop.
    QTimer::singleShot(0, &about, [&] {
        shownAt = about.frameGeometry().topLeft();
        wasModal = about.isModal() && about.isVisible();
        about.cmdEndeClick();
    });
    showModalAt(about, mainWindow, 32, 20);

    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(about.isVisible());
    const QRect mainFrame = mainWindow.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1 on both axes.
    EXPECT_EQ(shownAt, QPoint(mainFrame.right() + 1 - 385 - 32, mainFrame.bottom() + 1 - 253 - 20));
}
