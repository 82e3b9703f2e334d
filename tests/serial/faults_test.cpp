// When the counts of a running motor can no longer be sure (a gap between
// samples longer than an edge takes, a pulled cable), the library reports a
// fault: motors off, runs over, every call fails until a call has reported
// it and the hold is over; then the calls work again and nothing starts by
// itself. Closing leaves the motors off in every case.
#include "tests/serial/serial_fixture.h"

#include <functional>
#include <future>
#include <gmock/gmock.h>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Calls the way the program's interface lamp does, once every exchange or
// so, until one succeeds; false when none does within `bound`.
bool answersAgain(const emulator::InterfaceEmulator& emulator, serial::SerialInterface& library,
                  int32_t h, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto end = Clock::now() + bound;
    while (Clock::now() < end) {
        if (library.rbGetInputs(h) != KELVIO40_FAILURE)
            return true;
        emulator.waitForExchanges(emulator.exchanges() + 1, std::chrono::milliseconds(20));
    }
    return false;
}

LibraryOptions robotSpeed(std::optional<serial::ExchangeTiming> timing = std::nullopt) {
    LibraryOptions options;
    options.pulsesPerSecond = 25;
    options.timing = timing;
    return options;
}

// Waits (bounded) until a call fails, as the program's waiting motion sees
// a fault: the exchange that shows it is judged after the next one.
bool faultReported(const emulator::InterfaceEmulator& emulator, serial::SerialInterface& library,
                   int32_t h) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (library.rbGetModeStatus(h, 1) != KELVIO40_FAILURE) {
        if (Clock::now() > end)
            return false;
        emulator.waitForExchanges(emulator.exchanges() + 1, std::chrono::milliseconds(20));
    }
    return true;
}

// A fault seen by the calls: every call fails, the motors are off.
void expectFault(serial::SerialInterface& library, int32_t h) {
    EXPECT_EQ(library.rbGetModeStatus(h, 1), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetInputs(h), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetCounter(h, 2), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetMotors(h), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbRobMotor(h, 3, 2, 7, 10), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbSetMotor(h, 3, 2), KELVIO40_FAILURE);
}

// After the fault: the calls work, nothing runs, and the axes stay where they are.
void expectRecovered(emulator::InterfaceEmulator& emulator, serial::SerialInterface& library,
                     int32_t h) {
    ASSERT_TRUE(answersAgain(emulator, library, h));
    EXPECT_EQ(library.rbGetMotors(h), 0) << "nothing starts again by itself";
    EXPECT_EQ(library.rbGetModeStatus(h, 1), 0) << "the run is over";
    const int32_t stoppedAt = emulator.truePosition(1);
    ASSERT_TRUE(emulator.waitForExchanges(emulator.exchanges() + 30));
    EXPECT_EQ(emulator.truePosition(1), stoppedAt);
    EXPECT_EQ(emulator.lastMotorByte(), 0);
}

class LineClockFaults : public SerialOnEmulator {
protected:
    LineClockFaults() : SerialOnEmulator(emulatorAt(25), robotSpeed()) {}
};

TEST_F(LineClockFaults, AGapLongerThanAnEdgeWhileAMotorRunsIsAFault) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 1000), 0);
    ASSERT_EQ(library.rbSetMotor(h, 2, 2), 0);
    exchangesPass(10);
    testing::internal::CaptureStderr();
    emulator.stallHost(std::chrono::milliseconds(60)); // 1.5 edges go by unseen
    ASSERT_TRUE(faultReported(emulator, library, h));
    expectFault(library, h);
    expectRecovered(emulator, library, h);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no sure answer for 6"), std::string::npos) << said;
    EXPECT_NE(said.find("every motor off, the position may be off; home the robot"),
              std::string::npos);
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 3), 0) << "and it drives again";
    EXPECT_TRUE(runEnds(1));
}

// Contacts closed half a tooth at 25 pulses a second stay 40 ms in a state;
// less 10 ms of bounce, two answers in a row must come within 30 ms.
TEST_F(LineClockFaults, AShorterGapCountsOn) {
    const int32_t from = emulator.truePosition(1);
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 1000), 0);
    exchangesPass(10);
    emulator.stallHost(std::chrono::milliseconds(20));
    exchangesPass(10);
    ASSERT_EQ(library.rbSetMotor(h, 1, 0), 0);
    const int32_t counter = library.rbGetCounter(h, 2);
    ASSERT_NE(counter, KELVIO40_FAILURE);
    EXPECT_EQ(emulator.truePosition(1), from + 1000 - counter);
}

