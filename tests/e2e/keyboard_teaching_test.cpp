// Teaching from the keyboard on the real program, with real keys held down
// on an X server whose key auto-repeat is on: Shift moves one pulse per
// press however long it is held; a held key jogs, its repeats never stop
// the jog, its release does, and so does letting go of Ctrl first; the
// window losing the keyboard stops a jog. And the line dialog and undo as a
// user meets them, with the pictures of both.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "ui/key_repeat.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Longer than the X server's delay before a held key repeats (660 ms), so
// that it repeats a dozen times.
constexpr int kHoldMs = 1200;

// A point in the middle of script line `row` (0 first) of the list.
QPoint lineOnList(int row) {
    const QRect list = clientRect("lstScript");
    return {list.left() + 60, list.top() + 2 + 16 * row + 8};
}

// The four values of a saved script line, or none.
std::optional<std::array<int, 4>> valuesOf(const QByteArray& line) {
    static const QRegularExpression fields(
        QStringLiteral("^ *(-?\\d+) +(-?\\d+) +(-?\\d+) +(-?\\d+)\\r$"));
    const auto match = fields.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    return std::array<int, 4>{match.captured(1).toInt(), match.captured(2).toInt(),
                              match.captured(3).toInt(), match.captured(4).toInt()};
}

// Where a running motor shows.
QPoint columnShape() {
    return insideOf("shpSaule", {14, 21});
}
QPoint armShape() {
    return insideOf("shpArmH", {30, 4});
}

class KeyboardTeaching : public ::testing::Test {
protected:
    void start() {
        ASSERT_TRUE(xinput::autoRepeatOn());
        armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("100")}});
        user.switchOn();
        user.driveHome();
        user.giveKeyboard();
    }
    // Holds the combination for `ms` and lets go; false if `shape` showed
    // its motor stopped at any moment while it was held.
    bool holdWhileRunning(const QString& combination, int ms, QPoint shape) {
        xinput::keyDown(combination);
        const bool started = user.waitForColour(shape, colour::lime, 3000);
        bool ranThroughout = started;
        waitUntil(
            [&] {
                ranThroughout = ranThroughout && user.colourAt(shape) == colour::lime;
                return false;
            },
            ms, 30);
        xinput::keyUp(combination);
        return ranThroughout;
    }
    // The lines of the script saved under `name`.
    QList<QByteArray> savedLines(const QString& name) {
        user.saveAs(name, name + QStringLiteral(".RB3"));
        user.giveKeyboard();
        return armilo.readFile(name + QStringLiteral(".RB3")).split('\n');
    }

    ArmiloUnderTest armilo;
    UserSteps user{armilo};
};

TEST_F(KeyboardTeaching, StepsJogsAndStopsWithAutoRepeatOn) {
    ASSERT_NO_FATAL_FAILURE(start());

    // Shift: one pulse per press, held well beyond the repeat's delay.
    for (const char* combination : {"shift+KP_6", "ctrl+shift+Right"}) {
        xinput::keyDown(QString::fromLatin1(combination));
        settle(kHoldMs);
        xinput::keyUp(QString::fromLatin1(combination));
        settle(300);
    }
    EXPECT_EQ(user.colourAt(columnShape()), colour::white);
    user.click("cmdPosAnfugen");

    // Held, the column runs all the while, auto-repeat and all; let go, it stops.
    EXPECT_TRUE(holdWhileRunning(QStringLiteral("ctrl+Right"), kHoldMs, columnShape()))
        << "the column stopped while the key was held";
    EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 1000)) << "the release stops it";
    screen::keep(user.grabClient({0, 0, 613, 432}), QStringLiteral("keys-after-jog"));
    settle(300);
    user.click("cmdPosAnfugen");

    // The window losing the keyboard, the key still held, stops a jog.
    xinput::keyDown(QStringLiteral("KP_8"));
    ASSERT_TRUE(user.waitForColour(armShape(), colour::lime, 3000));
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
    elsewhere.setGeometry(armilo.windowRect().right() + 40, 40, 200, 100);
    elsewhere.show();
    settle(200);
    xinput::focus(elsewhere.winId());
    EXPECT_TRUE(user.waitForColour(armShape(), colour::white, 1000))
        << "stopped as the keyboard went";
    settle(kHoldMs); // still held, repeating into the other window
    EXPECT_EQ(user.colourAt(armShape()), colour::white) << "and stays stopped";
    xinput::keyUp(QStringLiteral("KP_8"));
    elsewhere.hide();
    user.giveKeyboard();

    const QList<QByteArray> lines = savedLines(QStringLiteral("tasten"));
    ASSERT_EQ(lines.size(), 4) << armilo.readFile(QStringLiteral("tasten.RB3")).toStdString();
    EXPECT_EQ(lines[1], "     2     0     0     0\r") << "two presses, two pulses";
    const auto jogged = valuesOf(lines[2]);
    ASSERT_TRUE(jogged) << lines[2].toStdString();
    // About 1.2 s at 100 pulses a second, after the 2 pulses; short of the limit of 240.
    EXPECT_GT((*jogged)[0], 2 + 100);
    EXPECT_LT((*jogged)[0], 240);
    EXPECT_TRUE(armilo.running());
}

