// Counted runs, stops and the output word against the emulated interface:
// the position the program books from the counter (target minus the counter
// away from home, target plus it towards home) is where the emulated axis
// really is, overshoot included.
#include "tests/serial/serial_fixture.h"

#include <array>

namespace {

using CountedRun = SerialOnEmulator;

// Where the program books an axis after a run of `count` from `from`.
int32_t booked(int32_t from, int32_t direction, int32_t count, int32_t counter) {
    return direction == kelvio40::AwayFromHome ? from + count - counter : from - count + counter;
}

struct RunCase {
    int32_t motor;
    int32_t direction;
    int32_t count;
    bool endSwitch; // the run ends at the end switch, pulses left over
};

TEST_F(CountedRun, EndsAtTheCountOrAtTheEndSwitchAndBooksTheTruePosition) {
    const RunCase cases[] = {
        {1, 2, 12, false}, // away from home: the whole count
        {2, 1, 7, false},  // towards home, short of it
        {3, 1, 25, true},  // the end switch ends it with about 15 pulses left
        {4, 2, 1, false},  // a single pulse
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.motor);
        const int32_t from = emulator.truePosition(c.motor);
        ASSERT_EQ(library.rbRobMotor(h, c.motor, c.direction, 7, c.count), 0);
        EXPECT_EQ(library.rbGetModeStatus(h, c.motor), 1);
        ASSERT_TRUE(runEnds(c.motor));
        const int32_t counter = library.rbGetCounter(h, 2 * c.motor);
        EXPECT_EQ(emulator.truePosition(c.motor), booked(from, c.direction, c.count, counter));
        EXPECT_EQ(emulator.motorDirection(c.motor), 0);
        if (c.endSwitch)
            EXPECT_GT(counter, 0) << "pulses left at the end switch";
        else
            EXPECT_LE(counter, 0) << "the whole count, and what ran over it";
    }
    EXPECT_EQ(library.rbGetMotors(h), 0);
}

TEST_F(CountedRun, TowardsAClosedEndSwitchEndsAtOnce) {
    ASSERT_EQ(library.rbRobMotor(h, 4, 1, 7, 8), 0);
    ASSERT_TRUE(runEnds(4));
    const int32_t rest = emulator.truePosition(4);
    ASSERT_LE(rest, 0);
    ASSERT_EQ(library.rbRobMotor(h, 4, 1, 7, 9), 0);
    EXPECT_EQ(library.rbGetModeStatus(h, 4), 0);
    EXPECT_EQ(library.rbGetCounter(h, 8), 9);
    exchangesPass(3);
    EXPECT_EQ(emulator.truePosition(4), rest);
    EXPECT_EQ(emulator.motorDirection(4), 0);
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
            // Read at once, as the program books a halted move.
            const int32_t counter = library.rbGetCounter(h, 2 * n);
            EXPECT_EQ(library.rbGetModeStatus(h, n), 0) << "the count is final";
            EXPECT_GT(counter, 0);
            EXPECT_LT(counter, 1000);
            EXPECT_EQ(emulator.truePosition(n), booked(before[n - 1], 2, 1000, counter))
                << "motor " << n;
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
    ASSERT_EQ(library.rbSetMotors(h, 0), 0);
    exchangesPass(2);
    EXPECT_EQ(emulator.lastMotorByte(), 0);
    EXPECT_TRUE(runEnds(4)) << "stopped, it ends once its axis stands";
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

// Pulses as fast as two confirmations allow at a sample every 3.125 ms with
// room for a missed answer, on contacts that do not chatter: every edge is
// counted on every axis at once.
class FastPulses : public SerialOnEmulator {
protected:
    static LibraryOptions fast() {
        LibraryOptions options;
        options.pulsesPerSecond = 100;
        options.bounceMs = 0;
        return options;
    }
    FastPulses() : SerialOnEmulator(emulatorAt(100), fast()) {}
};

TEST_F(FastPulses, NoneIsMissed) {
    const std::array<int32_t, 4> start{30, 20, 10, 5};
    for (int32_t n = 1; n <= 4; ++n)
        ASSERT_EQ(library.rbRobMotor(h, n, 2, 7, 400), 0);
    for (int32_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(runEnds(n));
        EXPECT_EQ(emulator.truePosition(n),
                  booked(start[n - 1], 2, 400, library.rbGetCounter(h, 2 * n)))
            << "axis " << n;
    }
}

// Pulse wheels whose every pulse closes and opens the switch, counted by closings.
class ClosingWheels : public SerialOnEmulator {
protected:
    static emulator::EmulatorConfig wheels() {
        emulator::EmulatorConfig config = emulatorAt(30);
        config.closingWheel = true;
        return config;
    }
    static LibraryOptions closings() {
        LibraryOptions options;
        options.pulses = serial::PulseCounting::EveryClosing;
        options.pulsesPerSecond = 30;
        options.bounceMs = 3;
        return options;
    }
    ClosingWheels() : SerialOnEmulator(wheels(), closings()) {}
};

TEST_F(ClosingWheels, CountOneClosingAsOnePulse) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 50), 0);
    ASSERT_EQ(library.rbRobMotor(h, 2, 1, 7, 8), 0);
    ASSERT_TRUE(runEnds(1));
    ASSERT_TRUE(runEnds(2));
    EXPECT_EQ(library.rbGetCounter(h, 2), 0);
    EXPECT_EQ(library.rbGetCounter(h, 4), 0);
    EXPECT_EQ(emulator.truePosition(1), 80);
    EXPECT_EQ(emulator.truePosition(2), 12);
}

} // namespace
