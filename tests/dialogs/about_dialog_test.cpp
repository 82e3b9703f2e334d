/*
 * Builds the about dialog twice, once to compare its texts and icon with fixed values and once,
 * shown on screen, to check focus and closing. Each test has a dialog of its own, while both hand
 * it the shared message object from quietDialogs().
 */
#include "dialogs/about_dialog.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(TfrmAboutTest, ShowsNameVersionAndIcon) {
    TfrmAbout about(quietDialogs());
    EXPECT_EQ(about.Label1->text(), QStringLiteral("ArmiloIn"));
    EXPECT_TRUE(about.Label1->font().bold());
    EXPECT_EQ(about.Label2->text(),
              QStringLiteral("fischertechnik Industry Robots I + II : TeachIn"));
    EXPECT_EQ(about.lblVersion->text(),
              QStringLiteral("Version ") + QStringLiteral(ARMILO_VERSION));
    EXPECT_TRUE(about.Label4->text().contains(QStringLiteral("Kelvra40")));
    EXPECT_FALSE(about.lblName->text().isEmpty());
    EXPECT_EQ(about.lblName->size(), about.lblName->sizeHint());
    const QPixmap icon = about.Image1->pixmap();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
}

TEST(TfrmAboutTest, OkClosesAndIsTheOnlyControlThatTakesTheFocus) {
    TfrmAbout about(quietDialogs());
    about.show();
    // Both comparisons must agree for each child widget, so a label that takes the focus fails
    // just as a button that refuses it does.
    for (QWidget* child : about.findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child == about.cmdEnde)
            << child->objectName().toStdString();
    QTest::mouseClick(about.cmdEnde, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}
