// Jogging: a jog drives its axis until it is released, the axis reaches its
// end, or Escape; a release leaves the stop request set, and the next
// command must still move.
#include "tests/teach_in/session_fixture.h"

#include <functional>

namespace {

// One moment of release, in milliseconds on the test platform's clock, counted from just before
// the jog starts.
struct ReleaseCase {
    const char* name;
    uint64_t afterMs;
};

class JogReleaseTest : public SessionTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The jog call returns only once the axis has stopped, so whatever has to happen during the motion
// is scheduled beforehand and runs from inside the jog's own wait.
TEST_P(JogReleaseTest, BooksThePositionReachedAndTheNextLineRecordsIt) {
    const ReleaseCase c = GetParam();
    TeachInSession& s = ready();
    // Both start at values the checks below reject, so the test also fails if the callback never
    // runs.
    OperatingMode modeWhileJogging = OperatingMode::Creating;
    bool countedWhileJogging = false;
    platform().after(c.afterMs, [&] {
        modeWhileJogging = s.mode();
        countedWhileJogging = motionUnderWay();
        s.jogRelease();
    });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);

    EXPECT_EQ(modeWhileJogging, OperatingMode::TeachIn);
    EXPECT_TRUE(countedWhileJogging);
    EXPECT_FALSE(motionUnderWay());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(sim().motorDirection(1), 0);
    const int32_t reached = sim().truePosition(1);
    // The position is held in three places that must agree after a stop: the simulator's true one,
    // the robot's booked one and the last one reported to the view.
    EXPECT_EQ(booked(), truth());
    // Strictly below the limit, which shows that the release ended the jog and not the end of the
    // axis.
    EXPECT_LT(reached, robotOf(s).AxisLimit(1));
    EXPECT_EQ(view.motions.back().positions[0], reached);
    // Released at 0 ms the column may not have moved at all, so progress is demanded only of the
    // later releases.
    if (c.afterMs > 0) {
        EXPECT_GT(reached, 0);
    }

