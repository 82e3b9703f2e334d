// A line that is not clean: bytes nobody asked for, an answer that comes
// late, an adapter that holds answers back. None of it may shift the answers
// that follow, and every count stays exact.
#include "tests/serial/serial_fixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <thread>

namespace {

using emulator::Stray;
using testing::HasSubstr;

emulator::EmulatorConfig realisticLine(std::chrono::microseconds latency = {}) {
    emulator::EmulatorConfig config = emulatorAt(25);
    config.bounce = std::chrono::milliseconds(2);
    config.coasting = std::chrono::milliseconds(20);
    config.adapterLatency = latency;
    return config;
}

LibraryOptions robotSpeed() {
    LibraryOptions options;
    options.pulsesPerSecond = 25;
    return options;
}

// What the robot's line is: contacts closed for half a tooth that chatter
// for 2 ms, which the settings say.
LibraryOptions toldTheLine() {
    LibraryOptions options = robotSpeed();
    options.bounceMs = 2;
    return options;
}

int32_t booked(int32_t from, int32_t direction, int32_t count, int32_t counter) {
    return direction == kelvio40::AwayFromHome ? from + count - counter : from - count + counter;
}

struct Untrusted {
    int count = 0;
    int longest = 0; // stretch of them one after the other
    // Looks that came late: a host held off after sending finds a stray
    // byte beside the next answer, and neither can be trusted, so each such
    // look may make a stretch one longer. A test cannot keep a machine from
    // holding the process off, so it counts them.
    int lateLooks = 0;
};

// The untrusted exchanges among the records from `first` on.
Untrusted untrusted(const std::vector<serial::ExchangeRecord>& records, size_t first) {
    Untrusted found;
    int stretch = 0;
    for (size_t i = first; i < records.size(); ++i) {
        stretch = records[i].trusted ? 0 : stretch + 1;
        found.count += records[i].trusted ? 0 : 1;
        found.lateLooks += records[i].lookedLate ? 1 : 0;
        found.longest = std::max(found.longest, stretch);
    }
    return found;
}

// At most `spoilt` exchanges one after the other were not trusted, one more
// for each look the host made late.
void expectInStepAfter(const Untrusted& found, int spoilt) {
    EXPECT_GE(found.count, 1) << "the disturbed exchange is noticed";
    EXPECT_GE(found.longest, spoilt);
    EXPECT_LE(found.longest, spoilt + found.lateLooks) << "in step again at once";
}

class DirtyLine : public SerialOnEmulator {
protected:
    DirtyLine() : SerialOnEmulator(realisticLine(), robotSpeed()) {}

    // A run of motor 1 that `fault` disturbs after a few exchanges, stopped
    // a few exchanges later: the booked position is the true one, and at
    // most `spoilt` exchanges one after the other were not trusted.
    void runThrough(const std::function<void()>& fault, int32_t direction, int spoilt = 1) {
        const size_t first = environment->records().size();
        const int32_t from = emulator.truePosition(1);
        ASSERT_EQ(library.rbRobMotor(h, 1, direction, 7, 1000), 0);
        exchangesPass(6);
        fault();
        exchangesPass(8);
        ASSERT_EQ(library.rbSetMotor(h, 1, 0), 0);
        const int32_t counter = library.rbGetCounter(h, 2);
        ASSERT_NE(counter, KELVIO40_FAILURE);
        EXPECT_EQ(emulator.truePosition(1), booked(from, direction, 1000, counter));
        expectInStepAfter(untrusted(environment->records(), first), spoilt);
    }