TEST_F(LineClockFaults, NoMotorRunningAGapIsNoFault) {
    exchangesPass(3);
    emulator.stallHost(std::chrono::milliseconds(200));
    exchangesPass(3);
    EXPECT_NE(library.rbGetInputs(h), KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetModeStatus(h, 1), 0);
}

// An axis whose motor runs while its pulse switch gives no more pulses: the
// motor stalled or the axis is against an obstacle, or its wheel slips on
// its shaft, or the switch broke. Ten teeth without a pulse (0.8 s at 25
// pulses a second) end the run in a fault that names the axis, every motor off.
struct Stall {
    const char* name;
    std::function<void(emulator::InterfaceEmulator&)> stall;
};

void PrintTo(const Stall& stall, std::ostream* os) {
    *os << stall.name;
}

class BlockedAxis : public LineClockFaults, public ::testing::WithParamInterface<Stall> {};

TEST_P(BlockedAxis, EndsTheRunInAFaultThatSaysWhy) {
    ASSERT_EQ(library.rbRobMotor(h, 1, kelvio40::AwayFromHome, 7, 1000), 0);
    ASSERT_EQ(library.rbRobMotor(h, 2, kelvio40::AwayFromHome, 7, 1000), 0);
    exchangesPass(20);
    testing::internal::CaptureStderr();
    GetParam().stall(emulator);
    const uint64_t stalled = emulator.exchanges();
    ASSERT_TRUE(faultReported(emulator, library, h));
    // 256 exchanges from the last pulse, which came up to an edge (12.8
    // exchanges) before the stall.
    EXPECT_GE(emulator.exchanges() - stalled, 240u);
    EXPECT_LE(emulator.exchanges() - stalled, 270u);
    expectFault(library, h);
    EXPECT_EQ(emulator.motorDirection(1), 0);
    EXPECT_EQ(emulator.motorDirection(2), 0);
    char reason[512] = {};
    library.rbGetLastErrorText(reason, sizeof reason);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(reason, testing::ContainsRegex("axis 1 gave no pulse for 80[0-9]\\.[0-9] ms while "
                                               "its motor ran, though a tooth of its pulse wheel "
                                               "takes 80\\.0 ms at 25 pulses a second"));
    EXPECT_THAT(reason, testing::HasSubstr("every motor off, the position may be off"));
    EXPECT_THAT(said, testing::HasSubstr(reason));
    expectRecovered(emulator, library, h);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, BlockedAxis,
    ::testing::Values(Stall{"MotorStalled", [](emulator::InterfaceEmulator& e) { e.blockAxis(1); }},
                      Stall{"PulseSwitchBroken",
                            [](emulator::InterfaceEmulator& e) { e.breakPulseSwitch(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An axis far slower than the fastest the settings allow, a pulse every
// 333 ms where they allow 25 a second, is no blocked axis.
class SlowAxis : public SerialOnEmulator {
protected:
    SlowAxis() : SerialOnEmulator(emulatorAt(3), robotSpeed()) {}
};

TEST_F(SlowAxis, RunsToItsCount) {
    const int32_t from = emulator.truePosition(1);
    ASSERT_EQ(library.rbRobMotor(h, 1, kelvio40::AwayFromHome, 7, 4), 0);
    ASSERT_TRUE(runEnds(1));
    EXPECT_EQ(emulator.truePosition(1), from + 4 - library.rbGetCounter(h, 2));
}

// An answer is due an exchange after its command; the library gives it up
// once it is a millisecond later than the exchange the open measured, so
// that a lost answer costs an exchange and that, as the gap rule counts it,
// and not the 30 ms the longest answer may take before the line is known.
class LostAnswers : public SerialOnEmulator {
protected:
    static serial::ExchangeTiming asOnARealLine() {
        serial::ExchangeTiming timing;
        timing.faultHold = std::chrono::milliseconds(50);
        return timing;
    }
    LostAnswers() : SerialOnEmulator(emulatorAt(25), robotSpeed(asOnARealLine())) {}
};

TEST_F(LostAnswers, ALostAnswerIsGivenUpSoonAfterItWasDue) {
    const int32_t from = emulator.truePosition(1);
    ASSERT_EQ(library.rbRobMotor(h, 1, kelvio40::AwayFromHome, 7, 1000), 0);
    for (int i = 0; i < 5; ++i) {
        exchangesPass(15);
        emulator.loseNextAnswer();
    }
    exchangesPass(15);
    ASSERT_EQ(library.rbSetMotor(h, 1, 0), 0);
    const int32_t counter = library.rbGetCounter(h, 2);
    ASSERT_NE(counter, KELVIO40_FAILURE);
    EXPECT_EQ(emulator.truePosition(1), from + 1000 - counter);
    EXPECT_EQ(emulator.noise().lost, 5);
    // About 4.3 ms after each lost answer's command on this line; a machine
    // that holds a thread off now and then leaves room up to 15 ms.
    EXPECT_LT(emulator.longestSilence(), std::chrono::milliseconds(15));
}

// The program's lamp asks every 300 ms, and a busy program may not call for
// a long time: a fault lasts until a call has reported it, and a second after.
class FaultHold : public SerialOnEmulator {
protected:
    static serial::ExchangeTiming programsHold() {
        serial::ExchangeTiming timing = timingFor(emulator::Clock::Line);
        timing.faultHold = serial::ExchangeTiming{}.faultHold;
        return timing;
    }
    FaultHold() : SerialOnEmulator(emulatorAt(25), robotSpeed(programsHold())) {}
};

TEST_F(FaultHold, LastsUntilReportedAndASecondAfter) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 1000), 0);
    exchangesPass(5);
    emulator.stallHost(std::chrono::milliseconds(60));
    // Far more than a second's worth of exchanges without a call.
    exchangesPass(400);
    const auto reported = Clock::now();
    EXPECT_EQ(library.rbGetInputs(h), KELVIO40_FAILURE) << "not reported yet: still a fault";
    EXPECT_EQ(library.rbGetModeStatus(h, 1), KELVIO40_FAILURE);
    ASSERT_TRUE(answersAgain(emulator, library, h));
    EXPECT_GE(Clock::now() - reported, std::chrono::seconds(1));
}

// Real time: the interface's own stop, and a host held off.
class RealTimeFaults : public SerialOnEmulator {
protected:
    RealTimeFaults() : SerialOnEmulator(emulatorAt(25, emulator::Clock::Real), robotSpeed()) {}
};

TEST_F(RealTimeFaults, CablePulledTheInterfaceStopsItselfAndTheCallsFail) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 5000), 0);
    ASSERT_EQ(library.rbSetMotor(h, 2, 2), 0);
    exchangesPass(10);
    emulator.pullCable();
    // Nothing reaches the interface: it switches its motors off by itself.
    ASSERT_TRUE(emulator.waitForWatchdogTrips(1, std::chrono::seconds(5)));
    EXPECT_EQ(emulator.motorDirection(1), 0);
    ASSERT_TRUE(faultReported(emulator, library, h));
    expectFault(library, h);
    emulator.plugCable();
    expectRecovered(emulator, library, h);
}

