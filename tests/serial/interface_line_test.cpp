// The exchange on a bare pseudo-terminal, the test playing the interface byte
// by byte: what is judged the answer to a command, and what is not.
#include "serial_interface/interface_line.h"
#include "tests/serial_emulator/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

class BareLine : public ::testing::Test {
protected:
    BareLine() : terminal(std::string()) {
        std::string reason;
        port = serial::SerialPort::open(terminal.device(), reason);
        line = std::make_unique<serial::InterfaceLine>(*port, milliseconds(30),
                                                       [this] { afterSending(); });
    }

    void SetUp() override { ASSERT_NE(port, nullptr); }

    // The interface's side: bytes onto the line towards the PC.
    void interfaceSends(std::initializer_list<uint8_t> bytes) {
        const std::vector<uint8_t> all(bytes);
        ASSERT_EQ(::write(terminal.master(), all.data(), all.size()),
                  static_cast<ssize_t>(all.size()));
    }

    // What happens once a command has left, before its answer is looked for.
    std::function<void()> whenSent;

    emulator::PseudoTerminal terminal;
    std::unique_ptr<serial::SerialPort> port;
    std::unique_ptr<serial::InterfaceLine> line;

private:
    void afterSending() {
        if (whenSent)
            whenSent();
    }
};

// A byte that waits in the input queue when a command goes out (noise, or an
// answer that came very late) is never its answer, even when the PC looks
// for the answer late and the answer has not come yet: what waits is dropped
// before each command.
TEST_F(BareLine, AByteWaitingBeforeACommandIsNeverItsAnswer) {
    whenSent = [this] {
        // The answer comes in its time.
        std::this_thread::sleep_for(std::chrono::microseconds(3200));
        interfaceSends({0x11});
    };
    line->exchange(0);
    // A stray byte after the answer, in the queue before the next command.
    interfaceSends({0xEE});
    std::this_thread::sleep_for(milliseconds(1));
    // The PC busy after sending: it looks only once the answer could have come.
    whenSent = [] { std::this_thread::sleep_for(milliseconds(4)); };
    const serial::Answer first = line->exchange(0);
    EXPECT_FALSE(first.trusted()) << "a byte followed it: it may have been the real one";
    const serial::Answer second = line->finish();
    EXPECT_FALSE(second.trusted() && second.inputs == 0xEE) << "the stray taken as the answer";
}

// A true 0xFF comes as two bytes from the kernel, which marks a byte
// received with a framing error with \377 \0 in front: the answer 0xFF is
// read as one byte and trusted.
TEST_F(BareLine, AnAnswerOfEveryInputClosedIsOneByte) {
    whenSent = [this] {
        std::this_thread::sleep_for(std::chrono::microseconds(3200));
        interfaceSends({0xFF});
    };
    line->exchange(0);
    whenSent = {};
    const serial::Answer answer = line->finish();
    EXPECT_TRUE(answer.trusted());
    EXPECT_EQ(answer.inputs, 0xFF);
}

} // namespace
