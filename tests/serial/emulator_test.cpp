// The emulator itself, spoken to byte by byte: what the library's tests
// rely on it for.
#include "tests/serial/serial_fixture.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

class RawLine : public ::testing::Test {
protected:
    RawLine()
        : emulator(emulatorAt(100)), fd(::open(emulator.device().c_str(), O_RDWR | O_NOCTTY)) {}
    ~RawLine() override { ::close(fd); }

    // Sends the bytes and reads `answerBytes` back.
    std::vector<uint8_t> send(std::vector<uint8_t> bytes, size_t answerBytes) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::vector<uint8_t> answer(answerBytes);
        size_t got = 0;
        while (got < answerBytes) {
            const ssize_t n = ::read(fd, answer.data() + got, answerBytes - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        answer.resize(got);
        return answer;
    }

    emulator::InterfaceEmulator emulator;
    int fd;
};

TEST_F(RawLine, AnswersInputsAndKeepsNoiseAndBrakedMotorsOff) {
    ASSERT_GE(fd, 0);
    // Noise before a command is dropped; motor 1 left (towards home), 2 braked.
    EXPECT_EQ(send({0x00, 0x42, 0xC1, 0b1101}, 1), std::vector<uint8_t>{0b1000'0000});
    EXPECT_EQ(emulator.exchanges(), 1u);
    EXPECT_EQ(emulator.motorDirection(1), 1);
    EXPECT_EQ(emulator.motorDirection(2), 0);
    // The analog commands answer three bytes.
    EXPECT_EQ(send({0xC5, 0}, 3).size(), 3u);
    EXPECT_EQ(emulator.motorDirection(1), 0);
}

TEST_F(RawLine, SwitchesItsMotorsOffWhenThePcFallsSilent) {
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send({0xC1, 0b10'00'00'00}, 1).size(), 1u);
    EXPECT_EQ(emulator.motorDirection(4), 2);
    ASSERT_TRUE(emulator.waitForWatchdogTrips(1, std::chrono::seconds(5)));
    EXPECT_EQ(emulator.motorDirection(4), 0);
}

} // namespace
