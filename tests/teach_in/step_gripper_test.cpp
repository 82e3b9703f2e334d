// Stepping to the line before, after or at the selected one, and the
// gripper commands: a gripper (kind "G") is driven shut or open on axis 4,
// an auxiliary motor (kind "Z") is switched on or off.
#include "tests/teach_in/session_fixture.h"

namespace {

// Three lines; a gripper value 1 closes the gripper (0), 0 opens it (28).
const Positions kLines[] = {{30, 10, 5, 0}, {60, 20, 15, 1}, {90, 30, 25, 0}};

// Turns a script line into the position the robot should reach: the first three fields are
// positions already, the fourth is a command. {60, 20, 15, 1} becomes {60, 20, 15, 0}, and a 0
// there becomes 28.
Positions gripperPosition(const Positions& line) {
    return {line[0], line[1], line[2], line[3] == 1 ? 0 : 28};
}

// The rows count from 0. startRow is selected before the step; endRow must be selected afterwards
// and is also the line driven.
struct StepCase {
    const char* name;
    LineStep line;
    int startRow;
    int endRow;
};

class StepTest : public SessionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, SelectsAndDrivesTheLine) {
    const StepCase c = GetParam();
    TeachInSession& s = ready("G");
    QStringList lines;
    for (const Positions& l : kLines)
        lines << line(l[0], l[1], l[2], l[3]);
    setScript(lines, c.startRow);
    // Starts at a mode the step must not show, so the check for Run also fails if the callback
    // below never ran.
    OperatingMode modeDuring = OperatingMode::Creating;
    // The step returns only when its motion is over, so a look at the mode in between has to be
    // planned before the call.
    platform().after(100, [&] { modeDuring = s.mode(); });
    s.step(c.line);

    EXPECT_EQ(s.script().selectedRow(), c.endRow);
    EXPECT_EQ(truth(), gripperPosition(kLines[c.endRow]));
    EXPECT_EQ(booked(), truth());
    // The state keeps the line's raw values, not positions: after BackFromTheLast the fourth value
    // is 1 while the gripper stands at 0.
    EXPECT_EQ(stateOf(s).LineValues, kLines[c.endRow]);
    EXPECT_EQ(modeDuring, OperatingMode::Run);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_FALSE(motionUnderWay());
    EXPECT_TRUE(dialogs.shown().empty());
}

// At either end of the script a step stays on its row but still drives that line, as the position
// check requires.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StepTest,
    ::testing::Values(StepCase{"BackAtTheFirstLineStays", LineStep::Back, 0, 0},
                      StepCase{"BackFromTheLast", LineStep::Back, 2, 1},
                      StepCase{"ForwardFromTheFirst", LineStep::Forward, 0, 1},
                      StepCase{"ForwardAtTheLastLineStays", LineStep::Forward, 2, 2},
                      StepCase{"DriveToTheSelected", LineStep::Selected, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The axes of a line move together with the gripper standing; it follows
// once they have stopped, as a run drives every line.
TEST_F(SessionTest, TheGripperStandsWhileTheLinesAxesMoveAndFollowsAfter) {
    TeachInSession& s = ready("G");
    // Opens the gripper first, so that the line's closing has a way to go, from 28 to 0. A gripper
    // already shut would stand still in any case.
    s.gripper(GripperCommand::Open);
    ASSERT_EQ(sim().truePosition(GripperAxis), 28);
    setScript({line(60, 20, 15, GripperClose)});
    int32_t columnDuring = 0;
    // No motor direction is -1, so the expected 0 must come from the callback; the column's 0
    // above serves the same end, as a moving axis is not 0.
    int32_t gripperDuring = -1;
    platform().after(100, [&] {
        columnDuring = sim().motorDirection(ColumnAxis);
        gripperDuring = sim().motorDirection(GripperAxis);
    });
    s.step(LineStep::Selected);

    EXPECT_NE(columnDuring, 0) << "the axes were moving";
    EXPECT_EQ(gripperDuring, 0) << "and the gripper stood";
    EXPECT_EQ(truth(), (Positions{60, 20, 15, 0}));
}

TEST_F(SessionTest, StepsWorkBeforeTheFirstHomeRunAndEndInModeThree) {
    // Uses open() and connect() in place of ready(), so no home run comes before the step.
    TeachInSession& s = open();
    connect();
    setScript({line(10, 0, 0, 0)});
    s.step(LineStep::Selected);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(stateOf(s).LineValues, (Positions{10, 0, 0, 0}));
}

TEST_F(SessionTest, AuxiliaryMotorIsSwitchedAndEachSwitchWaitsHalfASecond) {
    TeachInSession& s = ready("Z");
    struct Step {
        GripperCommand command;
        int32_t value;
        int32_t direction;
    };
    // Close comes first so that the motor is seen running, direction 1, and Open then has
    // something to switch off.
    for (const Step& step : {Step{GripperCommand::Close, GripperClose, 1},
                             Step{GripperCommand::Open, GripperOpen, 0}}) {
        SCOPED_TRACE(step.value);
        OperatingMode modeDuring = OperatingMode::Creating;
        platform().after(100, [&] { modeDuring = s.mode(); });
        const uint64_t start = platform().nowMs();
        s.gripper(step.command);
        const uint64_t took = platform().nowMs() - start;

        EXPECT_EQ(modeDuring, OperatingMode::Run);
        EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
        // Checked after the command has returned: a closed auxiliary motor goes on running until
        // it is opened.
        EXPECT_EQ(sim().motorDirection(4), step.direction);
        // Axes count from 1 but the line's values from 0, so axis 4 is index 3.
        EXPECT_EQ(stateOf(s).LineValues[3], step.value);
        // The wait itself takes 500 ms of the platform's clock; the upper bound leaves under 30 ms
        // for everything else.
        EXPECT_GT(took, 500u);
        EXPECT_LT(took, 530u);
        EXPECT_FALSE(motionUnderWay());
    }
}

TEST_F(SessionTest, GripperClosesToHomeAndOpensToItsLimit) {
    TeachInSession& s = ready("G");
    ASSERT_EQ(robotOf(s).AxisLimit(4), 28);
    struct Step {
        GripperCommand command;
        int32_t value;
        int32_t position;
    };
    // Opening first gives the closing a way to travel, from the limit of 28 back to 0.
    for (const Step& step : {Step{GripperCommand::Open, GripperOpen, 28},
                             Step{GripperCommand::Close, GripperClose, 0}}) {
        SCOPED_TRACE(step.value);
        s.gripper(step.command);
        EXPECT_EQ(sim().truePosition(4), step.position);
        EXPECT_EQ(robotOf(s).AxisPos(4), step.position);
        EXPECT_EQ(stateOf(s).LineValues[3], step.value);
        EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    }
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0})) << "only axis 4 moved";
}

// A script line's gripper field closes the gripper only when it is 1.
TEST_F(SessionTest, OnlyAGripperValueOfOneClosesTheGripper) {
    TeachInSession& s = ready("G");
    // Each value other than 1, after the first, follows a 1, so it finds the gripper shut and must
    // really open it. Negative and larger numbers open it just as 0 does.
    for (int32_t value : {2, 1, -1, 1, 5, 1, 0}) {
        setScript({line(0, 0, 0, value)});
        s.step(LineStep::Selected);
        EXPECT_EQ(sim().truePosition(4), value == 1 ? 0 : 28) << value;
        // The value is kept as written in the script: a 5 stays 5 and is not turned into 0.
        EXPECT_EQ(stateOf(s).LineValues[3], value);
    }
}

} // namespace
