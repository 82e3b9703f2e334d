// The emulator itself, spoken to byte by byte, and its axis model: what the
// library's tests rely on it for, as a real interface and robot behave.
#include "tests/serial/serial_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <set>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

class RawLine : public ::testing::Test {
protected:
    explicit RawLine(const emulator::EmulatorConfig& config = emulatorAt(1000))
        : emulator(config), fd(::open(emulator.device().c_str(), O_RDWR | O_NOCTTY)) {
        setLine(B9600);
    }
    ~RawLine() override { ::close(fd); }

    void setLine(speed_t speed, tcflag_t inputChecks = 0) {
        termios line{};
        tcgetattr(fd, &line);
        cfmakeraw(&line);
        cfsetispeed(&line, speed);
        cfsetospeed(&line, speed);
        line.c_iflag |= inputChecks;
        tcsetattr(fd, TCSANOW, &line);
    }

    // Sends the bytes and reads what comes back within `ms`, up to `count` bytes.
    std::vector<uint8_t> send(std::vector<uint8_t> bytes, size_t count, int ms = 2000) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::vector<uint8_t> answer;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (answer.size() < count && Clock::now() < end) {
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, 10) <= 0)
                continue;
            uint8_t byte[8];
            const ssize_t n = ::read(fd, byte, sizeof byte);
            answer.insert(answer.end(), byte, byte + std::max<ssize_t>(n, 0));
        }
        return answer;
    }

    emulator::InterfaceEmulator emulator;
    int fd;
};