    // A stray byte after the next answer; the command after that answer is
    // held off `beforeSending` before it goes out and `afterSending` before
    // its answer is looked for, as a busy host holds the thread off.
    std::function<void()> strayThenHeldOff(std::chrono::milliseconds beforeSending,
                                           std::chrono::milliseconds afterSending) {
        return [=, this] {
            environment->holdNextCommand([=, this] {
                emulator.injectStray(Stray::AfterAnswer, 0xFF, true);
                environment->holdNextCommand([=, this] {
                    std::this_thread::sleep_for(beforeSending);
                    environment->holdAfterNextCommand(
                        [=] { std::this_thread::sleep_for(afterSending); });
                });
            });
        };
    }
};

struct StrayCase {
    const char* what;
    Stray where;
    uint8_t value;
    bool flipAnswer;
};

TEST_F(DirtyLine, StrayBytesNeverShiftTheAnswersNorTheCounts) {
    const StrayCase cases[] = {
        {"early, every bit of the answer flipped", Stray::Early, 0xFF, true},
        {"just before the answer, every bit flipped", Stray::JustBefore, 0xFF, true},
        {"just before the answer, a framing error", Stray::JustBefore, 0x00, false},
        {"with the answer, the pulse switches flipped", Stray::WithAnswer, 0xAA, true},
        {"after the answer, every bit flipped", Stray::AfterAnswer, 0xFF, true},
        {"after the answer, all inputs closed", Stray::AfterAnswer, 0xFF, false},
    };
    int32_t direction = kelvio40::AwayFromHome;
    for (const StrayCase& c : cases) {
        SCOPED_TRACE(c.what);
        runThrough([&] { emulator.injectStray(c.where, c.value, c.flipAnswer); }, direction);
        direction = 3 - direction;
    }
}

TEST_F(DirtyLine, AStrayByteWaitingForTheNextCommandCostsOnlyTheAnswerBeforeIt) {
    // The byte follows an answer and waits in the input queue while the host
    // is slow to send its next command; held off again once that command has
    // left, the host would then find the stray and the answer side by side.
    const auto busy = std::chrono::milliseconds(6);
    runThrough(strayThenHeldOff(busy, busy), kelvio40::AwayFromHome);
}

// The stray comes once the command has left, however fast the host sent it:
// a byte time after the command reached the interface.
TEST_F(DirtyLine, AHostThatLooksLateFindsTheStrayBesideTheNextAnswerAndTrustsNeither) {
    const size_t first = environment->records().size();
    runThrough(
        [this] {
            environment->holdNextCommand([this] {
                emulator.injectStray(Stray::Early, 0xFF, true);
                environment->holdAfterNextCommand(
                    [] { std::this_thread::sleep_for(std::chrono::milliseconds(6)); });
            });
        },
        kelvio40::AwayFromHome, 2);
    EXPECT_GE(untrusted(environment->records(), first).lateLooks, 1);
}

TEST_F(DirtyLine, AStrayEndSwitchDoesNotEndARunHome) {
    const size_t first = environment->records().size();
    ASSERT_EQ(library.rbRobMotor(h, 2, kelvio40::TowardsHome, 7, 999), 0);
    exchangesPass(20);
    emulator.injectStray(Stray::JustBefore, 0b0000'0100); // E3: axis 2 at home
    ASSERT_TRUE(runEnds(2));
    EXPECT_LE(emulator.truePosition(2), 0) << "it ran on to the end switch";
    expectInStepAfter(untrusted(environment->records(), first), 1);
}

TEST_F(DirtyLine, ALateAnswerIsDroppedAndTheAnswersAfterItAreInStep) {
    for (int32_t direction : {kelvio40::AwayFromHome, kelvio40::TowardsHome}) {
        SCOPED_TRACE(direction);
        // Later than the answer timeout; the late byte spoils the next
        // exchange's answer too.
        runThrough([&] { emulator.delayNextAnswer(std::chrono::milliseconds(300)); }, direction, 2);
    }
    // At rest the library reads what the interface answers.
    std::mutex mutex;
    uint8_t answered = 0;
    emulator.setObserver([&](const emulator::Command& command) {
        std::lock_guard lock(mutex);
        answered = command.inputs;
    });
    exchangesPass(2);
    const int32_t inputs = library.rbGetInputs(h);
    emulator.setObserver(nullptr);
    std::lock_guard lock(mutex);
    EXPECT_EQ(inputs, answered);
}

// A USB adapter that holds every answer back up to 16 ms: on the line's
// clock an exchange takes 19 ms. Two confirming answers and 2 ms of bounce
// need 40 ms a state: contacts closed half a tooth at 20 pulses a second
// (50 ms), not at 25 (the open says so, below).
class SlowAdapter : public SerialOnEmulator {
protected:
    static emulator::EmulatorConfig slowLine() {
        emulator::EmulatorConfig config = realisticLine(std::chrono::milliseconds(16));
        config.pulsesPerSecond.fill(20);
        return config;
    }
    static LibraryOptions slowRobot() {
        LibraryOptions options = toldTheLine();
        options.pulsesPerSecond = 20;
        return options;
    }
    SlowAdapter() : SerialOnEmulator(slowLine(), slowRobot()) {}
};

TEST_F(SlowAdapter, CountsStayExactAtEveryStop) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const int32_t direction = i % 2 == 0 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
        const int32_t from = emulator.truePosition(1);
        ASSERT_EQ(library.rbRobMotor(h, 1, direction, 7, 1000), 0);
        exchangesPass(static_cast<uint64_t>(2 + i));
        ASSERT_EQ(library.rbSetMotor(h, 1, 0), 0);
        const int32_t counter = library.rbGetCounter(h, 2);
        ASSERT_NE(counter, KELVIO40_FAILURE);
        EXPECT_EQ(emulator.truePosition(1), booked(from, direction, 1000, counter));
    }
}

