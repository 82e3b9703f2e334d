// Every motion command clears the stop request before it moves: a jog's
// release leaves the request set, and the next command must still move.
#include "tests/app/driving_fixture.h"
#include "ui/shape_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>

namespace {

using Positions = std::array<int32_t, 4>;

// The name must equal the widget's object name exactly; findChild returns null for any other.
ShapeWidget* symbolNamed(TfrmMain& window, const char* name) {
    return window.findChild<ShapeWidget*>(QString::fromUtf8(name));
}

// One command to run after the jog, with the state it must leave behind. A single test body can so
// check commands that move three axes and commands that only touch axis 4.
struct AfterReleaseCase {
    const char* name;
    const char* robType;
    std::function<void(TfrmMain&)> command;
    // Where axes 1 to 4 then are; -1 for the arm: where the jog left it.
    Positions reached;
    // Expected direction of motor 4 at the end: 1 only where the auxiliary motor is left running,
    // 0 where a gripper move has finished.
    int32_t motor4Direction;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const AfterReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class AfterReleaseTest : public DrivingTest,
                         public ::testing::WithParamInterface<AfterReleaseCase> {};

TEST_P(AfterReleaseTest, TheNextCommandStillMoves) {
    const AfterReleaseCase& c = GetParam();
    TfrmMain& window = ready(c.robType);
    // Row 0 is selected, so a step forward ends at 60, 20, 15, while a step back has no earlier
    // line and ends at 30, 10, 5. Both lines have gripper value 0, which leaves axis 4 at 28.
    setScript({line(30, 10, 5, 0), line(60, 20, 15, 0)}, 0);
    // A short jog of the arm forward: its release leaves the request set.
    ShapeWidget* forward = symbolNamed(window, "sphM2R");
    // Scheduled before the press, because pressMouseOn returns only once the jog is over.
    platform().after(200, [&] { releaseMouseOn(forward); });
    pressMouseOn(forward);
    // Without the request still set, the command below would prove nothing.
    ASSERT_TRUE(window.robot().HaltRequest);
    const int32_t armAfterJog = truth()[1];
    ASSERT_GT(armAfterJog, 0);

    c.command(window);

    Positions expected = c.reached;
    // The jog's length depends on timing, so the measured position replaces the -1: {0, -1, 0, 28}
    // with the arm at 12 becomes {0, 12, 0, 28}.
    if (expected[1] < 0)
        expected[1] = armAfterJog;
    EXPECT_EQ(truth(), expected);
    EXPECT_EQ(sim().motorDirection(4), c.motor4Direction);
    EXPECT_EQ(window.state().Mode, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AfterReleaseTest,
    ::testing::Values(
        AfterReleaseCase{"GripperOpens",
                         "G",
                         [](TfrmMain& w) {
                             QTest::mouseClick(w.findChild<QLabel*>("lblM4Auf"), Qt::LeftButton);
                         },
                         {0, -1, 0, 28},
                         0},
        AfterReleaseCase{
            "AuxiliaryMotorSwitchesOn",
            "Z",
            [](TfrmMain& w) { QTest::mouseClick(w.findChild<QLabel*>("lblM4Zu"), Qt::LeftButton); },
            {0, -1, 0, 0},
            1},
        AfterReleaseCase{"StepForward",
                         "G",
                         [](TfrmMain& w) { w.findChild<QPushButton*>("cmdVor")->click(); },
                         {60, 20, 15, 28},
                         0},
        AfterReleaseCase{"StepBack",
                         "G",
                         [](TfrmMain& w) { w.findChild<QPushButton*>("cmdZuruck")->click(); },
                         {30, 10, 5, 28},
                         0},
        AfterReleaseCase{
            "ScriptRun",
            "G",
            [](TfrmMain& w) { w.findChild<QPushButton*>("cmdScriptStarten")->click(); },
            {60, 20, 15, 28},
            0},
        AfterReleaseCase{"DriveToTheSelected",
                         "G",
                         [](TfrmMain& w) { w.findChild<QPushButton*>("cmdAufPosition")->click(); },
                         {30, 10, 5, 28},
                         0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second jog starts with the request that the first one's release left set, so axis 1 would
// stay at 0 if that request were not cleared.
TEST_F(DrivingTest, AJogAfterAnotherJogsReleaseMoves) {
    TfrmMain& window = ready("G");
    for (const char* name : {"sphM2R", "shpM1R"}) {
        ShapeWidget* symbol = window.findChild<ShapeWidget*>(QString::fromUtf8(name));
        platform().after(300, [&] { releaseMouseOn(symbol); });
        pressMouseOn(symbol);
    }
    EXPECT_GT(truth()[0], 0);
    EXPECT_GT(truth()[1], 0);
}