TEST_F(KeyboardTeaching, LineDialogAndUndo) {
    ASSERT_NO_FATAL_FAILURE(start());
    user.click("cmdPosAnfugen"); // a second line, at home too

    // A double-click on the second line; the first field has the keyboard.
    xinput::doubleClick(armilo.at(lineOnList(1)));
    const QString dialogCaption = QStringLiteral("^Armilo : Scriptzeile$");
    const xinput::WindowId dialog = user.waitForWindow(dialogCaption);
    const QRect place = xinput::geometry(dialog);
    screen::keep(screen::grab(place), QStringLiteral("line-dialog-edit"));
    xinput::type(QStringLiteral("241"));
    xinput::click(place.topLeft() + QPoint(20 + 44, 192 + 12)); // "OK"
    user.waitForWindow(QStringLiteral("^Fehler$"));
    screen::keep(screen::grab(armilo.windowRect().united(place)),
                 QStringLiteral("line-dialog-wrong-value"));
    xinput::key(QStringLiteral("Return"));
    ASSERT_TRUE(user.waitForWindowGone(QStringLiteral("^Fehler$")));
    EXPECT_FALSE(xinput::findWindows(dialogCaption).isEmpty()) << "the dialog stays open";
    // The wrong field has the keyboard again, its text selected.
    xinput::type(QStringLiteral("12"));
    xinput::key(QStringLiteral("Tab"));
    xinput::type(QStringLiteral("5"));
    xinput::click(place.topLeft() + QPoint(20 + 44, 192 + 12)); // "OK"
    ASSERT_TRUE(user.waitForWindowGone(dialogCaption));

    // "Anfahren" from the same line drives there.
    xinput::doubleClick(armilo.at(lineOnList(1)));
    user.waitForWindow(dialogCaption);
    xinput::click(place.topLeft() + QPoint(116 + 44, 192 + 12)); // "Anfahren"
    ASSERT_TRUE(user.waitForWindowGone(dialogCaption));
    EXPECT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    settle(300);
    user.giveKeyboard();
    user.click("cmdPosAnfugen"); // where it drove to

    // Undo: the append, then the edit; redo the edit.
    xinput::key(QStringLiteral("ctrl+z"));
    xinput::key(QStringLiteral("ctrl+z"));
    xinput::key(QStringLiteral("ctrl+y"));
    settle(300);
    // The list's context menu names what the next undo and redo do.
    xinput::rightClick(armilo.at(lineOnList(0)));
    settle(400);
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("list-context-menu"));
    xinput::key(QStringLiteral("Escape"));
    settle(200);

    const QList<QByteArray> lines = savedLines(QStringLiteral("zeile"));
    ASSERT_EQ(lines.size(), 3) << armilo.readFile(QStringLiteral("zeile.RB3")).toStdString();
    EXPECT_EQ(lines[0], "     0     0     0     0\r");
    EXPECT_EQ(lines[1], "    12     5     0     0\r") << "the line as typed, the edit redone";

    // "Neu" by its key on a changed script, and undone: the script and its name are back.
    user.click("cmdPosAnfugen");
    xinput::key(QStringLiteral("ctrl+n"));
    EXPECT_TRUE(
        waitUntil([&] { return armilo.caption().endsWith(QStringLiteral("[Neu]")); }, 5000));
    xinput::key(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(
        waitUntil([&] { return armilo.caption().endsWith(QStringLiteral("[zeile.RB3]")); }, 5000))
        << armilo.caption().toStdString();
    // Changed, so the end asks; "&Nein".
    user.click("cmdEnde");
    user.waitForWindow(QStringLiteral("^Information$"));
    xinput::key(QStringLiteral("n"));
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

// A step from below home (the home run stopped short, so that home is
// booked where the column stood, and a line driving it 10 pulses back past
// 0) never moves against its direction: towards home nothing moves, away
// from home it moves as far as asked; with Shift and the key, and with the
// jog symbols' step menus.
TEST_F(KeyboardTeaching, AStepFromBelowHomeNeverMovesAgainstItsDirection) {
    ASSERT_TRUE(xinput::autoRepeatOn());
    armilo.writeFile(QStringLiteral("unter.RB3"), "   -10     0     0     0\r\n");
    armilo.start({}); // 25 pulses a second, the column 30 pulses from home
    user.switchOn();
    user.click("cmdAction"); // "STARTEN"
    settle(300);
    xinput::key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    EXPECT_TRUE(user.positionsSignShown()) << "stopped short";
    user.giveKeyboard();

    xinput::key(QStringLiteral("ctrl+o"));
    user.waitForWindow(QStringLiteral("^Öffnen$"));
    settle(300);
    xinput::type(QStringLiteral("unter.RB3"));
    xinput::key(QStringLiteral("Return"));
    ASSERT_TRUE(
        waitUntil([&] { return armilo.caption().endsWith(QStringLiteral("[unter.RB3]")); }, 5000));
    user.giveKeyboard();
    user.click("cmdAufPosition"); // "Postion Anfahren": 10 pulses back past 0
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    settle(300);

    // The step menu of a jog symbol: a right-click, then its first or second item.
    const auto stepMenu = [&](const char* symbol, int item) {
        xinput::rightClick(armilo.at(middleOf(symbol)));
        settle(400);
        for (int i = 0; i <= item; ++i)
            xinput::key(QStringLiteral("Down"));
        xinput::key(QStringLiteral("Return"));
        settle(600);
        user.giveKeyboard();
    };
    const auto shiftKey = [&](const char* combination) {
        xinput::key(QString::fromLatin1(combination));
        settle(600);
    };
    shiftKey("ctrl+shift+Left"); // towards home: nothing
    user.click("cmdPosAnfugen");
    stepMenu("shpM1L", 1); // "10 Impulse" towards home: nothing
    user.click("cmdPosAnfugen");
    shiftKey("shift+KP_6"); // away from home: one pulse
    user.click("cmdPosAnfugen");
    stepMenu("shpM1R", 1); // "10 Impulse" away from home
    user.click("cmdPosAnfugen");
    stepMenu("shpM1R", 0); // "1 Impuls"
    user.click("cmdPosAnfugen");

    const QList<QByteArray> lines = savedLines(QStringLiteral("unten"));
    ASSERT_EQ(lines.size(), 7) << armilo.readFile(QStringLiteral("unten.RB3")).toStdString();
    const int expected[] = {-10, -10, -10, -9, 1, 2};
    for (int i = 0; i < 6; ++i) {
        const auto values = valuesOf(lines[i]);
        ASSERT_TRUE(values) << lines[i].toStdString();
        EXPECT_EQ((*values)[0], expected[i]) << "line " << i + 1;
    }
    EXPECT_TRUE(armilo.running());
}

// The held jog has reached the column's end and the key is still held:
// another teaching key does nothing, until the first is let go.
TEST_F(KeyboardTeaching, AnotherKeyIsIgnoredWhileAJogKeyIsHeldAtTheAxissEnd) {
    ASSERT_NO_FATAL_FAILURE(start());
    xinput::keyDown(QStringLiteral("ctrl+Right"));
    ASSERT_TRUE(user.waitForColour(columnShape(), colour::lime, 3000));
    // 240 pulses at 100 a second; then the column stands at its end.
    EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 5000)) << "at its end";
    settle(300);
    for (const char* other : {"KP_8", "shift+KP_8", "KP_Add"}) {
        xinput::keyDown(QString::fromLatin1(other));
        settle(600);
        EXPECT_EQ(user.colourAt(armShape()), colour::white) << other;
        xinput::keyUp(QString::fromLatin1(other));
        settle(200);
    }
    xinput::keyUp(QStringLiteral("ctrl+Right"));
    settle(300);
    user.click("cmdPosAnfugen");
    // Let go: the arm's key jogs again.
    EXPECT_TRUE(holdWhileRunning(QStringLiteral("KP_8"), 300, armShape()));
    EXPECT_TRUE(user.waitForColour(armShape(), colour::white, 1000));
    settle(300);
    user.click("cmdPosAnfugen");

    const QList<QByteArray> lines = savedLines(QStringLiteral("ende"));
    ASSERT_EQ(lines.size(), 4) << armilo.readFile(QStringLiteral("ende.RB3")).toStdString();
    EXPECT_EQ(lines[1], "   240     0     0     0\r") << "nothing else moved, the gripper stayed";
    const auto after = valuesOf(lines[2]);
    ASSERT_TRUE(after) << lines[2].toStdString();
    EXPECT_GT((*after)[1], 0);
}

