// The settings file: what it sets, why a line is not used, and that nothing
// in it, nor a file that cannot be read or is too large, can crash or hang
// the library or set half a value.
#include "serial_interface/serial_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_view_literals;
using serial::PulseCounting;
using testing::ElementsAre;
using testing::HasSubstr;

// Checks the settings at three levels: text given to parseSettings, files given to loadSettings,
// and the times derived from the values. Both functions return settings together with a list of
// problems, and the tests look at the two side by side, since a rejected line must leave a usable
// value as well as a message. SettingsFile supplies a path of its own for the tests that need a
// real file. The last groups hold the installed file to the built-in defaults and to the advice
// given to users.
TEST(SerialSettings, Defaults) {
    const serial::ParsedSettings parsed = serial::parseSettings("");
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_EQ(parsed.settings.devices[3], "/dev/ttyS3");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryChange);
    EXPECT_EQ(parsed.settings.pulsesPerSecond, 25);
    EXPECT_EQ(parsed.settings.coastingMs, 50);
    EXPECT_EQ(parsed.settings.bounceMs, 10);
    EXPECT_EQ(parsed.settings.confirmations, 2);
    EXPECT_EQ(parsed.settings.contactDutyPercent, 30);
    EXPECT_TRUE(parsed.problems.empty());
}

// Besides the values this covers the loose spelling the parser takes: keys in either case, several
// blanks inside a key, blanks before it, comments after a value, both kinds of line end, and a
// last line without one. COM2 lands in devices[1], as the index counts from 0.
TEST(SerialSettings, ReadsEveryKey) {
    const serial::ParsedSettings parsed =
        serial::parseSettings("# my adapter\r\n"
                              "  com2 = /dev/ttyUSB0   # the blue one\r\n"
                              "COM4=/dev/serial/by-id/usb-FTDI_A1\n"
                              "Pulses = Closing\n"
                              "Pulses  per second = 40\n"
                              "bounce = 5\n"
                              "Confirmations = 3\n"
                              "contact  duty = 45\n"
                              "coasting = 0");
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_EQ(parsed.settings.devices[1], "/dev/ttyUSB0");
    EXPECT_EQ(parsed.settings.devices[3], "/dev/serial/by-id/usb-FTDI_A1");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryClosing);
    EXPECT_EQ(parsed.settings.pulsesPerSecond, 40);
    // 0 is the lowest coasting allowed and a real value, not a sign for "unset".
    EXPECT_EQ(parsed.settings.coastingMs, 0);
    EXPECT_EQ(parsed.settings.bounceMs, 5);
    EXPECT_EQ(parsed.settings.confirmations, 3);
    EXPECT_EQ(parsed.settings.contactDutyPercent, 45);
    EXPECT_TRUE(parsed.problems.empty());
}

TEST(SerialSettings, EveryLineNotUsedSaysWhyAndKeepsTheValueBefore) {
    const serial::ParsedSettings parsed = serial::parseSettings("COM1 = ttyUSB0\n"
                                                                "COM5 = /dev/ttyS5\n"
                                                                "pulses = sometimes\n"
                                                                "COM1 /dev/ttyUSB0\n"
                                                                "COM2 = /dev/tty USB\n"
                                                                "COM3 =\n"
                                                                "pulses per second = 0\n"
                                                                "coasting = 2000\n"
                                                                "coasting = -5\n"
                                                                "COM1\0= /dev/x\n"
                                                                "COM1 = /dev/\x1b[2J\n"
                                                                "bounce = 101\n"
                                                                "confirmations = 1\n"
                                                                "contact duty = 51\n"sv);
    // Four lines tried to set COM1 (1, 4, 10 and 11), and none of them left a trace.
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_EQ(parsed.settings.devices[1], "/dev/ttyS1");
    EXPECT_EQ(parsed.settings.devices[2], "/dev/ttyS2");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryChange);
    EXPECT_EQ(parsed.settings.pulsesPerSecond, 25);
    EXPECT_EQ(parsed.settings.coastingMs, 50);
    EXPECT_THAT(
        parsed.problems,
        ElementsAre(
            "line 1 ignored: COM1 takes an absolute device path without blanks, not \"ttyUSB0\"",
            "line 2 ignored: unknown key \"COM5\"",
            "line 3 ignored: unknown value \"sometimes\" for pulses (change or closing)",
            "line 4 ignored: no \"=\" between a key and its value",
            "line 5 ignored: COM2 takes an absolute device path without blanks, not "
            "\"/dev/tty USB\"",
            "line 6 ignored: COM3 takes an absolute device path without blanks, not \"\"",
            "line 7 ignored: pulses per second takes a whole number from 1 to 1000, not \"0\"",
            "line 8 ignored: coasting (milliseconds) takes a whole number from 0 to 1000, not "
            "\"2000\"",
            "line 9 ignored: coasting (milliseconds) takes a whole number from 0 to 1000, not "
            "\"-5\"",
            "line 10 ignored: unknown key \"COM1?\"",
            // No control character of the file reaches the terminal.
            "line 11 ignored: COM1 takes an absolute device path without blanks, not "
            "\"/dev/?[2J\"",
            "line 12 ignored: bounce (milliseconds) takes a whole number from 0 to 100, not "
            "\"101\"",
            "line 13 ignored: confirmations takes a whole number from 2 to 8, not \"1\"",
            "line 14 ignored: contact duty (percent of a tooth) takes a whole number from 5 to 50, "
            "not \"51\""));
    EXPECT_EQ(parsed.settings.bounceMs, 10);
    EXPECT_EQ(parsed.settings.confirmations, 2);
    EXPECT_EQ(parsed.settings.contactDutyPercent, 30);
}