TEST_F(RawLine, AnswersWithTheInputsAsTheyAreWhenTheCommandArrives) {
    ASSERT_GE(fd, 0);
    // Start: axis 4 at 5 pulses, its pulse switch (input 8) closed.
    const uint8_t resting = 0b1000'0000;
    // Noise before a command is dropped; motor 4 on, away from home.
    EXPECT_EQ(send({0x00, 0x42, 0xC1, 0b1000'0000}, 1), std::vector<uint8_t>{resting})
        << "the motor byte takes effect after the inputs are taken";
    EXPECT_EQ(emulator.exchanges(), 1u);
    EXPECT_EQ(emulator.motorDirection(4), 2);
    // One exchange at 1000 pulses a second is 3.125 pulses: an odd number of
    // changes of the pulse switch since the command before.
    EXPECT_EQ(send({0xC1, 0}, 1), std::vector<uint8_t>{0});
    EXPECT_EQ(emulator.truePosition(4), 8);
    // Both bits set keep a motor off; the analog commands answer three bytes.
    EXPECT_EQ(send({0xC1, 0b11}, 1).size(), 1u);
    EXPECT_EQ(emulator.motorDirection(1), 0);
    EXPECT_EQ(send({0xC5, 0}, 3).size(), 3u);
}

TEST_F(RawLine, NoAnswerComesSoonerThanTheLineCarriesIt) {
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 5; ++i) {
        const auto sent = Clock::now();
        ASSERT_EQ(send({0xC1, 0}, 1).size(), 1u);
        EXPECT_GE(Clock::now() - sent, std::chrono::microseconds(emulator::kExchangeUs));
    }
}

TEST_F(RawLine, AtAnotherSpeedTheInterfaceHearsNoCommand) {
    ASSERT_GE(fd, 0);
    setLine(B19200);
    EXPECT_TRUE(send({0xC1, 0}, 1, 100).empty());
    EXPECT_EQ(emulator.exchanges(), 0u);
    setLine(B9600);
    EXPECT_EQ(send({0xC1, 0}, 1).size(), 1u);
}

TEST_F(RawLine, SwitchesItsMotorsOffWhenThePcFallsSilent) {
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send({0xC1, 0b10'00'00'00}, 1).size(), 1u);
    EXPECT_EQ(emulator.motorDirection(4), 2);
    ASSERT_TRUE(emulator.waitForWatchdogTrips(1, std::chrono::seconds(5)));
    EXPECT_EQ(emulator.motorDirection(4), 0);
}

TEST_F(RawLine, ThroughAPulledCableNothingArrivesAndNothingComesBack) {
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send({0xC1, 0b10'00'00'00}, 1).size(), 1u);
    emulator.pullCable();
    EXPECT_TRUE(send({0xC1, 0}, 1, 100).empty());
    EXPECT_EQ(emulator.exchanges(), 1u);
    ASSERT_TRUE(emulator.waitForWatchdogTrips(1, std::chrono::seconds(5)));
    emulator.plugCable();
    EXPECT_EQ(send({0xC1, 0}, 1).size(), 1u);
}

// On the line's clock every command is one exchange later than the one
// before, and a stalled host adds its stall.
TEST_F(RawLine, TheLineClockAdvancesByExchanges) {
    ASSERT_GE(fd, 0);
    send({0xC1, 0}, 1);
    const int64_t first = emulator.timeUs();
    send({0xC1, 0}, 1);
    EXPECT_EQ(emulator.timeUs() - first, emulator::kExchangeUs);
    emulator.stallHost(std::chrono::milliseconds(50));
    send({0xC1, 0}, 1);
    EXPECT_EQ(emulator.timeUs() - first, 2 * emulator::kExchangeUs + 50000);
}

// The PC's turnaround adds to every exchange on the line clock.
class TurnaroundLine : public RawLine {
protected:
    static emulator::EmulatorConfig config() {
        emulator::EmulatorConfig config = emulatorAt(1000);
        config.hostTurnaround = std::chrono::microseconds(208);
        return config;
    }
    TurnaroundLine() : RawLine(config()) {}
};

TEST_F(TurnaroundLine, EveryExchangeTakesTheTurnaroundLonger) {
    ASSERT_GE(fd, 0);
    send({0xC1, 0}, 1);
    const int64_t first = emulator.timeUs();
    send({0xC1, 0}, 1);
    EXPECT_EQ(emulator.timeUs() - first, emulator::kExchangeUs + 208);
}

// Noise that hits two answers in a row with the same bits flipped.
TEST_F(RawLine, FlipsTheNextAnswersAsAsked) {
    ASSERT_GE(fd, 0);
    const uint8_t resting = send({0xC1, 0}, 1).at(0);
    emulator.flipNextAnswer(0b0100, 2);
    EXPECT_EQ(send({0xC1, 0}, 1).at(0), resting ^ 0b0100);
    EXPECT_EQ(send({0xC1, 0}, 1).at(0), resting ^ 0b0100);
    EXPECT_EQ(send({0xC1, 0}, 1).at(0), resting);
    EXPECT_EQ(emulator.noise().flipped, 2);
}

class Coasting : public RawLine {
protected:
    static emulator::EmulatorConfig config() {
        emulator::EmulatorConfig config = emulatorAt(1000);
        config.coasting = std::chrono::milliseconds(20);
        return config;
    }
    Coasting() : RawLine(config()) {}
};

TEST_F(Coasting, AnAxisRunsOnSlowingToAStop) {
    ASSERT_GE(fd, 0);
    send({0xC1, 0b10}, 1);
    send({0xC1, 0}, 1); // 3.125 pulses driven, then off
    const int32_t off = emulator.truePosition(1);
    for (int i = 0; i < 10; ++i)
        send({0xC1, 0}, 1);
    // Slowing evenly from 1000 pulses a second to 0 in 20 ms: 10 pulses.
    EXPECT_NEAR(emulator.truePosition(1) - off, 10, 1);
    const int32_t stands = emulator.truePosition(1);
    send({0xC1, 0}, 1);
    EXPECT_EQ(emulator.truePosition(1), stands);
}

class Unplugging : public ::testing::Test {
protected:
    Unplugging() : link(testing::TempDir() + "by-id-" + std::to_string(getpid())) {}
    ~Unplugging() override { std::remove(link.c_str()); }
    std::string link;
};

TEST_F(Unplugging, TheDeviceDisappearsAndComesBackUnderItsLink) {
    emulator::EmulatorConfig config;
    config.link = link;
    emulator::InterfaceEmulator emulator(config);
    const std::string first = emulator.device();
    char target[256] = {};
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), first);
    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    emulator.unplug();
    pollfd hangUp{fd, POLLIN, 0};
    EXPECT_EQ(poll(&hangUp, 1, 1000), 1);
    EXPECT_TRUE(hangUp.revents & POLLHUP) << "the open device hangs up";
    EXPECT_NE(access(first.c_str(), F_OK), 0) << "and disappears";
    EXPECT_NE(access(link.c_str(), F_OK), 0);
    ::close(fd);
    emulator.plugIn();
    std::fill(std::begin(target), std::end(target), '\0');
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), emulator.device());
}

// The axis model: motion, coasting, mechanical stops and contact bounce.
emulator::AxisModel::Config axisAt(int64_t edgesPerSecond, int64_t start) {
    emulator::AxisModel::Config config;
    config.edgesPerSecond = edgesPerSecond;
    config.start = start;
    return config;
}

TEST(AxisModel, MovesAtItsSpeedAndHoldsAtItsStops) {
    emulator::AxisModel axis(axisAt(100, 5 * emulator::kMicroEdges + 500000));
    axis.drive(2);
    axis.advanceTo(100000); // 0.1 s: 10 edges
    EXPECT_EQ(axis.edge(), 15);
    axis.drive(1);
    axis.advanceTo(1000000); // far past home: held at the stop behind the end switch
    EXPECT_EQ(axis.place(), -3 * emulator::kMicroEdges);
}

// A pulse switch closed for 30 % of a tooth: the shorter state lasts 30 % of
// two edges' time; the edges are counted as before.
TEST(AxisModel, AContactClosesForItsDutyOfATooth) {
    emulator::AxisModel::Config config = axisAt(1000, 0);
    config.dutyMillionths = 300000;
    emulator::AxisModel axis(config);
    std::mt19937 chatter(3);
    axis.drive(2);
    int closedUs = 0;
    for (int64_t t = 1; t <= 20000; ++t) { // 20 ms: 10 teeth at 1000 edges a second
        axis.advanceTo(t);
        closedUs += axis.pulseClosed(t, chatter) ? 1 : 0;
    }
    EXPECT_EQ(axis.edge(), 20);
    EXPECT_NEAR(closedUs, 6000, 10);
}

TEST(AxisModel, ASwitchChattersForTheBounceTimeAfterItChanges) {
    emulator::AxisModel::Config config = axisAt(100, 5 * emulator::kMicroEdges + 990000);
    config.bounceUs = 2000;
    emulator::AxisModel axis(config);
    std::mt19937 chatter(3);
    axis.drive(2);
    axis.advanceTo(200); // the edge at 6 passed at 100 us
    std::set<bool> read;
    for (int i = 0; i < 50; ++i)
        read.insert(axis.pulseClosed(1900, chatter));
    EXPECT_EQ(read.size(), 2u) << "chatter within the bounce time";
    axis.drive(0);
    axis.advanceTo(2200);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(axis.pulseClosed(2200, chatter)) << "settled on edge 6: open";
}

// A contact bounces as it closes; one that is not worn opens cleanly.
TEST(AxisModel, AContactMayChatterOnlyAsItCloses) {
    emulator::AxisModel::Config config = axisAt(100, 5 * emulator::kMicroEdges + 990000);
    config.bounceUs = 2000;
    config.chatterOnOpening = false;
    emulator::AxisModel axis(config);
    std::mt19937 chatter(3);
    axis.drive(2);
    axis.advanceTo(200); // edge 6 passed at 100 us: the switch opened
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(axis.pulseClosed(300, chatter)) << "opened cleanly";
    axis.advanceTo(10200); // edge 7 passed at 10100 us: it closed
    std::set<bool> read;
    for (int i = 0; i < 50; ++i)
        read.insert(axis.pulseClosed(11000, chatter));
    EXPECT_EQ(read.size(), 2u) << "chatter as it closes";
}

// A blocked axis stands while its motor drives; a broken pulse switch stays
// as it was while the axis moves.
TEST(AxisModel, ABlockedAxisStandsAndABrokenSwitchStaysAsItWas) {
    emulator::AxisModel axis(axisAt(100, 5 * emulator::kMicroEdges + 500000));
    std::mt19937 chatter(3);
    axis.drive(2);
    axis.block(true);
    axis.advanceTo(100000);
    EXPECT_EQ(axis.edge(), 5);
    axis.block(false);
    axis.advanceTo(200000); // 0.1 s more: 10 edges
    EXPECT_EQ(axis.edge(), 15);
    const bool closed = axis.pulseClosed(200000, chatter);
    axis.breakPulseSwitch(true, chatter);
    for (int64_t t = 200000; t <= 300000; t += 1000) {
        axis.advanceTo(t);
        EXPECT_EQ(axis.pulseClosed(t, chatter), closed);
    }
    EXPECT_EQ(axis.edge(), 25) << "the axis moved on";
    axis.breakPulseSwitch(false, chatter);
    EXPECT_EQ(axis.pulseClosed(300000, chatter), axis.edge() % 2 != 0) << "mended";
}

} // namespace
