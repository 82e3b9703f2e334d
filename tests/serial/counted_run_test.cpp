// Counted runs, stops and the output word against the emulated interface:
// the counter and the position the emulator really reached agree.
#include "tests/serial/serial_fixture.h"

#include <array>

namespace {

using CountedRun = SerialOnEmulator;

struct RunCase {
    int32_t motor;
    int32_t direction;
    int32_t count;
    int32_t counterAfter;
    int32_t positionAfter; // start positions are 30, 20, 10, 5
};

TEST_F(CountedRun, EndsAtTheCountOrAtTheEndSwitch) {
    const RunCase cases[] = {
        {1, 2, 12, 0, 42}, // away from home: the whole count
        {2, 1, 7, 0, 13},  // towards home, short of it
        {3, 1, 25, 15, 0}, // the end switch ends it with 15 pulses left
        {4, 2, 1, 0, 6},   // a single pulse
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.motor);
        ASSERT_EQ(library.rbRobMotor(h, c.motor, c.direction, 7, c.count), 0);
        EXPECT_EQ(library.rbGetModeStatus(h, c.motor), 1);
        ASSERT_TRUE(runEnds(c.motor));
        EXPECT_EQ(library.rbGetCounter(h, 2 * c.motor), c.counterAfter);
        exchangesPass(2);
        EXPECT_EQ(emulator.truePosition(c.motor), c.positionAfter);
        EXPECT_EQ(emulator.motorDirection(c.motor), 0);
    }
    EXPECT_EQ(library.rbGetMotors(h), 0);
}

TEST_F(CountedRun, TowardsAClosedEndSwitchEndsAtOnce) {
    ASSERT_EQ(library.rbRobMotor(h, 4, 1, 7, 5), 0);
    ASSERT_TRUE(runEnds(4));
    ASSERT_EQ(emulator.truePosition(4), 0);
    ASSERT_EQ(library.rbRobMotor(h, 4, 1, 7, 9), 0);
    EXPECT_EQ(library.rbGetModeStatus(h, 4), 0);
    EXPECT_EQ(library.rbGetCounter(h, 8), 9);
    exchangesPass(3);
    EXPECT_EQ(emulator.truePosition(4), 0);
}

TEST_F(CountedRun, StoppedEarlyTheCounterKeepsWhatWasNotDriven) {
    for (int stopAll = 0; stopAll < 2; ++stopAll) {
        SCOPED_TRACE(stopAll ? "rbSetMotors(h, 0)" : "rbSetMotor(h, n, 0)");
        std::array<int32_t, 4> before{};
        for (int32_t n = 1; n <= 4; ++n) {
            before[n - 1] = emulator.truePosition(n);
            ASSERT_EQ(library.rbRobMotor(h, n, 2, 7, 1000), 0);
        }
        exchangesPass(40);
        if (stopAll)
            ASSERT_EQ(library.rbSetMotors(h, 0), 0);
        else
            for (int32_t n = 1; n <= 4; ++n)
                ASSERT_EQ(library.rbSetMotor(h, n, 0), 0);
        for (int32_t n = 1; n <= 4; ++n) {
            EXPECT_EQ(library.rbGetModeStatus(h, n), 0);
            const int32_t counter = library.rbGetCounter(h, 2 * n);
            EXPECT_GT(counter, 0);
            EXPECT_LT(counter, 1000);
            exchangesPass(2);
            EXPECT_EQ(emulator.truePosition(n), before[n - 1] + 1000 - counter) << "motor " << n;
        }
    }
}

TEST_F(CountedRun, OutputWordAndFreeRunningMotors) {
    ASSERT_EQ(library.rbSetMotor(h, 1, 1), 0);
    ASSERT_EQ(library.rbSetMotor(h, 2, 2), 0);
    ASSERT_EQ(library.rbRobMotor(h, 4, 2, 7, 500), 0);
    const int32_t word = 0b10'00'10'01;
    EXPECT_EQ(library.rbGetMotors(h), word);
    exchangesPass(2);
    EXPECT_EQ(emulator.lastMotorByte(), word);
    EXPECT_EQ(library.rbGetModeStatus(h, 1), 0) << "a switched-on motor runs no counted run";
    EXPECT_EQ(library.rbGetModeStatus(h, 4), 1);

    // Both bits of a motor set keep it off, as on the interface.
    ASSERT_EQ(library.rbSetMotors(h, 0b00'00'11'10), 0);
    EXPECT_EQ(library.rbGetMotors(h), 0b10);
    EXPECT_EQ(library.rbGetModeStatus(h, 4), 0);
    ASSERT_EQ(library.rbSetMotors(h, 0), 0);
    exchangesPass(2);
    EXPECT_EQ(emulator.lastMotorByte(), 0);
}

TEST_F(CountedRun, BadArgumentsFail) {
    EXPECT_EQ(library.rbSetMotor(h, 0, 1), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbSetMotor(h, 5, 1), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbSetMotor(h, 1, 3), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbRobMotor(h, 1, 0, 7, 5), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetCounter(h, 3), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetCounter(h, 10), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetInputs(h + 1), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetMotors(h), 0);
}

// Far above the robot's own speed: about one pulse per exchange on every axis.
class FastPulses : public SerialOnEmulator {
protected:
    FastPulses() : SerialOnEmulator(emulatorAt(300)) {}
};

TEST_F(FastPulses, NoneIsMissed) {
    for (int32_t n = 1; n <= 4; ++n)
        ASSERT_EQ(library.rbRobMotor(h, n, 2, 7, 400), 0);
    for (int32_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(runEnds(n));
        EXPECT_EQ(library.rbGetCounter(h, 2 * n), 0);
    }
    exchangesPass(2);
    const std::array<int32_t, 4> start{30, 20, 10, 5};
    for (int32_t n = 1; n <= 4; ++n)
        EXPECT_EQ(emulator.truePosition(n), start[n - 1] + 400) << "axis " << n;
}

// Pulse wheels whose every pulse closes and opens the switch, counted by closings.
class ClosingWheels : public SerialOnEmulator {
protected:
    static emulator::EmulatorConfig wheels() {
        emulator::EmulatorConfig config = emulatorAt(140);
        config.closingWheel = true;
        return config;
    }
    ClosingWheels() : SerialOnEmulator(wheels(), serial::PulseCounting::EveryClosing) {}
};

TEST_F(ClosingWheels, CountOneClosingAsOnePulse) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 50), 0);
    ASSERT_EQ(library.rbRobMotor(h, 2, 1, 7, 8), 0);
    ASSERT_TRUE(runEnds(1));
    ASSERT_TRUE(runEnds(2));
    exchangesPass(2);
    EXPECT_EQ(emulator.truePosition(1), 80);
    EXPECT_EQ(emulator.truePosition(2), 12);
}

} // namespace