// A key given twice: the later line is used, and the earlier one is named
// as not used, whatever else lies between; a later line that is not
// understood leaves the earlier one in use.
TEST(SerialSettings, AKeyGivenTwiceNamesTheLineNotUsed) {
    const serial::ParsedSettings parsed = serial::parseSettings("COM1 = /dev/ttyS0\n"
                                                                "coasting = 40\n"
                                                                "com1 = /dev/ttyUSB0\n"
                                                                "COM1 = /dev/ttyUSB1\n"
                                                                "Coasting = 80\n"
                                                                "coasting = x\n"
                                                                "pulses = closing\n"
                                                                "PULSES = change\n");
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyUSB1");
    EXPECT_EQ(parsed.settings.coastingMs, 80);
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryChange);
    EXPECT_THAT(parsed.problems,
                ElementsAre("line 1 ignored: COM1 is set again in line 3, which is used",
                            "line 2 ignored: coasting is set again in line 5, which is used",
                            "line 3 ignored: COM1 is set again in line 4, which is used",
                            HasSubstr("line 6 ignored: coasting (milliseconds) takes"),
                            "line 7 ignored: pulses is set again in line 8, which is used"));
}

TEST(SerialSettings, TheShortestStateIsTheContactsDutyOfATooth) {
    serial::SerialSettings settings; // 25 pulses a second, a change each: 80 ms a tooth
    // 1000 ms / 25 pulses is 40 ms a pulse, two pulses make a tooth of 80 ms, and the default duty
    // of 30 percent gives 24 ms.
    EXPECT_EQ(serial::shortestState(settings), std::chrono::milliseconds(24));
    settings.contactDutyPercent = 50;
    EXPECT_EQ(serial::shortestState(settings), std::chrono::milliseconds(40));
    settings.pulses = PulseCounting::EveryClosing; // a pulse is a tooth
    // With one pulse a tooth, the same 25 pulses a second make a tooth of 40 ms, and half of it is
    // 20 ms.
    EXPECT_EQ(serial::shortestState(settings), std::chrono::milliseconds(20));
}

TEST(SerialSettings, TheEdgeTimeFollowsThePulseRate) {
    serial::SerialSettings settings;
    // 1000 ms / 25 is 40 ms from edge to edge. The contact duty, here at its default of 30
    // percent, does not enter, unlike in shortestState.
    EXPECT_EQ(serial::edgeTime(settings), std::chrono::milliseconds(40));
    settings.pulses = PulseCounting::EveryClosing; // a pulse is two edges
    EXPECT_EQ(serial::edgeTime(settings), std::chrono::milliseconds(20));
}

// Each test gets a new fixture but the same path within one process, so the file must be gone
// afterwards: the test of a missing file relies on it. Removing a file that was never written does
// no harm.
class SettingsFile : public ::testing::Test {
protected:
    ~SettingsFile() override { std::remove(path.c_str()); }
    // The temporary stream is closed when the statement ends, so a loadSettings that follows sees
    // the whole text.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string path = testing::TempDir() + "kelvio40-serial-" + std::to_string(getpid()) + ".conf";
};

// Having no file is a normal state and gives no problem, unlike a file that is there but cannot be
// read.
TEST_F(SettingsFile, AMissingFileGivesTheDefaultsSilently) {
    const serial::ParsedSettings parsed = serial::loadSettings(path);
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    EXPECT_TRUE(parsed.problems.empty());
}

TEST_F(SettingsFile, IsReadWhole) {
    write("COM1 = /dev/ttyUSB7\npulses = closing");
    const serial::ParsedSettings parsed = serial::loadSettings(path);
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyUSB7");
    EXPECT_EQ(parsed.settings.pulses, PulseCounting::EveryClosing) << "the last line without end";
}

TEST_F(SettingsFile, AFileOverTheCapIsNotReadAtAll) {
    // The cap falls inside the last line: no cut line is applied.
    std::string text = "COM2 = /dev/ttyUSB8\n";
    // With the cap of 16384 bytes, the first line takes 20, the comment 16354 and its line end 1,
    // together 16375. The 9 bytes left would hold "COM1 = /d", which looks like a valid absolute
    // path: a loader that cut the text at the cap could take it for a setting.
    text += std::string(serial::kMaxSettingsBytes - text.size() - 10, '#') + "\n";
    text += "COM1 = /dev/ttyUSB0\n";
    // Guards the sum above: were the text not over the cap, the test would check nothing.
    ASSERT_GT(text.size(), serial::kMaxSettingsBytes);
    write(text);
    const serial::ParsedSettings parsed = serial::loadSettings(path);
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
    // COM2 lies whole below the cap and is still not applied: the file is refused as one piece.
    EXPECT_EQ(parsed.settings.devices[1], "/dev/ttyS1") << "every default kept";
    EXPECT_THAT(parsed.problems,
                ElementsAre("is larger than 16384 bytes, not read; every setting keeps its "
                            "default"));
}

