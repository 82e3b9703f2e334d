// The serial interface library in-process, opened on COM1, which the
// settings point at an emulated interface on a pseudo-terminal.
#pragma once

#include "robot/kelvio40.h"
#include "serial_interface/serial_interface.h"
#include "tests/serial_emulator/interface_emulator.h"
#include "tests/serial_emulator/line_environment.h"

#include <gtest/gtest.h>
#include <memory>

struct LibraryOptions {
    serial::PulseCounting pulses = serial::PulseCounting::EveryChange;
    int pulsesPerSecond = 50;
    int coastingMs = 50;
    serial::ExchangeTiming timing = quickFaults();

    // A short fault hold, so that a test sees the interface answer again
    // soon; the hold itself has a test of its own.
    static serial::ExchangeTiming quickFaults() {
        serial::ExchangeTiming timing;
        timing.faultHold = std::chrono::milliseconds(50);
        return timing;
    }
};

inline serial::SerialSettings settingsFor(const std::string& device,
                                          const LibraryOptions& options = {}) {
    serial::SerialSettings settings;
    settings.devices[0] = device;
    settings.pulses = options.pulses;
    settings.pulsesPerSecond = options.pulsesPerSecond;
    settings.coastingMs = options.coastingMs;
    return settings;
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
          library(settingsFor(emulator.device(), options), options.timing, environment) {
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