TEST_F(RealTimeFaults, AHostHeldOffWhileAMotorRunsReportsAFault) {
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 5000), 0);
    exchangesPass(5);
    // Held off until the interface has given up on it: 300 ms of motion unseen.
    environment->holdNextCommand(
        [&] { EXPECT_TRUE(emulator.waitForWatchdogTrips(1, std::chrono::seconds(5))); });
    ASSERT_TRUE(faultReported(emulator, library, h));
    expectFault(library, h);
    expectRecovered(emulator, library, h);
}

TEST_F(RealTimeFaults, IdleAPulledCableFailsTheCallsUntilItAnswersAgain) {
    emulator.pullCable();
    const auto pulled = Clock::now();
    while (library.rbGetInputs(h) != KELVIO40_FAILURE)
        ASSERT_LT(Clock::now() - pulled, std::chrono::seconds(5));
    EXPECT_EQ(library.rbGetMotors(h), KELVIO40_FAILURE);
    emulator.plugCable();
    ASSERT_TRUE(answersAgain(emulator, library, h, std::chrono::milliseconds(500)));
    EXPECT_EQ(library.rbGetMotors(h), 0);
}

TEST_F(RealTimeFaults, TheInterfaceNeverLosesThePcWhileItIsOpen) {
    ASSERT_EQ(library.rbSetMotor(h, 1, 2), 0);
    // The program busy elsewhere: no call for a good while.
    exchangesPass(200);
    EXPECT_EQ(emulator.watchdogTrips(), 0);
    EXPECT_LT(emulator.longestSilence(), emulator::kWatchdog);
    EXPECT_EQ(emulator.motorDirection(1), 2);
    EXPECT_EQ(library.rbGetMotors(h), 0b10);
}