    s.appendPosition();
    // The appended line takes the booked column position; the home line was in the script before
    // it.
    EXPECT_EQ(s.script().lines(), QStringList({line(0, 0, 0, 0), line(reached, 0, 0, 0)}));
    EXPECT_TRUE(dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Releases, JogReleaseTest,
                         ::testing::Values(ReleaseCase{"AfterASecond", 1000},
                                           ReleaseCase{"AfterAShortPress", 300},
                                           // Press and release together: the run stops at once.
                                           ReleaseCase{"AtOnce", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct JogEnd {
    int axis;
    AxisDirection direction;
};

class JogHeldTest : public SessionTest, public ::testing::WithParamInterface<JogEnd> {};

// With no release scheduled, the jog call can return only because the axis came to its end, so a
// missing end stop would show up here.
TEST_P(JogHeldTest, HeldToTheEndStopsAtHomeOrTheLimit) {
    const JogEnd c = GetParam();
    TeachInSession& s = ready();
    // Starting at 20 leaves each axis room in both directions, and an axis driven by mistake would
    // no longer stand at 20.
    robotOf(s).MoveTo(20, 20, 20, NoMove);
    s.jog(c.axis, c.direction); // never released

    for (int axis = ColumnAxis; axis <= ArmVerticalAxis; ++axis) {
        SCOPED_TRACE(axis);
        // Jogging the column towards its limit, for example, expects AxisLimit(1) for axis 1 and
        // 20 for axes 2 and 3; towards home it expects 0 for axis 1.
        const int32_t expected = axis != c.axis ? 20
                                 : c.direction == AxisDirection::TowardsLimit
                                     ? robotOf(s).AxisLimit(axis)
                                     : 0;
        EXPECT_EQ(sim().truePosition(axis), expected);
        EXPECT_EQ(robotOf(s).AxisPos(axis), expected);
        EXPECT_EQ(sim().motorDirection(axis), 0);
    }
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_FALSE(motionUnderWay());
}

INSTANTIATE_TEST_SUITE_P(Axes, JogHeldTest,
                         ::testing::Values(JogEnd{ColumnAxis, AxisDirection::TowardsHome},
                                           JogEnd{ColumnAxis, AxisDirection::TowardsLimit},
                                           JogEnd{ArmHorizontalAxis, AxisDirection::TowardsHome},
                                           JogEnd{ArmHorizontalAxis, AxisDirection::TowardsLimit},
                                           JogEnd{ArmVerticalAxis, AxisDirection::TowardsHome},
                                           JogEnd{ArmVerticalAxis, AxisDirection::TowardsLimit}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the parts are joined without separators, as in
                             // Axis1TowardsHome.
                             return "Axis" + std::to_string(info.param.axis) +
                                    (info.param.direction == AxisDirection::TowardsLimit
                                         ? "TowardsLimit"
                                         : "TowardsHome");
                         });

// Only the column and the arm are jogged: the gripper has its own command.
TEST_F(SessionTest, AJogOrPulseStepOfAnyOtherAxisMovesNothing) {
    TeachInSession& s = ready();
    // No axis stands at 0, and the gripper's 14 lies between closed at 0 and open at 28, so a
    // wrong move in either direction would change a value.
    const Positions standing{20, 20, 20, 14};
    robotOf(s).MoveTo(standing[0], standing[1], standing[2], standing[3]);
    // The gripper is a real axis that a jog must refuse; 0, -1 and AxisCount + 1 lie outside the
    // numbering from 1.
    for (int axis : {0, GripperAxis, AxisCount + 1, -1}) {
        for (AxisDirection direction : {AxisDirection::TowardsHome, AxisDirection::TowardsLimit}) {
            SCOPED_TRACE(axis);
            // Set again in each round, so that finding it cleared can only be the work of the jog
            // call that follows.
            robotOf(s).HaltRequest = true;
            s.jog(axis, direction);
            EXPECT_FALSE(robotOf(s).HaltRequest) << "the stop request is cleared all the same";
            s.jogPulses(axis, direction, 10);
        }
    }
    EXPECT_EQ(truth(), standing);
    EXPECT_EQ(booked(), standing);
    EXPECT_FALSE(motionUnderWay());
}

TEST_F(SessionTest, EscapeEndsAJogWhileTheMouseIsHeld) {
    TeachInSession& s = ready();
    platform().after(800, [&] { platform().pressEscape(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);

    EXPECT_EQ(sim().motorDirection(1), 0);
    EXPECT_GT(sim().truePosition(1), 0);
    EXPECT_LT(sim().truePosition(1), robotOf(s).AxisLimit(1));
    EXPECT_EQ(booked(), truth());
    // Unlike a release, Escape leaves no stop request behind once the jog has returned.
    EXPECT_FALSE(robotOf(s).HaltRequest);
    // The later release only sets the request, which the next command clears.
    s.jogRelease();
    EXPECT_TRUE(robotOf(s).HaltRequest);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

TEST_F(SessionTest, JogReleasedEarlySwitchesTheAuxiliaryMotorOffAndKeepsItsLineValue) {
    TeachInSession& s = ready("Z");
    s.gripper(GripperCommand::Close);
    // The motor has to be running before the jog, or finding it off afterwards would prove
    // nothing.
    ASSERT_EQ(sim().motorDirection(4), 1);

    platform().after(600, [&] { s.jogRelease(); });
    s.jog(ArmHorizontalAxis, AxisDirection::TowardsLimit);

    EXPECT_EQ(sim().motorDirection(4), 0) << "the stopped move switches motors 1-4 off";
    // The line value records the commanded state, not the motor's: it stays 1 with the motor off,
    // and the appended line below therefore still ends in 1.
    EXPECT_EQ(stateOf(s).LineValues[3], 1);
    const int32_t reached = sim().truePosition(2);
    EXPECT_GT(reached, 0);
    EXPECT_EQ(robotOf(s).AxisPos(2), reached);
    s.appendPosition();
    EXPECT_EQ(s.script().lines().back(), line(0, reached, 0, 1));
}

TEST_F(SessionTest, MotionCommandsDuringAJogAreIgnored) {
    // A jog leaves the mode at 3, so the other commands stay usable by key
    // while the mouse is held; they must not start a second move.
    TeachInSession& s = ready("G");
    // The target is away from home on all three axes, so a step or script run that slipped through
    // would move the arm off 0.
    setScript({line(30, 30, 30, 0)});
    OperatingMode modeAfterCommands = OperatingMode::Creating;
    // These calls run nested inside the column jog's wait. Each one that got through would leave a
    // trace: the arm off 0, the gripper open at 28, or the column driven back home.
    platform().after(400, [&] {
        s.step(LineStep::Selected);
        s.runScript();
        s.homeRun();
        s.gripper(GripperCommand::Open);
        s.jog(ArmHorizontalAxis, AxisDirection::TowardsLimit);
        modeAfterCommands = s.mode();
    });
    platform().after(800, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);

    EXPECT_EQ(modeAfterCommands, OperatingMode::TeachIn);
    EXPECT_EQ(truth()[1], 0);
    EXPECT_EQ(truth()[3], 0);
    EXPECT_GT(truth()[0], 0);
    EXPECT_EQ(booked(), truth());
    // An ignored gripper command must not change the line value either, or the next recorded line
    // would hold a state the gripper never took.
    EXPECT_EQ(stateOf(s).LineValues[3], 0);
}

// One command given after a released jog, with the positions and the motor 4 direction it must end
// in.
struct AfterReleaseCase {
    const char* name;
    const char* robType;
    std::function<void(TeachInSession&)> command;
    // Where axes 1 to 4 then are; -1 for the arm: where the jog left it.
    Positions reached;
    int32_t motor4Direction;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name; without it a
// failure would print the struct as raw bytes, since std::function has no printed form.
void PrintTo(const AfterReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class AfterReleaseTest : public SessionTest,
                         public ::testing::WithParamInterface<AfterReleaseCase> {};

TEST_P(AfterReleaseTest, TheNextCommandStillMoves) {
    const AfterReleaseCase& c = GetParam();
    TeachInSession& s = ready(c.robType);
    setScript({line(30, 10, 5, 0), line(60, 20, 15, 0)}, 0);
    // A short jog of the arm forward: its release leaves the request set.
    platform().after(200, [&] { s.jogRelease(); });
    s.jog(ArmHorizontalAxis, AxisDirection::TowardsLimit);
    // The point of the test rests on this: without a request left over, a command that forgot to
    // clear it would pass as well.
    ASSERT_TRUE(robotOf(s).HaltRequest);
    const int32_t armAfterJog = truth()[1];
    ASSERT_GT(armAfterJog, 0);

    c.command(s);

    Positions expected = c.reached;
    // How far the arm gets depends on the jog, so -1 is filled in here: GripperOpens then expects
    // 0, armAfterJog, 0 and 28.
    if (expected[1] < 0)
        expected[1] = armAfterJog;
    EXPECT_EQ(truth(), expected);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(sim().motorDirection(4), c.motor4Direction);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_TRUE(s.positionsSure());
}

// The script lines carry 0 as their fourth value, yet the gripper ends open at 28 after each step
// or run. AnotherJog is never released and so ends at the column's limit, 240. The auxiliary motor
// of type Z runs on in direction 1 while its position stays 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, AfterReleaseTest,
    ::testing::Values(
        AfterReleaseCase{"GripperOpens",
                         "G",
                         [](TeachInSession& s) { s.gripper(GripperCommand::Open); },
                         {0, -1, 0, 28},
                         0},
        AfterReleaseCase{"AuxiliaryMotorSwitchesOn",
                         "Z",
                         [](TeachInSession& s) { s.gripper(GripperCommand::Close); },
                         {0, -1, 0, 0},
                         1},
        AfterReleaseCase{"StepForward",
                         "G",
                         [](TeachInSession& s) { s.step(LineStep::Forward); },
                         {60, 20, 15, 28},
                         0},
        AfterReleaseCase{
            "StepBack", "G", [](TeachInSession& s) { s.step(LineStep::Back); }, {30, 10, 5, 28}, 0},
        AfterReleaseCase{
            "ScriptRun", "G", [](TeachInSession& s) { s.runScript(); }, {60, 20, 15, 28}, 0},
        AfterReleaseCase{"DriveToTheSelected",
                         "G",
                         [](TeachInSession& s) { s.step(LineStep::Selected); },
                         {30, 10, 5, 28},
                         0},
        AfterReleaseCase{"AnotherJog",
                         "G",
                         [](TeachInSession& s) { s.jog(ColumnAxis, AxisDirection::TowardsLimit); },
                         {240, -1, 0, 0},
                         0},
        AfterReleaseCase{"HomeRun", "G", [](TeachInSession& s) { s.homeRun(); }, {0, 0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
