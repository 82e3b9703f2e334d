// Pictures of the program as a user sees it: the main window in modes 1 and
// 3, each dialog, the save dialog and the line dialog, kept under
// build/e2e-artifacts. Reaching each of them through the menus, buttons and
// the script list is what this test checks.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"

#include <gtest/gtest.h>

namespace {

struct DialogShot {
    const char* caption; // regular expression of its caption
    QStringList keys;    // after opening the "Datei" menu
    QPoint closeButton;  // middle of its closing button, in the dialog
    const char* artifact;
};

const DialogShot kDialogs[] = {
    // "Optionen" follows "Datei"; its first item is "&Schnittstellen ...".
    {"^Armilo : Schnittstelle$", {"Right", "Return"}, {159 + 44, 143 + 12}, "dialog-schnittstelle"},
    {"^Armilo : Modelle$", {"Right", "Down", "Return"}, {304 + 44, 275 + 12}, "dialog-modelle"},
};

const DialogShot kAbout{"^Armilo : About$", {}, {280 + 40, 192 + 12}, "dialog-about"};

QImage grabWindow(xinput::WindowId window) {
    return screen::grab(xinput::geometry(window));
}

TEST(Screenshots, MainWindowInModesOneAndThreeAndEveryDialog) {
    ArmiloUnderTest armilo;
    armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("200")}});
    UserSteps user(armilo);
    screen::keep(grabWindow(armilo.mainWindow()), QStringLiteral("main-mode1"));

    const auto shoot = [&](const DialogShot& dialog) {
        SCOPED_TRACE(dialog.artifact);
        const QString caption = QString::fromLatin1(dialog.caption);
        const xinput::WindowId window = user.waitForWindow(caption);
        const QRect place = xinput::geometry(window);
        screen::keep(grabWindow(window), QString::fromLatin1(dialog.artifact));
        xinput::click(place.topLeft() + dialog.closeButton);
        EXPECT_TRUE(user.waitForWindowGone(caption)) << "its button closes it";
    };
    for (const DialogShot& dialog : kDialogs) {
        user.openFileMenu();
        for (const QString& key : dialog.keys) {
            xinput::key(key);
            settle(100);
        }
        shoot(dialog);
    }
    user.clickAbout();
    shoot(kAbout);

    // The file dialog as Qt draws it, in German.
    {
        user.openFileMenu();
        xinput::key(QStringLiteral("u")); // "Speichern &unter"
        const QString caption = QStringLiteral("^Speichern unter$");
        const xinput::WindowId window = user.waitForWindow(caption);
        settle(300);
        screen::keep(grabWindow(window), QStringLiteral("dialog-speichern-unter"));
        xinput::key(QStringLiteral("Escape"));
        EXPECT_TRUE(user.waitForWindowGone(caption)) << "Escape cancels it";
    }

    user.switchOn();
    user.driveHome();
    screen::keep(grabWindow(armilo.mainWindow()), QStringLiteral("main-mode3"));

    // The line dialog, from a double-click on the script's line.
    const QRect list = clientRect("lstScript");
    xinput::doubleClick(armilo.at({list.left() + 60, list.top() + 10}));
    shoot({"^Armilo : Scriptzeile$", {}, {212 + 44, 192 + 12}, "dialog-scriptzeile"});

    // Nothing was changed, so "ENDE" asks nothing and the program ends.
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

} // namespace