// Ctrl let go first, the arrow still held and repeating: the Ctrl jog ends,
// and the arrow's repeats start nothing.
TEST_F(KeyboardTeaching, LettingGoOfCtrlFirstStopsACtrlJog) {
    ASSERT_NO_FATAL_FAILURE(start());
    xinput::keyDown(QStringLiteral("ctrl+Right"));
    ASSERT_TRUE(user.waitForColour(columnShape(), colour::lime, 3000));
    settle(300);
    xinput::keyUp(QStringLiteral("ctrl"));
    EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 1000)) << "Ctrl let go stops it";
    settle(kHoldMs); // Right alone, repeating
    EXPECT_EQ(user.colourAt(columnShape()), colour::white) << "and it stays stopped";
    xinput::keyUp(QStringLiteral("Right"));
    EXPECT_TRUE(armilo.running());
}

// Typed values (Ctrl+G) may leave an axis where it is: 999.
TEST_F(KeyboardTeaching, TypedValuesMayLeaveAnAxisWhereItIs) {
    ASSERT_NO_FATAL_FAILURE(start());
    xinput::key(QStringLiteral("ctrl+g"));
    const QString caption = QStringLiteral("^Armilo : Position$");
    const xinput::WindowId dialog = user.waitForWindow(caption);
    const QRect place = xinput::geometry(dialog);
    settle(300);
    xinput::type(QStringLiteral("999")); // the column, selected
    xinput::key(QStringLiteral("Tab"));
    xinput::type(QStringLiteral("30"));
    xinput::click(place.topLeft() + QPoint(116 + 44, 192 + 12)); // "Anfahren"
    ASSERT_TRUE(user.waitForWindowGone(caption)) << "no error box";
    EXPECT_TRUE(xinput::findWindows(QStringLiteral("^Fehler$")).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    settle(300);
    user.giveKeyboard();
    user.click("cmdPosAnfugen");
    const QList<QByteArray> lines = savedLines(QStringLiteral("bleibt"));
    ASSERT_EQ(lines.size(), 3) << armilo.readFile(QStringLiteral("bleibt.RB3")).toStdString();
    EXPECT_EQ(lines[1], "     0    30     0     0\r") << "the column stayed at home";
}

// A window of the test's own that judges each key release it gets, at the
// moment it gets it, as the program does.
class ReleaseJudge : public QWidget {
public:
    std::vector<bool> releasesJudgedRepeats;
    quint32 keycode = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override { keycode = event->nativeScanCode(); }
    void keyReleaseEvent(QKeyEvent* event) override {
        releasesJudgedRepeats.push_back(isAutoRepeat(*event));
    }
};

// The X server's word on a release, whatever Qt made of it: while the key is
// held, every release is its repeat's; once let go, the release is real.
TEST(KeyRepeat, AReleaseOfAKeyStillDownIsItsRepeats) {
    ASSERT_TRUE(xinput::autoRepeatOn());
    ReleaseJudge judge;
    judge.setWindowTitle(QStringLiteral("judge"));
    judge.setGeometry(100, 100, 200, 100);
    judge.show();
    settle(300);
    xinput::moveMouse({200, 150});
    xinput::focus(judge.winId());
    settle(200);

    xinput::keyDown(QStringLiteral("Right"));
    ASSERT_TRUE(waitUntil([&] { return judge.keycode != 0; }, 5000));
    settle(kHoldMs);
    // Even one that Qt did not mark: the server says the key is down.
    const QKeyEvent unmarked(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, judge.keycode, 0,
                             0);
    EXPECT_TRUE(isAutoRepeat(unmarked));
    xinput::keyUp(QStringLiteral("Right"));
    ASSERT_TRUE(waitUntil(
        [&] { return !judge.releasesJudgedRepeats.empty() && !judge.releasesJudgedRepeats.back(); },
        5000));
    settle(200);
    EXPECT_FALSE(isAutoRepeat(unmarked)) << "let go";
    const std::vector<bool>& judged = judge.releasesJudgedRepeats;
    EXPECT_GE(judged.size(), 5u) << "the key repeated while held";
    EXPECT_EQ(std::count(judged.begin(), judged.end(), false), 1) << "one real release, the last";
}

} // namespace
