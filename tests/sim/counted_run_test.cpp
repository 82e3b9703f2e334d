// Counted runs and plain motor switching, as the robot's bookkeeping relies on them.
#include "tests/sim/sim_test_fixture.h"

namespace {

// At the default 25 pulses a second a pulse takes 40 ms.
constexpr uint64_t kPulseMs = 40;

// A run of 10 pulses away from home takes axis 1 from 30 to 40 in 400 ms. The counter shows the
// pulses still to go, and the mode status is 1 until it reaches 0.
TEST_F(OpenSim, CountedRunCountsDownAndEndsAtZero) {
    ASSERT_NE(h, KELVIO40_FAILURE);
    ASSERT_EQ(sim.rbRobMotor(h, 1, 2, 7, 10), 0);
    EXPECT_EQ(sim.rbGetCounter(h, 2), 10);
    EXPECT_EQ(sim.rbGetModeStatus(h, 1), 1);
    EXPECT_EQ(sim.rbGetMotors(h), 0b10);

    advanceMs(5 * kPulseMs);
    EXPECT_EQ(sim.rbGetCounter(h, 2), 5);
    EXPECT_EQ(sim.truePosition(1), 35);

    // Now at 399 ms: nine whole pulses have passed and the tenth is 1 ms short, so the run must
    // still be on.
    advanceMs(5 * kPulseMs - 1);
    EXPECT_EQ(sim.rbGetCounter(h, 2), 1);
    EXPECT_EQ(sim.rbGetModeStatus(h, 1), 1);
    advanceMs(1);
    EXPECT_EQ(sim.rbGetCounter(h, 2), 0);
    EXPECT_EQ(sim.rbGetModeStatus(h, 1), 0);
    EXPECT_EQ(sim.rbGetMotors(h), 0);

    // Another second must change nothing: the finished run has switched its motor off.
    advanceMs(1000);
    EXPECT_EQ(sim.truePosition(1), 40);
    EXPECT_EQ(sim.rbGetCounter(h, 2), 0);
}

// The axis is 20 pulses from home but is told to run 50, so the end switch stops it first and the
// counter keeps 50 - 20 = 30. A caller can tell from that remainder that the run was cut short.
TEST_F(OpenSim, RunHomeEndsAtTheEndSwitchKeepingWhatWasNotDriven) {
    // Axis 2 starts at 20.
    sim.rbRobMotor(h, 2, 1, 7, 50);
    EXPECT_EQ(sim.rbGetInputs(h) & 0b100, 0); // end switch, input 3, open
    // Long enough for all 50 pulses, so the stop is the end switch's doing and not a lack of time.
    advanceMs(60 * kPulseMs);
    EXPECT_EQ(sim.truePosition(2), 0);
    EXPECT_EQ(sim.rbGetCounter(h, 4), 30);
    EXPECT_EQ(sim.rbGetModeStatus(h, 2), 0);
    EXPECT_EQ(sim.motorDirection(2), 0);
    EXPECT_NE(sim.rbGetInputs(h) & 0b100, 0);

    // Started on the end switch, a run home ends at once.
    sim.rbRobMotor(h, 2, 1, 7, 7);
    EXPECT_EQ(sim.rbGetModeStatus(h, 2), 0);
    EXPECT_EQ(sim.rbGetCounter(h, 4), 7);
}

// Both runs ask for 20 pulses. Axis 3 is switched off after 3, leaving 17 and position 13. Axis 4
// must run on undisturbed for 10 more, leaving 20 - 13 = 7 and position 5 + 13 = 18, until the
// whole word is cleared.
TEST_F(OpenSim, SwitchingOffEndsARunAndKeepsItsCounter) {
    sim.rbRobMotor(h, 3, 2, 7, 20);
    sim.rbRobMotor(h, 4, 2, 7, 20);
    advanceMs(3 * kPulseMs);
    EXPECT_EQ(sim.rbSetMotor(h, 3, 0), 0);
    EXPECT_EQ(sim.rbGetModeStatus(h, 3), 0);
    EXPECT_EQ(sim.rbGetModeStatus(h, 4), 1);
    advanceMs(10 * kPulseMs);
    EXPECT_EQ(sim.rbGetCounter(h, 6), 17);
    EXPECT_EQ(sim.truePosition(3), 13);

    EXPECT_EQ(sim.rbSetMotors(h, 0), 0);
    EXPECT_EQ(sim.rbGetModeStatus(h, 4), 0);
    advanceMs(10 * kPulseMs);
    EXPECT_EQ(sim.rbGetCounter(h, 8), 7);
    EXPECT_EQ(sim.truePosition(4), 18);
}

// The mode status reports counted runs alone: a motor switched on plainly leaves it at 0 although
// the axis moves 100 pulses, from 30 to 130.
TEST_F(OpenSim, PlainMotorRunsUntilSwitchedOffWithoutAModeStatus) {
    EXPECT_EQ(sim.rbSetMotor(h, 1, 2), 0);
    EXPECT_EQ(sim.rbGetModeStatus(h, 1), 0);
    advanceMs(100 * kPulseMs);
    EXPECT_EQ(sim.truePosition(1), 130);
    EXPECT_EQ(sim.rbGetMotors(h), 0b10);
    sim.rbSetMotor(h, 1, 0);
    advanceMs(100 * kPulseMs);
    EXPECT_EQ(sim.truePosition(1), 130);

    // Towards home it stops at the end switch but stays switched on.
    sim.rbSetMotor(h, 4, 1);
    advanceMs(100 * kPulseMs);
    EXPECT_EQ(sim.truePosition(4), 0);
    // Motor 4 has bits 6 and 7; direction 1 sets the lower of them. Unlike a counted run, the end
    // switch does not clear it.
    EXPECT_EQ(sim.rbGetMotors(h), 0b01 << 6);
}

// The word for one motor is its direction shifted left by 2 * (motor - 1): motor 3 in direction 2
// gives 2 << 4 = 0x20.
TEST_F(OpenSim, OutputWordHasTwoBitsAMotor) {
    struct Case {
        int32_t motor, direction, word;
    };
    const Case cases[] = {{1, 1, 0x01}, {1, 2, 0x02}, {2, 1, 0x04}, {2, 2, 0x08},
                          {3, 1, 0x10}, {3, 2, 0x20}, {4, 1, 0x40}, {4, 2, 0x80}};
    for (const auto& c : cases) {
        // Clears the motor of the case before, whose bits would otherwise stay in the word.
        sim.rbSetMotors(h, 0);
        sim.rbSetMotor(h, c.motor, c.direction);
        EXPECT_EQ(sim.rbGetMotors(h), c.word)
            << "motor " << c.motor << " direction " << c.direction;
        EXPECT_EQ(sim.motorDirection(c.motor), c.direction);
    }
    // Two motors set by one word: motor 4 and motor 1, both in direction 2.
    sim.rbSetMotors(h, 0x82);
    EXPECT_EQ(sim.rbGetMotors(h), 0x82);
}

class SimWithNearStop : public OpenSim {
protected:
    SimWithNearStop() : OpenSim({.farStop = 40}) {}
};

// The stop at 40 lets axis 1 make 10 of its 50 pulses, so the counter stays at 40. With no end
// switch at this end the run remains active until the caller switches it off; a caller has to
// notice that the counter no longer changes.
TEST_F(SimWithNearStop, RunTowardsTheFarStopNeverCompletes) {
    sim.rbRobMotor(h, 1, 2, 7, 50); // axis 1 starts at 30
    advanceMs(100 * kPulseMs);
    EXPECT_EQ(sim.truePosition(1), 40);
    EXPECT_EQ(sim.rbGetModeStatus(h, 1), 1);
    EXPECT_EQ(sim.rbGetCounter(h, 2), 40);
    sim.rbSetMotor(h, 1, 0);
    EXPECT_EQ(sim.rbGetModeStatus(h, 1), 0);

    sim.rbSetMotor(h, 2, 2);
    advanceMs(100 * kPulseMs);
    EXPECT_EQ(sim.truePosition(2), 40);
}

// Reading the inputs waits for the next multiple of the 1000 us cycle: from 2500 to 3000, and from
// exactly 3000 on to 4000. The other three calls leave the clock alone.
TEST_F(OpenSim, InputsWaitForTheNextExchangeAndOtherCallsDoNot) {
    clock.sleepUntilUs(2500);
    sim.rbGetModeStatus(h, 1);
    sim.rbGetMotors(h);
    sim.rbGetCounter(h, 2);
    EXPECT_EQ(clock.nowUs(), 2500u);
    // Positions 30, 20, 10, 5: end switches open, pulse input 8 (axis 4 at 5) closed.
    EXPECT_EQ(sim.rbGetInputs(h), 0x80);
    EXPECT_EQ(clock.nowUs(), 3000u);
    sim.rbGetInputs(h);
    EXPECT_EQ(clock.nowUs(), 4000u);
}

// At 3 pulses a second a pulse takes 333.3 ms, so none is complete at 333 ms and one is at 334.
// Dropping the part pulse at each poll would keep the polled axis from ever moving; both must end
// at 33.
TEST(SimTiming, PartPulsesAddUpTheSameHoweverOftenPolled) {
    sim::SimConfig config;
    config.pulsesPerSecond = {3, 3, 3, 3};
    VirtualPlatform coarseClock, fineClock;
    sim::ObservedSimInterface coarse(config, coarseClock), fine(config, fineClock);
    const int32_t hc = coarse.rbOpenInterfaceUSB(0, 0), hf = fine.rbOpenInterfaceUSB(0, 0);
    coarse.rbSetMotor(hc, 1, 2);
    fine.rbSetMotor(hf, 1, 2);
    for (int ms = 1; ms <= 1000; ++ms) {
        // This call also moves the fine clock on by one 1 ms cycle, which is why the loop advances
        // no clock itself.
        fine.rbGetInputs(hf);
        if (ms == 333) {
            EXPECT_EQ(fine.truePosition(1), 30);
        }
        if (ms == 334) {
            EXPECT_EQ(fine.truePosition(1), 31);
        }
    }
    coarseClock.advanceMs(1000);
    EXPECT_EQ(fine.truePosition(1), 33);
    EXPECT_EQ(coarse.truePosition(1), 33);
}

} // namespace