// The open says what the line can hold, beside the one line on the
// exchange thread's priority.
struct OpenCase {
    const char* what;
    std::chrono::milliseconds latency;
    LibraryOptions options;
    std::vector<std::string> said;
    std::vector<std::string> notSaid = {};
};

TEST(OpenOnALine, SaysWhenTheSettingsCannotHoldThePulseRate) {
    const OpenCase cases[] = {
        {"a quick line", {}, robotSpeed(), {}},
        {"a slow adapter, contacts as told",
         std::chrono::milliseconds(16),
         toldTheLine(),
         {"too slow to see every pulse at 25 pulses a second", "a lost answer during a run",
          "latency_timer"}},
        {"a quick line, and settings that leave too little room",
         {},
         [] {
             LibraryOptions options = robotSpeed();
             options.contactDutyPercent = 30;
             options.bounceMs = 15;
             return options;
         }(),
         {"one exchange takes 3.", "a lost answer during a run is reported as a fault",
          "the settings are the limit, not the line: at 9600 baud an exchange takes 3.1 ms at "
          "least; less bounce or fewer confirmations"},
         {"latency_timer"}},
        {"an adapter with its latency timer at 1 ms, settings that leave too little room",
         std::chrono::milliseconds(1),
         [] {
             LibraryOptions options = robotSpeed();
             options.contactDutyPercent = 30;
             options.bounceMs = 13;
             return options;
         }(),
         {"a lost answer during a run is reported as a fault", "the settings are the limit"},
         {"latency_timer"}},
        {"a slow adapter, contacts closed 30 % and chattering 10 ms",
         std::chrono::milliseconds(16),
         [] {
             LibraryOptions options = robotSpeed();
             options.contactDutyPercent = 30;
             return options;
         }(),
         {"too slow to see every pulse at 25 pulses a second",
          "the settings cannot hold that pulse rate", "latency_timer"}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        emulator::InterfaceEmulator emulator(realisticLine(c.latency));
        serial::SerialInterface library(settingsFor(emulator.device(), c.options));
        testing::internal::CaptureStderr();
        const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
        const std::string error = testing::internal::GetCapturedStderr();
        ASSERT_NE(h, KELVIO40_FAILURE) << error;
        EXPECT_THAT(error, HasSubstr("the exchange thread runs at "));
        for (const std::string& part : c.said)
            EXPECT_THAT(error, HasSubstr(part));
        for (const std::string& part : c.notSaid)
            EXPECT_THAT(error, testing::Not(HasSubstr(part)));
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), c.said.empty() ? 1 : 2) << error;
    }
}

} // namespace
