// The mouse's way in, by the tags of the controls it acts on: a jog symbol
// pressed jogs its own axis towards its own end until a mouse button is let
// go anywhere; a step menu's choice steps that symbol's axis, and the menu
// may not open over a motion; the gripper labels click "+" and "-"; the step
// buttons drive to their lines; and a tag no such control has commands
// nothing.
#include "app/teaching_input/control_tags.h"
#include "tests/teaching_input/input_fixture.h"

#include <ostream>
#include <string>

namespace {

int tagOf(JogTag tag) {
    return static_cast<int>(tag);
}

struct SymbolCase {
    const char* name;
    JogTag tag;
    int axis;
    int direction; // of the axis's motor: 1 home, 2 away
};

void PrintTo(const SymbolCase& c, std::ostream* out) {
    *out << c.name;
}

class JogSymbolTest : public InputTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(JogSymbolTest, PressedJogsItsAxisUntilAReleaseAnywhere) {
    const SymbolCase& c = GetParam();
    readyFast();
    TeachingInput& in = input();
    expectJogUntilRelease(
        c.axis, c.direction, [&] { in.jogSymbolPressed(tagOf(c.tag)); },
        [&] { in.mouseReleased(); });
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, JogSymbolTest,
    ::testing::Values(SymbolCase{"ColumnLeft", JogTag::ColumnLeft, ColumnAxis, 1},
                      SymbolCase{"ColumnRight", JogTag::ColumnRight, ColumnAxis, 2},
                      SymbolCase{"ArmBack", JogTag::ArmBack, ArmHorizontalAxis, 1},
                      SymbolCase{"ArmForward", JogTag::ArmForward, ArmHorizontalAxis, 2},
                      SymbolCase{"ArmUp", JogTag::ArmUp, ArmVerticalAxis, 1},
                      SymbolCase{"ArmDown", JogTag::ArmDown, ArmVerticalAxis, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AStepMenusChoiceStepsItsSymbolsAxis) {
    TeachInSession& s = ready();
    TeachingInput& in = input();
    robotOf(s).MoveTo(100, 100, 100, NoMove);
    EXPECT_TRUE(in.stepMenuMayOpen());
    in.stepMenuChosen(tagOf(JogTag::ArmForward), 10); // "10 Impulse"
    EXPECT_EQ(truth(), (Positions{100, 110, 100, 0}));
    in.stepMenuChosen(tagOf(JogTag::ArmUp), 1); // "1 Impuls"
    EXPECT_EQ(truth(), (Positions{100, 110, 99, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// Over a motion the menu does not open, and a choice that still comes (a
// menu opened before) starts no second move over it.
TEST_F(InputTest, AStepMenuIsRefusedOverAMotion) {
    ready();
    TeachingInput& in = input();
    bool mayOpen = true;
    platform().after(200, [&] {
        mayOpen = in.stepMenuMayOpen();
        in.stepMenuChosen(tagOf(JogTag::ArmForward), 10);
    });
    platform().after(400, [&] { in.mouseReleased(); });
    in.jogSymbolPressed(tagOf(JogTag::ColumnRight));
    EXPECT_FALSE(mayOpen);
    EXPECT_GT(truth()[0], 0);
    EXPECT_EQ(truth()[1], 0) << "no step over the jog";
    EXPECT_TRUE(in.stepMenuMayOpen()) << "once the jog has ended";
}

// A mouse jog under way: a teaching key neither starts anything nor, with
// its release, stops the jog.
TEST_F(InputTest, AKeyDuringAMouseJogIsIgnored) {
    readyFast();
    TeachingInput& in = input();
    const Positions before = truth();
    const KeyStroke forward = stroke(Qt::Key_8, kKeypad, kKeypad8);
    bool taken = false;
    platform().after(10, [&] {
        taken = in.keyPressed(forward);
        in.keyReleased(forward);
    });
    int32_t atRelease = 0;
    platform().after(40, [&] {
        atRelease = truth()[0];
        in.mouseReleased();
    });
    in.jogSymbolPressed(tagOf(JogTag::ColumnRight));
    EXPECT_TRUE(taken) << "the input's, as ever";
    EXPECT_GE(atRelease - before[0], 35) << "its release did not stop the column";
    EXPECT_EQ(truth()[1], before[1]);
    EXPECT_EQ(booked(), truth());
}

TEST_F(InputTest, TheGripperLabelsClickPlusAndMinus) {
    TeachInSession& s = ready("G");
    TeachingInput& in = input();
    in.gripperLabelClicked(static_cast<int>(GripperTag::Open)); // "-"
    EXPECT_EQ(truth()[3], 28);
    EXPECT_EQ(stateOf(s).LineValues[3], GripperOpen);
    in.gripperLabelClicked(static_cast<int>(GripperTag::Close)); // "+"
    EXPECT_EQ(truth()[3], 0);
    EXPECT_EQ(stateOf(s).LineValues[3], GripperClose);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

struct StepButtonCase {
    const char* name;
    StepTag tag;
    int row; // driven to from line 1 of three
};

void PrintTo(const StepButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class StepButtonTest : public InputTest, public ::testing::WithParamInterface<StepButtonCase> {};

TEST_P(StepButtonTest, DrivesToItsLine) {
    const StepButtonCase& c = GetParam();
    TeachInSession& s = ready();
    setScript({line(10, 0, 0, 0), line(20, 0, 0, 0), line(30, 0, 0, 0)}, 1);
    input().stepButtonClicked(static_cast<int>(c.tag));
    EXPECT_EQ(s.script().selectedRow(), c.row);
    EXPECT_EQ(truth()[0], 10 * (c.row + 1));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StepButtonTest,
                         ::testing::Values(StepButtonCase{"Back", StepTag::Back, 0},
                                           StepButtonCase{"Forward", StepTag::Forward, 2},
                                           StepButtonCase{"Selected", StepTag::Selected, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, ATagNoSuchControlHasCommandsNothing) {
    TeachInSession& s = ready();
    TeachingInput& in = input();
    setScript({line(10, 10, 10, 1)});
    robotOf(s).MoveTo(50, 50, 50, NoMove);
    const Positions before = truth();
    const size_t reports = view.motions.size();
    for (int tag : {0, 7, -1}) {
        in.jogSymbolPressed(tag);
        in.mouseReleased();
        in.stepMenuChosen(tag, 10);
    }
    for (int tag : {2, -1})
        in.gripperLabelClicked(tag);
    for (int tag : {0, 4, -1})
        in.stepButtonClicked(tag);
    EXPECT_EQ(truth(), before);
    EXPECT_EQ(view.motions.size(), reports);
    EXPECT_EQ(stateOf(s).LineValues[3], 0);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

} // namespace