TEST_F(SettingsFile, AFileAtTheCapIsRead) {
    std::string text = "COM1 = /dev/ttyUSB0\n";
    // 20 bytes of setting and 16364 of comment make exactly 16384, so the cap itself is still
    // allowed.
    text += std::string(serial::kMaxSettingsBytes - text.size(), '#');
    write(text);
    const serial::ParsedSettings parsed = serial::loadSettings(path);
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyUSB0");
    EXPECT_TRUE(parsed.problems.empty());
}

TEST_F(SettingsFile, WhatCannotBeReadIsNamedWithItsReason) {
    // The file has to exist for the third case, where it is used as if it were a folder.
    write("COM1 = /dev/ttyUSB0\n");
    struct Case {
        const char* what;
        std::string path;
        std::string problem;
    };
    // Nobody writes to this fifo, so a plain blocking open for reading would hang the test instead
    // of failing it.
    const std::string fifo = path + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[] = {
        {"a folder", testing::TempDir(), "is not a regular file, not read"},
        {"a fifo, never waited for", fifo, "is not a regular file, not read"},
        {"a path through a file", path + "/kelvio40-serial.conf",
         "cannot be read (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const serial::ParsedSettings parsed = serial::loadSettings(c.path);
        EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyS0");
        // Fatal, because the next lines read problems[0], which an empty list does not have.
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_THAT(parsed.problems[0], HasSubstr(c.problem));
        EXPECT_THAT(parsed.problems[0], HasSubstr("every setting keeps its default"));
    }
    // The fixture removes `path` alone, so the fifo is removed here.
    std::remove(fifo.c_str());
}

TEST(InstalledSettings, AreTheDefaultsAndUnderstoodLineByLine) {
    // The path is joined at compile time, so ARMILO_SOURCE_DIR must be a string literal set by the
    // build.
    const serial::ParsedSettings parsed =
        serial::loadSettings(ARMILO_SOURCE_DIR "/user_install/kelvio40-serial.conf");
    // front() is evaluated only when the check fails, which means the list has an entry.
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    // Compared with a default-made SerialSettings and not with numbers, so a default changed in
    // the code but not in the installed file, or the other way round, fails here.
    const serial::SerialSettings defaults;
    EXPECT_EQ(parsed.settings.devices, defaults.devices);
    EXPECT_EQ(parsed.settings.pulses, defaults.pulses);
    EXPECT_EQ(parsed.settings.pulsesPerSecond, defaults.pulsesPerSecond);
    EXPECT_EQ(parsed.settings.coastingMs, defaults.coastingMs);
    EXPECT_EQ(parsed.settings.bounceMs, defaults.bounceMs);
    EXPECT_EQ(parsed.settings.confirmations, defaults.confirmations);
    EXPECT_EQ(parsed.settings.contactDutyPercent, defaults.contactDutyPercent);
}

// What docs/serial-library.md tells a user of an adapter to do: append a COM1 line to
// the file as installed. The line it replaces is named.
TEST(InstalledSettings, ALineAppendedForAnAdapterNamesTheShippedOne) {
    std::ifstream file(ARMILO_SOURCE_DIR "/user_install/kelvio40-serial.conf", std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    // The line end in front makes sure the key starts a line and is not found inside a comment.
    const size_t com1 = shipped.find("\nCOM1 =");
    ASSERT_NE(com1, std::string::npos);
    const auto lineOf = [&](size_t at) {
        return std::count(shipped.begin(), shipped.begin() + at, '\n') + 1;
    };
    const auto lines = std::count(shipped.begin(), shipped.end(), '\n');
    // Relies on the installed file ending with a line end; otherwise the new text would join its
    // last line, and lines + 1 would not be its number.
    const serial::ParsedSettings parsed = serial::parseSettings(shipped + "COM1 = /dev/ttyUSB0\n");
    EXPECT_EQ(parsed.settings.devices[0], "/dev/ttyUSB0");
    EXPECT_THAT(parsed.problems, ElementsAre("line " + std::to_string(lineOf(com1 + 1)) +
                                             " ignored: COM1 is set again in line " +
                                             std::to_string(lines + 1) + ", which is used"));
}

TEST_F(SettingsFile, WithoutReadPermissionItIsNamed) {
    // Permission bits do not stop root, so the refusal cannot be brought about there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    write("COM1 = /dev/ttyUSB0\n");
    // The fixture can still delete the file, since that takes rights on the folder and not on the
    // file.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const serial::ParsedSettings parsed = serial::loadSettings(path);
    EXPECT_THAT(parsed.problems, ElementsAre(HasSubstr("cannot be read (Permission denied)")));
}

} // namespace
