// The view's table from the controls' tags to the session's commands: each
// jog symbol held drives its own axis to its own end, the gripper labels and
// the step buttons stand for their commands, and a tag no such control has
// commands nothing.
#include "app/teaching_input/control_tags.h"
#include "tests/app/main_window_fixture.h"
#include "ui/shape_widget.h"
#include "ui/tag.h"

#include <QTest>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Drives each jog symbol through one parameterized test on the simulator, then checks the tag
// lookups directly. A SymbolCase pairs a widget's object name with the axis and end that holding
// it must reach. The lookups return optionals, so a tag without a command comes back empty.
struct SymbolCase {
    const char* symbol;
    int axis;
    AxisDirection direction;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SymbolCase; without it a failure prints the struct's raw bytes.
void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.symbol;
}

class JogSymbolTest : public MainWindowTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(JogSymbolTest, HeldDrivesItsAxisToItsEnd) {
    const SymbolCase c = GetParam();
    teachIn();
    TKelvRobot& robot = robotOf(session());
    // Starts the three axes away from home, so that a drive to 0 shows and an axis moved by
    // mistake no longer reads 20.
    robot.MoveTo(20, 20, 20, NoMove);
    // The jog runs inside this call, so the checks can follow directly. With no release, the axis
    // stops only at its end.
    QTest::mousePress(&ui<ShapeWidget>(c.symbol), Qt::LeftButton); // never released

    for (int axis = ColumnAxis; axis <= ArmVerticalAxis; ++axis) {
        SCOPED_TRACE(axis);
        const int32_t end = c.direction == AxisDirection::TowardsLimit ? robot.AxisLimit(axis) : 0;
        // For shpM1R the column must stand at its AxisLimit and both arm axes at 20; for shpM1L
        // the column must stand at 0.
        EXPECT_EQ(sim().truePosition(axis), axis == c.axis ? end : 20);
    }
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The symbol is both the widget lookup key and the test name's suffix, so it must match the object
// name exactly, sphM2R included, and be unique.
INSTANTIATE_TEST_SUITE_P(
    Symbols, JogSymbolTest,
    ::testing::Values(SymbolCase{"shpM1L", ColumnAxis, AxisDirection::TowardsHome},
                      SymbolCase{"shpM1R", ColumnAxis, AxisDirection::TowardsLimit},
                      SymbolCase{"shpM2L", ArmHorizontalAxis, AxisDirection::TowardsHome},
                      SymbolCase{"sphM2R", ArmHorizontalAxis, AxisDirection::TowardsLimit},
                      SymbolCase{"shpM3L", ArmVerticalAxis, AxisDirection::TowardsHome},
                      SymbolCase{"shpM3R", ArmVerticalAxis, AxisDirection::TowardsLimit}),
    [](const auto& info) { return std::string(info.param.symbol); });

TEST_F(MainWindowTest, TheGripperLabelsAndStepButtonsTagsStandForTheirCommands) {
    open();
    const std::pair<const char*, GripperCommand> grippers[] = {
        {"lblM4Zu", GripperCommand::Close},
        {"lblM4Auf", GripperCommand::Open},
    };
    // An empty optional equals no command, so an unknown tag fails here too.
    for (const auto& [name, command] : grippers)
        EXPECT_EQ(gripperForTag(tagOf(&ui<QObject>(name))), command) << name;
    const std::pair<const char*, LineStep> steps[] = {
        {"cmdZuruck", LineStep::Back},
        {"cmdVor", LineStep::Forward},
        {"cmdAufPosition", LineStep::Selected},
    };
    for (const auto& [name, line] : steps)
        EXPECT_EQ(lineStepForTag(tagOf(&ui<QObject>(name))), line) << name;
}

TEST(ControlTags, AnyOtherTagCommandsNothing) {
    for (int tag : {0, 7, -1})
        EXPECT_FALSE(jogForTag(tag).has_value()) << tag;
    for (int tag : {2, -1})
        EXPECT_FALSE(gripperForTag(tag).has_value()) << tag;
    for (int tag : {0, 4, -1})
        EXPECT_FALSE(lineStepForTag(tag).has_value()) << tag;
}

} // namespace
