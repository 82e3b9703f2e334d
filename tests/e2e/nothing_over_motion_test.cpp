// A stop always stops, on the real program under openbox with real keys
// (the X server's auto-repeat on) and mouse: while the column jogs, by key
// or mouse, what would open a window over the jog (the file dialogs' keys,
// "About", the line dialog's keys, the context menus, a jog symbol's step
// menu) opens nothing, and the release stops the column where it was let
// go; a release sent to the menu bar's popup stops it too; during a script
// run the list's context menu stays shut and HALT stops the run.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"
#include "tests/e2e/window_watch.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Where a running column shows, and a line of the script list.
QPoint columnShape() {
    return insideOf("shpSaule", {14, 21});
}

// The column value of a saved script line, or -1.
int columnOf(const QByteArray& line) {
    static const QRegularExpression fields(QStringLiteral("^ *(-?\\d+) "));
    const auto match = fields.match(QString::fromLatin1(line));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class NothingOverMotionOnScreen : public ::testing::Test {
public:
    // Measured before the program starts, with "Optionen" gone as from mode 2 on.
    const QPoint aboutItem = menuBarCommand("mnuHilfe", {900, 40}, true);
    WindowManager openbox;
    ArmiloUnderTest armilo;
    UserSteps user{armilo};

    void start() {
        ASSERT_TRUE(xinput::autoRepeatOn());
        armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("100")},
                      {QStringLiteral("KELVIO40_SIM_START"), QStringLiteral("0,0,0,0")}});
        armilo.updatePlace();
        user.switchOn();
        user.driveHome();
        user.giveKeyboard();
    }

    // Starts the column towards its limit or home, by key or mouse, and
    // waits until it runs.
    void beginJog(bool byKey, bool right) {
        if (byKey) {
            xinput::keyDown(right ? QStringLiteral("ctrl+Right") : QStringLiteral("ctrl+Left"));
        } else {
            xinput::moveMouse(armilo.at(middleOf(right ? "shpM1R" : "shpM1L")));
            xinput::pressButton();
        }
        ASSERT_TRUE(user.waitForColour(columnShape(), colour::lime, 3000)) << "the jog runs";
    }
    void endJog(bool byKey, bool right) {
        if (byKey)
            xinput::keyUp(right ? QStringLiteral("ctrl+Right") : QStringLiteral("ctrl+Left"));
        else
            xinput::releaseButton();
    }
    // The window every opener would have opened over the jog: anything
    // mapped on the root since `watch` began, the program's main window
    // aside. What opened is closed with Escape.
    bool somethingOpened(WindowWatch& watch) {
        settle(400);
        const bool opened = !watch.showings().empty();
        if (opened) {
            xinput::key(QStringLiteral("Escape"));
            settle(300);
        }
        return opened;
    }
};

struct Opener {
    const char* name;
    bool byKey; // during a jog held by key, else by the mouse
    std::function<void(NothingOverMotionOnScreen&)> open;
};

TEST_F(NothingOverMotionOnScreen, NothingOpensOverAJogAndTheReleaseStopsIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    // From the middle of the column's range, so that a jog that runs on
    // meets an end, which the recorded line then shows.
    ASSERT_NO_FATAL_FAILURE(beginJog(true, true));
    settle(1100);
    endJog(true, true);
    ASSERT_TRUE(user.waitForColour(columnShape(), colour::white, 1000));
    user.click("cmdPosAnfugen");
    user.giveKeyboard();

    const auto rightClickOn = [](const char* control) {
        return [control](NothingOverMotionOnScreen& t) {
            xinput::rightClick(t.armilo.at(middleOf(control)));
        };
    };
    const Opener openers[] = {
        {"Ctrl+O", true, [](auto&) { xinput::key(QStringLiteral("o")); }},
        {"Ctrl+Shift+S", true, [](auto&) { xinput::key(QStringLiteral("shift+s")); }},
        {"Ctrl+G", true, [](auto&) { xinput::key(QStringLiteral("g")); }},
        {"F2", true, [](auto&) { xinput::key(QStringLiteral("F2")); }},
        {"About", true,
         [](NothingOverMotionOnScreen& t) {
             xinput::click(t.armilo.windowRect().topLeft() + t.aboutItem);
         }},
        {"script list's context menu", true, rightClickOn("lstScript")},
        {"data box's context menu", true, rightClickOn("memDaten")},
        {"step menu", true, rightClickOn("shpM2L")},
        {"Ctrl+O during a mouse jog", false, [](auto&) { xinput::key(QStringLiteral("ctrl+o")); }},
        {"F2 during a mouse jog", false, [](auto&) { xinput::key(QStringLiteral("F2")); }},
    };
    bool right = false;
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        ASSERT_NO_FATAL_FAILURE(beginJog(opener.byKey, right));
        WindowWatch watch;
        opener.open(*this);
        EXPECT_FALSE(somethingOpened(watch)) << "a window opened over the jog";
        endJog(opener.byKey, right);
        EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 500)) << "stopped at once";
        settle(300);
        EXPECT_EQ(user.colourAt(columnShape()), colour::white) << "and stays stopped";
        screen::keep(user.grabClient({0, 0, 613, 432}),
                     QStringLiteral("nothing-over-jog-%1").arg(&opener - openers));
        user.click("cmdPosAnfugen");
        user.giveKeyboard();
        right = !right;
    }

    // The menu bar's own popup takes the keyboard: the release goes to it.
    ASSERT_NO_FATAL_FAILURE(beginJog(true, right));
    user.openFileMenu();
    endJog(true, right);
    EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 500))
        << "the release sent to the popup stops the jog";
    xinput::key(QStringLiteral("Escape"));
    settle(300);
    user.click("cmdPosAnfugen");

    user.saveAs(QStringLiteral("stopp"), QStringLiteral("stopp.RB3"));
    const QList<QByteArray> lines = armilo.readFile(QStringLiteral("stopp.RB3")).split('\n');
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(openers)) + 4)
        << armilo.readFile(QStringLiteral("stopp.RB3")).toStdString();
    // Each jog was let go in the middle of the range: none ran on to an end.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const int column = columnOf(lines[i]);
        EXPECT_GT(column, 0) << "line " << i + 1 << ": " << lines[i].toStdString();
        EXPECT_LT(column, 240) << "line " << i + 1 << ": " << lines[i].toStdString();
    }
    EXPECT_TRUE(armilo.running());
}

TEST_F(NothingOverMotionOnScreen, DuringARunTheListsContextMenuStaysShutAndHaltStopsIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Two lines far apart: the run takes seconds.
    ASSERT_NO_FATAL_FAILURE(beginJog(true, true));
    settle(1500);
    endJog(true, true);
    ASSERT_TRUE(user.waitForColour(columnShape(), colour::white, 1000));
    user.click("cmdPosAnfugen");
    user.click("cmdScriptStarten");
    ASSERT_TRUE(user.waitForColour(columnShape(), colour::lime, 3000)) << "the run drives";
    WindowWatch watch;
    xinput::rightClick(armilo.at(middleOf("lstScript")));
    EXPECT_FALSE(somethingOpened(watch)) << "a menu opened over the run";
    user.click("cmdAction"); // HALT
    EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 500));
    EXPECT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 3000));
    screen::keep(user.grabClient({0, 0, 613, 432}), QStringLiteral("nothing-over-run"));
    EXPECT_TRUE(armilo.running());
}

} // namespace
