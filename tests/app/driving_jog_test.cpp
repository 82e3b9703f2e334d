// Jogging: a press on a symbol of the robot picture drives its axis until
// the mouse is released anywhere, the axis reaches its end, or Escape.
#include "app/release_watch.h"
#include "tests/app/driving_fixture.h"
#include "textio/errors.h"
#include "ui/shape_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

// Looks the symbol up by its tag, the number the cases below use; null if no symbol carries it.
ShapeWidget* jogSymbol(const MainWindowControls& ui, int tag) {
    for (ShapeWidget* symbol : {ui.shpM1L, ui.shpM1R, ui.shpM2L, ui.sphM2R, ui.shpM3L, ui.shpM3R})
        if (symbol->tag() == tag)
            return symbol;
    return nullptr;
}

// Tag 2 drives axis 1 and tag 4 drives axis 2, both away from home towards the limit.
constexpr int kColumnRight = 2;
constexpr int kArmForward = 4;

} // namespace

// Where the release that ends a jog is delivered.
enum class ReleaseOn { Symbol, Window, OtherWidget };

// Where, with which button and how long after the press the mouse is let go. The same button is
// used for press and release.
struct ReleaseCase {
    const char* name;
    ReleaseOn target;
    Qt::MouseButton button;
    uint64_t afterMs;
};

class JogReleaseTest : public DrivingTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(JogReleaseTest, BooksThePositionReachedAndTheNextLineRecordsIt) {
    const ReleaseCase c = GetParam();
    TfrmMain& window = ready();
    ShapeWidget* symbol = jogSymbol(ui, kColumnRight);
    QWidget* target = c.target == ReleaseOn::Symbol   ? static_cast<QWidget*>(symbol)
                      : c.target == ReleaseOn::Window ? static_cast<QWidget*>(&window)
                                                      : ui.lstScript->viewport();
    // Both start at 0, which differs from the expected 3 and 1, so a callback that never ran fails
    // the test.
    uint8_t modeWhileJogging = 0;
    int depthWhileJogging = 0;
    // Runs from inside the jog's wait, the one moment at which its mode and depth can be seen.
    // They are read before the release, which asks the jog to stop.
    platform().after(c.afterMs, [&] {
        modeWhileJogging = window.state().Mode;
        depthWhileJogging = window.motionDepth();
        releaseMouseOn(target, c.button);
    });
    pressMouseOn(symbol, c.button);

    // A jog keeps mode 3, unlike the script and gripper commands with their mode 4; only the
    // motion depth tells that something is moving.
    EXPECT_EQ(modeWhileJogging, 3);
    EXPECT_EQ(depthWhileJogging, 1);
    EXPECT_EQ(window.motionDepth(), 0);
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(sim().motorDirection(1), 0);
    const int32_t reached = sim().truePosition(1);
    // The stop comes at an arbitrary point, so the books must take over the position really
    // reached, not the target of the move.
    EXPECT_EQ(booked(), truth());
    EXPECT_LT(reached, window.robot().AxisLimit(1));
    EXPECT_EQ(ui.lblM1Pos->text(), QString::number(reached));
    // With the release due at 0 ms the axis may not have moved at all, so movement is required
    // only of the longer jogs.
    if (c.afterMs > 0) {
        EXPECT_GT(reached, 0);
    }

