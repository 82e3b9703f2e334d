// Pulse steps from beyond either end of an axis, by Shift with a jog key
// and by a jog symbol's step menu.
//
// From beyond either end of the axis, a step towards that end moves
// nothing, and one the other way moves back towards the workspace: never a
// pulse against the step's direction. The column is booked beyond its limit
// once the limit is lowered below where it stands, and below 0 once a hand
// pushed it away from home and a line drove it back past 0. A move's target
// is capped at the limit (TKelvRobot::MoveTo), so a step back from beyond the
// limit ends at the limit, however few pulses it asked for.
#include "app/teaching_input/control_tags.h"
#include "tests/teaching_input/input_fixture.h"

#include <ostream>
#include <string>

namespace {

struct BeyondCase {
    const char* name;
    bool belowHome; // otherwise beyond the limit
    AxisDirection direction;
    int32_t pulses;
    bool byKey;    // Shift with the jog key, one pulse; otherwise the step menu's
    int32_t moved; // pulses towards the limit
};

void PrintTo(const BeyondCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int32_t kBeyondLimit = 200; // the limit lowered to 150
constexpr int32_t kBelowHome = -10;

class JogPulsesBeyondTest : public InputTest, public ::testing::WithParamInterface<BeyondCase> {
protected:
    TeachInSession& readyBeyond(bool belowHome) {
        TeachInSession& s = ready();
        if (belowHome) {
            sim().pushByHand(ColumnAxis, 30);
            robotOf(s).MoveTo(kBelowHome, NoMove, NoMove, NoMove);
        } else {
            robotOf(s).MoveTo(kBeyondLimit, NoMove, NoMove, NoMove);
            robotOf(s).AxisLimit(ColumnAxis) = 150;
        }
        return s;
    }
};

TEST_P(JogPulsesBeyondTest, NeverMovesAgainstTheStep) {
    const BeyondCase& c = GetParam();
    TeachInSession& s = readyBeyond(c.belowHome);
    const int32_t from = c.belowHome ? kBelowHome : kBeyondLimit;
    ASSERT_EQ(booked()[0], from);
    const int32_t trueFrom = truth()[0];
    const bool right = c.direction == AxisDirection::TowardsLimit;
    if (c.byKey) {
        const KeyStroke key = stroke(right ? Qt::Key_Right : Qt::Key_Left, kCtrl | kShift,
                                     right ? kRightKey : kLeftKey);
        EXPECT_TRUE(input().keyPressed(key));
        input().keyReleased(key);
    } else {
        input().stepMenuChosen(static_cast<int>(right ? JogTag::ColumnRight : JogTag::ColumnLeft),
                               c.pulses);
    }
    EXPECT_EQ(booked()[0], from + c.moved);
    EXPECT_EQ(truth()[0], trueFrom + c.moved);
    EXPECT_EQ(sim().motorDirection(1), 0);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, JogPulsesBeyondTest,
    ::testing::Values(BeyondCase{"BeyondTheLimitOneOn", false, kLimit, 1, false, 0},
                      BeyondCase{"BeyondTheLimitTenOn", false, kLimit, 10, false, 0},
                      BeyondCase{"BeyondTheLimitShiftRight", false, kLimit, 1, true, 0},
                      BeyondCase{"BeyondTheLimitOneBack", false, kHome, 1, false, -50},
                      BeyondCase{"BeyondTheLimitTenBack", false, kHome, 10, false, -50},
                      BeyondCase{"BeyondTheLimitShiftLeft", false, kHome, 1, true, -50},
                      BeyondCase{"BelowHomeOneOn", true, kHome, 1, false, 0},
                      BeyondCase{"BelowHomeTenOn", true, kHome, 10, false, 0},
                      BeyondCase{"BelowHomeShiftLeft", true, kHome, 1, true, 0},
                      BeyondCase{"BelowHomeOneBack", true, kLimit, 1, false, 1},
                      BeyondCase{"BelowHomeTenBack", true, kLimit, 10, false, 10},
                      BeyondCase{"BelowHomeShiftRight", true, kLimit, 1, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
