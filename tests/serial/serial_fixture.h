// The serial interface library in-process, opened on COM1, which the
// settings point at an emulated interface on a pseudo-terminal.
#pragma once

#include "robot/kelvio40.h"
#include "serial_interface/serial_interface.h"
#include "tests/serial_emulator/interface_emulator.h"

#include <gtest/gtest.h>

inline serial::SerialSettings
settingsFor(const std::string& device,
            serial::PulseCounting pulses = serial::PulseCounting::EveryChange) {
    serial::SerialSettings settings;
    settings.devices[0] = device;
    settings.pulses = pulses;
    return settings;
}

inline emulator::EmulatorConfig emulatorAt(int32_t pulsesPerSecond) {
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(pulsesPerSecond);
    return config;
}

class SerialOnEmulator : public ::testing::Test {
protected:
    explicit SerialOnEmulator(const emulator::EmulatorConfig& config = emulatorAt(100),
                              serial::PulseCounting pulses = serial::PulseCounting::EveryChange)
        : emulator(config), library(settingsFor(emulator.device(), pulses)) {
        h = library.rbOpenInterfaceCOM(10, 1, 999);
    }

    void SetUp() override { ASSERT_NE(h, KELVIO40_FAILURE); }

    // Waits until the exchange thread has made `count` more exchanges.
    void exchangesPass(uint64_t count) {
        ASSERT_TRUE(emulator.waitForExchanges(emulator.exchanges() + count));
    }

    // Polls as the program does until the run of `motor` has ended; false
    // when it has not within `exchanges` exchanges.
    bool runEnds(int32_t motor, int exchanges = 20000) {
        for (int i = 0; i < exchanges; ++i) {
            if (library.rbGetModeStatus(h, motor) == 0)
                return true;
            if (library.rbGetInputs(h) == KELVIO40_FAILURE)
                return false;
        }
        return false;
    }

    // Member order: the library lets go of the port before the emulator ends.
    emulator::InterfaceEmulator emulator;
    serial::SerialInterface library;
    int32_t h = 0;
};
