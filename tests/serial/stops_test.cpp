// Stops at every phase: a run switched off while a command is under way, at
// every place between two edges of the pulse switch, with contacts that
// chatter and an axis that coasts, books where the axis really stands when
// the counter is read at once, as the program books a halted jog.
#include "tests/serial/serial_fixture.h"

#include <condition_variable>
#include <random>

namespace {

struct Line {
    std::chrono::microseconds bounce;
    std::chrono::microseconds coasting;
    serial::PulseCounting pulses;
};

std::string lineName(const ::testing::TestParamInfo<Line>& info) {
    return "Bounce" + std::to_string(info.param.bounce.count()) + "usCoasting" +
           std::to_string(info.param.coasting.count() / 1000) + "ms";
}

emulator::EmulatorConfig emulatorFor(const Line& line, emulator::Clock clock) {
    emulator::EmulatorConfig config = emulatorAt(25, clock);
    config.bounce = line.bounce;
    config.coasting = line.coasting;
    config.closingWheel = line.pulses == serial::PulseCounting::EveryClosing;
    return config;
}

LibraryOptions libraryFor(const Line& line) {
    LibraryOptions options;
    options.pulses = line.pulses;
    options.pulsesPerSecond = 25;
    return options;
}

int32_t bookedAt(int32_t from, int32_t direction, int32_t count, int32_t counter) {
    return direction == kelvio40::AwayFromHome ? from + count - counter : from - count + counter;
}

// Switches motor 1 off from the emulator's thread when the `after`-th
// command with motor 1 on has arrived, its answer not yet sent.
class StopAtCommand {
public:
    StopAtCommand(serial::SerialInterface& library, int32_t h, int after)
        : library_(library), h_(h), left_(after) {}
    void operator()(const emulator::Command& command) {
        if ((command.motorByte & 3u) == 0 || left_ <= 0 || --left_ > 0)
            return;
        library_.rbSetMotor(h_, 1, 0);
        std::lock_guard lock(mutex_);
        stopped_ = true;
        done_.notify_all();
    }
    bool waitForStop() {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, std::chrono::seconds(10), [&] { return stopped_; });
    }

private:
    serial::SerialInterface& library_;
    int32_t h_;
    int left_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stopped_ = false;
};

class SweptStops : public SerialOnEmulator, public ::testing::WithParamInterface<Line> {
protected:
    SweptStops()
        : SerialOnEmulator(emulatorFor(GetParam(), emulator::Clock::Line), libraryFor(GetParam())) {
    }
};

