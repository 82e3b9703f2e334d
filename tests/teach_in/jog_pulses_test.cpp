// Steps of a number of pulses, the session's command behind a jog symbol's
// step menu and Shift with a jog key: that far within 0 and the limit, only
// in mode 3, and never over another motion.
#include "tests/teach_in/session_fixture.h"

#include <string>

namespace {

constexpr AxisDirection kHome = AxisDirection::TowardsHome;
constexpr AxisDirection kLimit = AxisDirection::TowardsLimit;

struct PulsesCase {
    const char* name;
    AxisDirection direction; // of the column
    int32_t from;
    int32_t pulses;
    int32_t to;
};

class JogPulsesTest : public SessionTest, public ::testing::WithParamInterface<PulsesCase> {};

TEST_P(JogPulsesTest, MovesThatFarWithinHomeAndTheLimit) {
    const PulsesCase& c = GetParam();
    TeachInSession& s = ready();
    robotOf(s).MoveTo(c.from, NoMove, NoMove, NoMove);
    ASSERT_EQ(truth()[0], c.from);
    s.jogPulses(ColumnAxis, c.direction, c.pulses);
    EXPECT_EQ(truth()[0], c.to);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

INSTANTIATE_TEST_SUITE_P(Steps, JogPulsesTest,
                         ::testing::Values(PulsesCase{"TenRight", kLimit, 100, 10, 110},
                                           PulsesCase{"OneLeft", kHome, 100, 1, 99},
                                           PulsesCase{"TenRightNearTheLimit", kLimit, 235, 10, 240},
                                           PulsesCase{"AtTheLimit", kLimit, 240, 1, 240},
                                           PulsesCase{"TenLeftNearHome", kHome, 3, 10, 0},
                                           PulsesCase{"AtHome", kHome, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, PulseStepsOnlyInModeThreeAndNotOverAnotherMotion) {
    TeachInSession& s = open();
    connect();
    s.jogPulses(ColumnAxis, AxisDirection::TowardsLimit, 10); // mode 2
    EXPECT_EQ(truth(), (Positions{30, 20, 10, 5}));
    driveHome();
    platform().after(200, [&] { s.jogPulses(ArmHorizontalAxis, AxisDirection::TowardsLimit, 10); });
    platform().after(400, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    EXPECT_EQ(truth()[1], 0);
    EXPECT_GT(truth()[0], 0);
}

} // namespace
