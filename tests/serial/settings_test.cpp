// The settings file: what it sets, and that nothing in it can crash or hang
// the library.
#include "serial_interface/serial_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using namespace std::string_view_literals;

using serial::PulseCounting;

TEST(SerialSettings, DefaultsAreTheFirstFourSerialPortsAndEveryChange) {
    const serial::ParsedSettings parsed = serial::parseSettings("");
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_EQ(parsed.settings.devices[3], "/dev/ttyS3");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryChange);
    EXPECT_TRUE(parsed.problems.empty());
}

TEST(SerialSettings, ReadsPortsAndPulses) {
    const serial::ParsedSettings parsed =
        serial::parseSettings("# my adapter\r\n"
                              "  com2 = /dev/ttyUSB0   # the blue one\r\n"
                              "COM4=/dev/serial/by-id/usb-FTDI_A1\n"
                              "Pulses = Closing\n");
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_EQ(parsed.settings.devices[1], "/dev/ttyUSB0");
    EXPECT_EQ(parsed.settings.devices[3], "/dev/serial/by-id/usb-FTDI_A1");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryClosing);
    EXPECT_TRUE(parsed.problems.empty());
}

TEST(SerialSettings, WhatIsNotUnderstoodKeepsTheDefaultAndIsNamed) {
    const serial::ParsedSettings parsed = serial::parseSettings("COM1 = ttyUSB0\n"
                                                                "COM5 = /dev/ttyS5\n"
                                                                "pulses = sometimes\n"
                                                                "just words\n"
                                                                "COM2 = /dev/tty USB\n"
                                                                "COM3 =\n"
                                                                "=\n"
                                                                "COM1\0= /dev/x\n"sv);
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_EQ(parsed.settings.devices[1], "/dev/ttyS1");
    EXPECT_EQ(parsed.settings.devices[2], "/dev/ttyS2");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryChange);
    ASSERT_EQ(parsed.problems.size(), 8u);
    EXPECT_EQ(parsed.problems[0], "line 1 not understood");
}

TEST(SerialSettings, FilesMissingHugeOrNotFilesGiveDefaults) {
    EXPECT_EQ(serial::loadSettings("/nonexistent/kelvio40-serial.conf").settings.devices[0],
              "/dev/ttyS0");
    EXPECT_TRUE(serial::loadSettings(testing::TempDir()).problems.empty()) << "a folder";
    const std::string fifo = testing::TempDir() + "kelvio40-serial-fifo.conf";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(serial::loadSettings(fifo).settings.devices[0], "/dev/ttyS0") << "a fifo, unread";
    std::remove(fifo.c_str());

    const std::string path = testing::TempDir() + "kelvio40-serial-huge.conf";
    {
        std::ofstream file(path, std::ios::binary);
        file << "COM1 = /dev/ttyUSB7\n" << std::string(serial::kMaxSettingsBytes, '#');
        file << "\nCOM2 = /dev/ttyUSB8\n";
    }
    const serial::ParsedSettings parsed = serial::loadSettings(path);
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyUSB7");
    EXPECT_EQ(parsed.settings.devices[1], "/dev/ttyS1") << "beyond what is read";
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_NE(parsed.problems[0].find("only the first"), std::string::npos);
    std::remove(path.c_str());
}

} // namespace
