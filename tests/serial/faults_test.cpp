// A pulled cable, the interface's own 300 ms rule, and closing: the motors
// are off whenever the library lets go of the interface.
#include "tests/serial/serial_fixture.h"

#include <memory>

namespace {

using Faults = SerialOnEmulator;

// The first rbGetInputs that succeeds within a few exchanges.
bool answersAgain(serial::SerialInterface& library, int32_t h) {
    for (int i = 0; i < 5; ++i)
        if (library.rbGetInputs(h) != KELVIO40_FAILURE)
            return true;
    return false;
}

TEST_F(Faults, CablePulledCallsFailAndTheMotorsStopThenItAnswersAgain) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 5000), 0);
    ASSERT_EQ(library.rbSetMotor(h, 2, 2), 0);
    exchangesPass(10);

    emulator.setAnswering(false);
    // Once a command has gone unanswered, every later exchange is one.
    exchangesPass(1);
    EXPECT_EQ(library.rbGetInputs(h), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetMotors(h), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetModeStatus(h, 1), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbRobMotor(h, 3, 2, 7, 10), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbSetMotor(h, 3, 2), KELVIO40_FAILURE);
    exchangesPass(3);
    EXPECT_EQ(emulator.lastMotorByte(), 0) << "the library sends every motor off";
    const int32_t stoppedAt = emulator.truePosition(1);

    emulator.setAnswering(true);
    ASSERT_TRUE(answersAgain(library, h));
    EXPECT_EQ(library.rbGetMotors(h), 0) << "nothing starts again by itself";
    EXPECT_EQ(library.rbGetModeStatus(h, 1), 0);
    exchangesPass(5);
    EXPECT_EQ(emulator.truePosition(1), stoppedAt);

    // And it drives again.
    ASSERT_EQ(library.rbRobMotor(h, 3, 2, 7, 4), 0);
    ASSERT_TRUE(runEnds(3));
    EXPECT_EQ(library.rbGetCounter(h, 6), 0);
}

TEST_F(Faults, TheInterfaceNeverLosesThePcWhileItIsOpen) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 3000), 0);
    // The program busy elsewhere: no call for a good while.
    exchangesPass(200);
    EXPECT_EQ(library.rbGetModeStatus(h, 1), 1);
    EXPECT_EQ(emulator.watchdogTrips(), 0);
    EXPECT_LT(emulator.longestSilence(), emulator::kWatchdog);
    EXPECT_EQ(emulator.motorDirection(1), 2);
}

TEST_F(Faults, ClosingSwitchesEveryMotorOffBeforeThePortIsReleased) {
    ASSERT_EQ(library.rbSetMotor(h, 1, 2), 0);
    ASSERT_EQ(library.rbRobMotor(h, 2, 2, 7, 3000), 0);
    exchangesPass(3);
    ASSERT_NE(emulator.lastMotorByte(), 0);
    EXPECT_EQ(library.rbCloseInterface(h), 0);
    EXPECT_EQ(emulator.lastMotorByte(), 0);
    EXPECT_EQ(emulator.motorDirection(1), 0);
    EXPECT_EQ(library.rbGetInputs(h), KELVIO40_FAILURE) << "closed";
    EXPECT_EQ(library.rbCloseInterface(h), KELVIO40_FAILURE);
    EXPECT_EQ(emulator.watchdogTrips(), 0);

    // Released: it opens again, with a new handle.
    const int32_t again = library.rbOpenInterfaceCOM(10, 1, 999);
    ASSERT_NE(again, KELVIO40_FAILURE);
    EXPECT_NE(again, h);
    EXPECT_NE(library.rbGetInputs(again), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbCloseInterface(again), 0);
}

TEST(SerialLifetime, ALibraryEndedWithoutClosingLeavesTheMotorsOff) {
    emulator::InterfaceEmulator emulator(emulatorAt(100));
    auto library = std::make_unique<serial::SerialInterface>(settingsFor(emulator.device()));
    const int32_t h = library->rbOpenInterfaceCOM(10, 1, 999);
    ASSERT_NE(h, KELVIO40_FAILURE);
    ASSERT_EQ(library->rbSetMotor(h, 3, 2), 0);
    ASSERT_TRUE(emulator.waitForExchanges(emulator.exchanges() + 3));
    ASSERT_EQ(emulator.motorDirection(3), 2);
    library.reset();
    EXPECT_EQ(emulator.motorDirection(3), 0);
    EXPECT_EQ(emulator.lastMotorByte(), 0);
}

TEST(SerialLifetime, ACloseWithoutAnswerStillReleasesThePort) {
    emulator::InterfaceEmulator emulator(emulatorAt(100));
    serial::SerialInterface library(settingsFor(emulator.device()));
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    ASSERT_NE(h, KELVIO40_FAILURE);
    emulator.setAnswering(false);
    EXPECT_EQ(library.rbCloseInterface(h), KELVIO40_FAILURE) << "the last 'all off' got no answer";
    emulator.setAnswering(true);
    const int32_t again = library.rbOpenInterfaceCOM(10, 1, 999);
    EXPECT_NE(again, KELVIO40_FAILURE);
}

} // namespace
