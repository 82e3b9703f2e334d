// The gripper buttons "+" and "-": a gripper (kind "G") is driven shut or
// open on axis 4, an auxiliary motor (kind "Z") is switched on or off.
#include "tests/app/driving_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

// Switches the motor on, then off, so that the second step has a running motor to stop.
TEST_F(DrivingTest, AuxiliaryMotorIsSwitchedAndEachSwitchWaitsHalfASecond) {
    TfrmMain& window = ready("Z");
    struct Step {
        QLabel* label;
        int32_t value;
        int32_t direction;
    };
    for (const Step& step : {Step{ui.lblM4Zu, 1, 1}, Step{ui.lblM4Auf, 0, 0}}) {
        SCOPED_TRACE(step.value);
        uint8_t modeDuring = 0;
        // The click returns only after its wait, so the mode during it has to be sampled from a
        // timed callback. If that never ran, modeDuring would stay 0 and fail the check for 4.
        platform().after(100, [&] { modeDuring = window.state().Mode; });
        const uint64_t start = platform().nowMs();
        QTest::mouseClick(step.label, Qt::LeftButton);
        const uint64_t took = platform().nowMs() - start;

        EXPECT_EQ(modeDuring, 4);
        EXPECT_EQ(window.state().Mode, 3);
        EXPECT_EQ(sim().motorDirection(4), step.direction);
        EXPECT_EQ(window.state().LineValues[3], step.value);
        // The bounds allow the half second plus less than 30 ms for polling.
        EXPECT_GT(took, 500u);
        EXPECT_LT(took, 530u);
        EXPECT_EQ(window.motionDepth(), 0);
    }
}

TEST_F(DrivingTest, GripperClosesToHomeAndOpensToItsLimit) {
    TfrmMain& window = ready("G");
    ASSERT_EQ(window.robot().AxisLimit(4), 28);
    struct Step {
        QLabel* label;
        int32_t value;
        int32_t position;
    };
    // Home is already the closed position, so opening comes first: 0 to 28, then 28 to 0. The
    // other way round, closing would move nothing.
    for (const Step& step : {Step{ui.lblM4Auf, 0, 28}, Step{ui.lblM4Zu, 1, 0}}) {
        SCOPED_TRACE(step.value);
        QTest::mouseClick(step.label, Qt::LeftButton);
        EXPECT_EQ(sim().truePosition(4), step.position);
        EXPECT_EQ(window.robot().AxisPos(4), step.position);
        EXPECT_EQ(window.state().LineValues[3], step.value);
        EXPECT_EQ(window.state().Mode, 3);
    }
    EXPECT_EQ(truth(), (std::array<int32_t, 4>{0, 0, 0, 0})) << "only axis 4 moved";
}

// A script line's gripper field closes the gripper only when it is 1.
TEST_F(DrivingTest, OnlyAGripperValueOfOneClosesTheGripper) {
    TfrmMain& window = ready("G");
    // Each value other than 1 follows home or a 1, so the gripper starts closed at 0 and must
    // really travel to 28 to pass. A 2 treated as "close" would leave it at 0.
    for (int32_t value : {2, 1, -1, 1, 5, 1, 0}) {
        // Axes 1 to 3 stay at home, so only the gripper field has an effect.
        setScript({line(0, 0, 0, value)});
        window.findChild<QPushButton*>("cmdAufPosition")->click();
        EXPECT_EQ(sim().truePosition(4), value == 1 ? 0 : 28) << value;
        EXPECT_EQ(window.state().LineValues[3], value);
    }
}
