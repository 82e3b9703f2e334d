// Scripts the desktop opens, on the real program under openbox: the script
// the program is started with opens as "&Öffnen" opens it; a later start on
// the same folder hands its script to the program that runs, which shows
// itself and opens it, and ends; a later start without a script only shows
// it; an argument that is no file is named and left; a script handed over
// during a jog waits until the jog has ended; "Zuletzt geöffnet" opens a
// script with the mouse.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QByteArray kLektion = "    10     0     0     0\r\n    20     0     0     0\r\n";
const QByteArray kZweite = "    30     0     0     0\r\n";

class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        armilo.writeFile(QStringLiteral("lektion.RB3"), kLektion);
        armilo.writeFile(QStringLiteral("zweite.RB3"), kZweite);
    }
    bool captionNames(const QString& script) {
        return waitUntil([&] { return armilo.caption().endsWith("[" + script + "]"); }, 5000);
    }
    // Another window has the keyboard and covers the program.
    QWidget& elsewhere() {
        cover.setWindowTitle(QStringLiteral("elsewhere"));
        cover.setGeometry(armilo.windowRect().adjusted(20, 20, -20, -20));
        cover.show();
        settle(300);
        xinput::focus(cover.winId());
        settle(200);
        return cover;
    }

    WindowManager openbox;
    ArmiloUnderTest armilo;
    UserSteps user{armilo};
    QWidget cover;
};

TEST_F(Desktop, TheScriptGivenOpensAndALaterStartHandsItsScriptOverAndEnds) {
    armilo.useArguments({armilo.filePath(QStringLiteral("lektion.RB3"))});
    armilo.start({}, captions::mainWindow(QStringLiteral("lektion.RB3")));
    EXPECT_TRUE(armilo.errorOutput().isEmpty()) << armilo.errorOutput().toStdString();
    screen::keep(user.grabClient({0, 0, 613, 432}), QStringLiteral("desktop-started-with-script"));

    elsewhere();
    ArmiloUnderTest::LaterStart later =
        armilo.startAgain({armilo.filePath(QStringLiteral("zweite.RB3"))});
    EXPECT_TRUE(later.ended);
    EXPECT_EQ(later.exitCode, 0) << later.errors.toStdString();
    EXPECT_TRUE(captionNames(QStringLiteral("zweite.RB3")));
    EXPECT_TRUE(waitUntil([&] { return xinput::focusedWindow() == armilo.mainWindow(); }, 3000))
        << "the running program shows itself";
    EXPECT_EQ(xinput::findWindows(captions::mainWindow()).size(), 1) << "one program";

    // Without a script it only shows itself; what is no file is named.
    elsewhere();
    later = armilo.startAgain({});
    EXPECT_EQ(later.exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return xinput::focusedWindow() == armilo.mainWindow(); }, 3000));
    later = armilo.startAgain({QDir::tempPath() + QStringLiteral("/gibt-es-nicht.RB3")});
    EXPECT_EQ(later.exitCode, 0);
    EXPECT_TRUE(later.errors.contains(QStringLiteral("gibt-es-nicht.RB3: not a file")))
        << later.errors.toStdString();
    settle(300);
    EXPECT_TRUE(armilo.caption().endsWith(QStringLiteral("[zweite.RB3]")));
    cover.hide();

    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0);
}

TEST_F(Desktop, AScriptHandedOverDuringAJogOpensOnceTheJogHasEnded) {
    ASSERT_TRUE(xinput::autoRepeatOn());
    armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("50")}});
    user.switchOn();
    user.driveHome();
    user.giveKeyboard();

    xinput::keyDown(QStringLiteral("ctrl+Right"));
    ASSERT_TRUE(user.waitForColour(insideOf("shpSaule", {14, 21}), colour::lime, 3000));
    const ArmiloUnderTest::LaterStart later =
        armilo.startAgain({armilo.filePath(QStringLiteral("lektion.RB3"))});
    EXPECT_EQ(later.exitCode, 0) << later.errors.toStdString();
    settle(300);
    EXPECT_TRUE(armilo.caption().endsWith(QStringLiteral("[Neu]"))) << "not over the jog";
    EXPECT_EQ(user.colourAt(insideOf("shpSaule", {14, 21})), colour::lime) << "the jog goes on";
    xinput::keyUp(QStringLiteral("ctrl+Right"));
    EXPECT_TRUE(user.waitForColour(insideOf("shpSaule", {14, 21}), colour::white, 1000));
    EXPECT_TRUE(captionNames(QStringLiteral("lektion.RB3"))) << "opened once the jog ended";
}

TEST_F(Desktop, RecentScriptsOpenFromTheDateiMenu) {
    armilo.useArguments({armilo.filePath(QStringLiteral("lektion.RB3"))});
    armilo.start({}, captions::mainWindow(QStringLiteral("lektion.RB3")));
    armilo.startAgain({armilo.filePath(QStringLiteral("zweite.RB3"))});
    ASSERT_TRUE(captionNames(QStringLiteral("zweite.RB3")));

    // "Datei", then "Zuletzt geöffnet" (its last item) by the keys, then
    // the second entry, the older script, with its number.
    user.openFileMenu();
    xinput::key(QStringLiteral("Up"));
    xinput::key(QStringLiteral("Right"));
    settle(300);
    screen::keep(screen::grab(armilo.windowRect().adjusted(0, 0, 300, 200)),
                 QStringLiteral("desktop-recent-scripts"));
    xinput::key(QStringLiteral("2"));
    EXPECT_TRUE(captionNames(QStringLiteral("lektion.RB3")));
}

} // namespace