using Closing = SerialOnEmulator;

TEST_F(Closing, SwitchesEveryMotorOffBeforeThePortIsReleased) {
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
    emulator.pullCable();
    EXPECT_EQ(library.rbCloseInterface(h), KELVIO40_FAILURE) << "the last 'all off' got no answer";
    emulator.plugCable();
    const int32_t again = library.rbOpenInterfaceCOM(10, 1, 999);
    EXPECT_NE(again, KELVIO40_FAILURE);
}

// A call that waits for the exchange thread in vain, because the thread is
// held up (a machine too busy to run it), fails and says why: inputs that
// do not come, and a count that is not final, which is never booked.
class HeldUpThread : public SerialOnEmulator {
protected:
    HeldUpThread() : SerialOnEmulator(emulatorAt(25), options()) {}
    ~HeldUpThread() override {
        if (!released_)
            release();
    }

    static LibraryOptions options() {
        serial::ExchangeTiming timing = timingFor(emulator::Clock::Line);
        timing.answerWait = std::chrono::milliseconds(100);
        LibraryOptions options = robotSpeed(timing);
        // A stop stays under way far longer than a call waits.
        options.coastingMs = 5000;
        return options;
    }

    // Holds the exchange thread before its next command; returns once it is held.
    void holdTheThread() {
        std::promise<void> held;
        std::future<void> heldThere = held.get_future();
        environment->holdNextCommand(
            [this, held = std::make_shared<std::promise<void>>(std::move(held))] {
                held->set_value();
                release_.wait();
            });
        heldThere.wait();
    }
    void release() {
        released_ = true;
        releaser_.set_value();
    }

    std::string lastErrorText() {
        char text[512] = {};
        library.rbGetLastErrorText(text, sizeof text);
        return text;
    }

private:
    std::promise<void> releaser_;
    std::shared_future<void> release_ = releaser_.get_future().share();
    bool released_ = false;
};

struct HeldUpCall {
    const char* name;
    bool stopFirst; // a motor just switched off, its count not final
    std::function<int32_t(serial::SerialInterface&, int32_t)> call;
    const char* reason;
};

void PrintTo(const HeldUpCall& c, std::ostream* os) {
    *os << c.name;
}

class HeldUpCallTest : public HeldUpThread, public ::testing::WithParamInterface<HeldUpCall> {};

TEST_P(HeldUpCallTest, FailsNamingWhatItWaitedFor) {
    const HeldUpCall& c = GetParam();
    ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 1000), 0);
    exchangesPass(5);
    if (c.stopFirst) {
        ASSERT_EQ(library.rbSetMotor(h, 1, 0), 0);
    }
    testing::internal::CaptureStderr();
    holdTheThread();

    EXPECT_EQ(c.call(library, h), KELVIO40_FAILURE);
    release();
    const std::string said = testing::internal::GetCapturedStderr();
    for (const std::string& text : {said, lastErrorText()}) {
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("no trusted answer within 100.0 ms"), std::string::npos) << text;
    }
    // On the line's clock the hold took no time: the thread goes on as before.
    EXPECT_TRUE(answersAgain(emulator, library, h));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, HeldUpCallTest,
    ::testing::Values(
        HeldUpCall{"Inputs", false,
                   [](serial::SerialInterface& l, int32_t h) { return l.rbGetInputs(h); },
                   "the exchange with the interface was held up"},
        HeldUpCall{"CounterOfAStoppingAxis", true,
                   [](serial::SerialInterface& l, int32_t h) { return l.rbGetCounter(h, 2); },
                   "the count of axis 1 is not final"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