    ui.cmdPosAnfugen->click();
    // The script starts with one line, so the recorded one is the second, at index 1.
    ASSERT_EQ(ui.lstScript->count(), 2);
    EXPECT_EQ(ui.lstScript->item(1)->text(), line(reached, 0, 0, 0));
    EXPECT_TRUE(dialogs->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Releases, JogReleaseTest,
    ::testing::Values(ReleaseCase{"OnTheSymbol", ReleaseOn::Symbol, Qt::LeftButton, 1000},
                      ReleaseCase{"OnTheWindow", ReleaseOn::Window, Qt::LeftButton, 1000},
                      ReleaseCase{"OnAnotherWidget", ReleaseOn::OtherWidget, Qt::RightButton, 700},
                      // Press and release queued together: the run stops at once.
                      ReleaseCase{"AtOnce", ReleaseOn::OtherWidget, Qt::LeftButton, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A symbol's tag, the axis it drives and whether it drives towards the limit or towards home.
struct JogEnd {
    int tag;
    int axis;
    bool towardsLimit;
};

class JogHeldTest : public DrivingTest, public ::testing::WithParamInterface<JogEnd> {};

TEST_P(JogHeldTest, HeldToTheEndStopsAtHomeOrTheLimit) {
    const JogEnd c = GetParam();
    TfrmMain& window = ready();
    // Starting from 20 leaves room in both directions and tells the results apart: 0 for home, the
    // limit for the far end, and 20 for an axis that must not move.
    window.robot().MoveTo(20, 20, 20, NoMove);
    pressMouseOn(jogSymbol(ui, c.tag)); // never released

    for (int axis = 1; axis <= 3; ++axis) {
        SCOPED_TRACE(axis);
        const int32_t expected = axis != c.axis   ? 20
                                 : c.towardsLimit ? window.robot().AxisLimit(axis)
                                                  : 0;
        EXPECT_EQ(sim().truePosition(axis), expected);
        EXPECT_EQ(window.robot().AxisPos(axis), expected);
        EXPECT_EQ(sim().motorDirection(axis), 0);
    }
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(window.motionDepth(), 0);
}

// Two tags belong to each axis, the odd one towards home and the even one towards the limit: tags
// 5 and 6 both drive axis 3.
INSTANTIATE_TEST_SUITE_P(Symbols, JogHeldTest,
                         ::testing::Values(JogEnd{1, 1, false}, JogEnd{2, 1, true},
                                           JogEnd{3, 2, false}, JogEnd{4, 2, true},
                                           JogEnd{5, 3, false}, JogEnd{6, 3, true}),
                         [](const auto& info) { return "Tag" + std::to_string(info.param.tag); });

// The button stays down throughout the jog, so Escape alone can explain a stop short of the limit.
TEST_F(DrivingTest, EscapeEndsAJogWhileTheMouseIsHeld) {
    TfrmMain& window = ready();
    ShapeWidget* symbol = jogSymbol(ui, kColumnRight);
    platform().after(800, [&] { platform().pressEscape(); });
    pressMouseOn(symbol);

    EXPECT_EQ(sim().motorDirection(1), 0);
    EXPECT_GT(sim().truePosition(1), 0);
    EXPECT_LT(sim().truePosition(1), window.robot().AxisLimit(1));
    EXPECT_EQ(booked(), truth());
    // Ending by Escape leaves no stop request behind; the mouse release is what sets one.
    EXPECT_FALSE(window.robot().HaltRequest);
    // The later release only sets the request, which the next command clears.
    releaseMouseOn(symbol);
    EXPECT_TRUE(window.robot().HaltRequest);
    EXPECT_EQ(window.state().Mode, 3);
}

TEST_F(DrivingTest, ReleaseWatchEndsWithTheJog) {
    sim::SimConfig config;
    config.failAfterMs = 2500; // after the home run, during the jog
    // Has to come before ready(), which opens the window and connects to the simulator.
    configureSimulator(config);
    TfrmMain& window = ready();
    ShapeWidget* symbol = jogSymbol(ui, kColumnRight);

    platform().after(300, [&] { releaseMouseOn(symbol); });
    pressMouseOn(symbol);
    // Cleared by hand, so that if the flag is set again, it can only be by the release that
    // follows.
    window.robot().HaltRequest = false;
    releaseMouseOn(ui.lstScript->viewport());
    EXPECT_FALSE(window.robot().HaltRequest) << "a release after the jog is not watched";

    // Also when the jog ends with an interface failure.
    pressMouseOn(symbol);
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"InterfaceProblem.WaitForMotors."});
    EXPECT_EQ(window.motionDepth(), 0);
    window.robot().HaltRequest = false;
    releaseMouseOn(ui.lstScript->viewport());
    EXPECT_FALSE(window.robot().HaltRequest);
}

// The watch runs the program's code from inside the event loop: an error in
// it is shown, and the release still reaches the control it was meant for.
TEST(ReleaseWatch, AnErrorInItsHandlerIsShownAndTheReleaseGoesOn) {
    ScopedDialogs dialogs;
    ShapeWidget target(ShapeWidget::Kind::Square);
    int released = 0;
    QObject::connect(&target, &ShapeWidget::mouseReleased, [&] { ++released; });
    int handled = 0;
    {
        // The watch lives only in this block, around the click. A click is a press and a release,
        // yet the handler must count one call, and the target must still get its release although
        // the handler threw.
        ReleaseWatch watch([&] {
            ++handled;
            throw ArmiloError(QStringLiteral("kaputt"));
        });
        QTest::mouseClick(&target, Qt::LeftButton);
    }
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"kaputt."});
}

TEST_F(DrivingTest, ClosingDuringAJogIsRefused) {
    TfrmMain& window = ready();
    ShapeWidget* symbol = jogSymbol(ui, kColumnRight);
    // Starts as true, so the test also fails if the callback never ran.
    bool closed = true;
    platform().after(300, [&] {
        // Closing is tried before the release, while the jog's code is still running and needs the
        // window and the robot.
        closed = window.close();
        releaseMouseOn(symbol);
    });
    pressMouseOn(symbol);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.robotAlive());
    EXPECT_TRUE(window.close()) << "once the jog has returned";
}

// The motor's real state and the line value part ways here: the stop switches the motor off, but
// the value stays 1, and the recorded line takes the value.
TEST_F(DrivingTest, JogReleasedEarlySwitchesTheAuxiliaryMotorOffAndKeepsItsLineValue) {
    TfrmMain& window = ready("Z");
    QTest::mouseClick(ui.lblM4Zu, Qt::LeftButton); // "+"
    ASSERT_EQ(sim().motorDirection(4), 1);

    ShapeWidget* symbol = jogSymbol(ui, kArmForward);
    platform().after(600, [&] { releaseMouseOn(symbol); });
    pressMouseOn(symbol);

    EXPECT_EQ(sim().motorDirection(4), 0) << "the stopped move switches motors 1-4 off";
    EXPECT_EQ(window.state().LineValues[3], 1);
    const int32_t reached = sim().truePosition(2);
    EXPECT_GT(reached, 0);
    EXPECT_EQ(window.robot().AxisPos(2), reached);
    ui.cmdPosAnfugen->click();
    // Appending also selects the new line, so the current item is the one just recorded.
    EXPECT_EQ(ui.lstScript->currentItem()->text(), line(0, reached, 0, 1));
}
