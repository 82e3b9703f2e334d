// The serial interface library in-process, opened on COM1, which the
// settings point at an emulated interface on a pseudo-terminal.
#pragma once

#include "contract/kelvio40.h"
#include "serial_interface/serial_interface.h"
#include "tests/serial_emulator/interface_emulator.h"
#include "tests/serial_emulator/line_environment.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

struct LibraryOptions {
    serial::PulseCounting pulses = serial::PulseCounting::EveryChange;
    int pulsesPerSecond = 50;
    int coastingMs = 50;
    int bounceMs = 10;
    int confirmations = 2;
    // The emulator's contacts are closed for half a tooth unless told otherwise.
    int contactDutyPercent = 50;
    // Unless given, the timing for the emulator's clock, see below.
    std::optional<serial::ExchangeTiming> timing;
};

// A short fault hold, so that a test sees the interface answer again soon
// (the hold itself has a test of its own). On the line's clock an answer
// may come late in real time only because a thread was not scheduled: it is
// waited for longer, so that what a test sees does not depend on that.
inline serial::ExchangeTiming timingFor(emulator::Clock clock) {
    serial::ExchangeTiming timing;
    timing.faultHold = std::chrono::milliseconds(50);
    if (clock == emulator::Clock::Line) {
        timing.answerTimeout = std::chrono::milliseconds(200);
        timing.answerGrace = timing.answerTimeout;
        timing.lostAfter = std::chrono::seconds(1);
    }
    return timing;
}

inline serial::SerialSettings settingsFor(const std::string& device,
                                          const LibraryOptions& options = {}) {
    serial::SerialSettings settings;
    settings.devices[0] = device;
    settings.pulses = options.pulses;
    settings.pulsesPerSecond = options.pulsesPerSecond;
    settings.coastingMs = options.coastingMs;
    settings.bounceMs = options.bounceMs;
    settings.confirmations = options.confirmations;
    settings.contactDutyPercent = options.contactDutyPercent;
    return settings;
}

// Whether the device is held exclusively and locked, as a second program
// finds it when it tries to open it.
inline bool heldAlone(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == EBUSY; // not root: the exclusive mode keeps it out
    int exclusive = 0;
    const bool alone = ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0 &&
                       flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return alone;
}

inline emulator::EmulatorConfig emulatorAt(int32_t pulsesPerSecond,
                                           emulator::Clock clock = emulator::Clock::Line) {
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(pulsesPerSecond);
    config.clock = clock;
    return config;
}

using TestEnvironment = emulator::LineEnvironment;

inline std::shared_ptr<TestEnvironment> environmentOf(const emulator::InterfaceEmulator& emulator,
                                                      const emulator::EmulatorConfig& config) {
    return TestEnvironment::of(emulator, config);
}

class SerialOnEmulator : public ::testing::Test {
protected:
    explicit SerialOnEmulator(const emulator::EmulatorConfig& config = emulatorAt(50),
                              const LibraryOptions& options = {})
        : emulator(config), environment(environmentOf(emulator, config)),
          library(settingsFor(emulator.device(), options),
                  options.timing.value_or(timingFor(config.clock)), environment) {
        h = library.rbOpenInterfaceCOM(10, 1, 999);
    }

    void SetUp() override { ASSERT_NE(h, KELVIO40_FAILURE); }

    // Waits until the emulator has received `count` more commands.
    void exchangesPass(uint64_t count) {
        ASSERT_TRUE(emulator.waitForExchanges(emulator.exchanges() + count));
    }

    // Polls as the program does until the run of `motor` has ended; false
    // when it has not within `exchanges` exchanges or a call failed.
    bool runEnds(int32_t motor, int exchanges = 20000) {
        for (int i = 0; i < exchanges; ++i) {
            const int32_t status = library.rbGetModeStatus(h, motor);
            if (status == 0)
                return true;
            if (status == KELVIO40_FAILURE || library.rbGetInputs(h) == KELVIO40_FAILURE)
                return false;
        }
        return false;
    }

    // Member order: the library lets go of the port before the emulator ends.
    emulator::InterfaceEmulator emulator;
    std::shared_ptr<TestEnvironment> environment;
    serial::SerialInterface library;
    int32_t h = 0;
};