// At 25 pulses a second an edge comes every 12.8 exchanges: stops after 1 to
// 30 commands land at every place between two edges, away and back.
TEST_P(SweptStops, AHaltedRunBooksTheTruePositionAtEveryPhase) {
    constexpr int32_t kCount = 1000;
    for (int after = 1; after <= 30; ++after) {
        SCOPED_TRACE(after);
        const int32_t direction = after % 2 == 1 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
        const int32_t from = emulator.truePosition(1);
        auto stop = std::make_shared<StopAtCommand>(library, h, after);
        emulator.setObserver([stop](const emulator::Command& command) { (*stop)(command); });
        ASSERT_EQ(library.rbRobMotor(h, 1, direction, 7, kCount), 0);
        ASSERT_TRUE(stop->waitForStop());
        const int32_t counter = library.rbGetCounter(h, 2);
        emulator.setObserver(nullptr);
        ASSERT_EQ(library.rbGetModeStatus(h, 1), 0) << "final once it is read";
        EXPECT_EQ(emulator.truePosition(1), bookedAt(from, direction, kCount, counter));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SweptStops,
    ::testing::Values(Line{std::chrono::milliseconds(2), std::chrono::milliseconds(20),
                           serial::PulseCounting::EveryChange},
                      Line{std::chrono::microseconds(3000), std::chrono::milliseconds(0),
                           serial::PulseCounting::EveryChange},
                      Line{std::chrono::milliseconds(1), std::chrono::milliseconds(45),
                           serial::PulseCounting::EveryChange}),
    lineName);

// The same in real time, the stops at random moments of the exchange cycle.
class RandomStops : public SerialOnEmulator {
protected:
    RandomStops()
        : SerialOnEmulator(emulatorFor(kLine, emulator::Clock::Real), libraryFor(kLine)) {}
    static constexpr Line kLine{std::chrono::milliseconds(2), std::chrono::milliseconds(20),
                                serial::PulseCounting::EveryChange};
};

// A machine too busy for the pulse rate makes a stop a reported fault; it
// never books a wrong position.
TEST_F(RandomStops, AHaltedRunBooksTheTruePositionOrReportsAFault) {
    std::mt19937 random(15);
    std::uniform_int_distribution<int> exchanges(1, 40);
    int booked = 0;
    for (int i = 0; i < 20; ++i) {
        const int32_t direction = i % 2 == 0 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
        const int32_t from = emulator.truePosition(1);
        if (library.rbRobMotor(h, 1, direction, 7, 1000) != 0)
            continue; // still in a fault
        exchangesPass(static_cast<uint64_t>(exchanges(random)));
        library.rbSetMotor(h, 1, 0);
        const int32_t counter = library.rbGetCounter(h, 2);
        if (counter == KELVIO40_FAILURE)
            continue;
        ++booked;
        EXPECT_EQ(emulator.truePosition(1), bookedAt(from, direction, 1000, counter)) << i;
    }
    EXPECT_GT(booked, 0);
}

// A run that ends by its count overshoots: the command in flight drives on,
// and the axis coasts. What it ran over is a negative counter.
class Overshoot : public SerialOnEmulator {
protected:
    static emulator::EmulatorConfig coasting() {
        emulator::EmulatorConfig config = emulatorAt(50);
        config.coasting = std::chrono::milliseconds(80);
        return config;
    }
    static LibraryOptions countedLonger() {
        LibraryOptions options;
        options.coastingMs = 100;
        return options;
    }
    Overshoot() : SerialOnEmulator(coasting(), countedLonger()) {}
};

TEST_F(Overshoot, IsKeptAsANegativeCounter) {
    const int32_t from = emulator.truePosition(2);
    ASSERT_EQ(library.rbRobMotor(h, 2, kelvio40::AwayFromHome, 7, 5), 0);
    ASSERT_TRUE(runEnds(2));
    const int32_t counter = library.rbGetCounter(h, 4);
    EXPECT_LE(counter, -2) << "about two pulses coasted";
    EXPECT_EQ(emulator.truePosition(2), bookedAt(from, kelvio40::AwayFromHome, 5, counter));
}

// The second answer in a row that shows the end switch closed ends a run
// towards it: the command after it is under way when that answer is judged,
// and the one after that has the motor off.
TEST_F(Overshoot, TheConfirmedEndSwitchStopsTheMotorWithTheNextCommand) {
    std::mutex mutex;
    std::vector<emulator::Command> commands;
    emulator.setObserver([&](const emulator::Command& command) {
        std::lock_guard lock(mutex);
        commands.push_back(command);
    });
    ASSERT_EQ(library.rbRobMotor(h, 4, kelvio40::TowardsHome, 7, 100), 0);
    ASSERT_TRUE(runEnds(4));
    emulator.setObserver(nullptr);
    std::lock_guard lock(mutex);
    size_t closed = 0;
    while (closed < commands.size() && (commands[closed].inputs & 0b0100'0000) == 0)
        ++closed;
    ASSERT_LT(closed + 3, commands.size());
    EXPECT_EQ(commands[closed + 1].inputs & 0b0100'0000, 0b0100'0000) << "confirmed";
    EXPECT_EQ(commands[closed + 2].motorByte & 0b1100'0000, 0b0100'0000) << "under way";
    EXPECT_EQ(commands[closed + 3].motorByte & 0b1100'0000, 0) << "off at once";
}

} // namespace
