// The serial interface library's settings: which serial device each of the
// ports COM1-COM4 stands for, what one pulse of a pulse switch is, how fast
// the axes may give pulses, how long a motor runs on after it is switched
// off, and how the contacts behave: how long they chatter, how short a pulse
// switch may stay in one state, and how many answers confirm a change. They
// come from a small plain-text file beside the library, so that a user
// changes them without rebuilding, whoever starts the program.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

// How the pulse switch of an axis counts: one pulse at every change of the
// switch (closing and opening each count), or one pulse per closing.
enum class PulseCounting { EveryChange, EveryClosing };

inline constexpr int kMaxPulsesPerSecond = 1000;
inline constexpr int kMaxCoastingMs = 1000;
inline constexpr int kMaxBounceMs = 100;
inline constexpr int kMinConfirmations = 2;
inline constexpr int kMaxConfirmations = 8;
inline constexpr int kMinContactDuty = 5;
inline constexpr int kMaxContactDuty = 50;

struct SerialSettings {
    std::array<std::string, 4> devices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    PulseCounting pulses = PulseCounting::EveryChange;
    // The most pulses a second any axis gives. A count is sure only while the
    // interface is asked at least once in the time one edge of the pulse
    // switch takes at this rate; a longer gap is reported as a fault.
    int pulsesPerSecond = 25;
    // How long an axis runs on after its motor is switched off (a geared
    // motor stops within a few tens of milliseconds): its pulses are counted
    // that long after the interface has switched the motor off.
    int coastingMs = 50;
    // How long a contact chatters after it changes, at most: for that long
    // after a change has counted, the contact is not looked at again, and a
    // stopped axis is watched that much longer than it coasts.
    int bounceMs = 10;
    // Successive trusted answers that must show a change of an input before
    // it counts, and the end switch closed before it ends a run: one answer
    // damaged by noise changes nothing.
    int confirmations = 2;
    // The shorter part of a tooth of a pulse wheel, in percent of the tooth:
    // the pulse switch stays closed (or open) at least that long at the
    // highest pulse rate.
    int contactDutyPercent = 30;
};

// The time one edge of a pulse switch takes at the highest pulse rate, on
// average: half a tooth of the pulse wheel.
std::chrono::microseconds edgeTime(const SerialSettings& settings);
// The shortest time a pulse switch stays in one state at the highest pulse
// rate, as the settings have it: the contact's duty of a tooth.
std::chrono::microseconds shortestState(const SerialSettings& settings);

// The settings file's name, beside the library.
inline constexpr const char* kSettingsFileName = "kelvio40-serial.conf";
// Names a settings file to read instead of the one beside the library.
inline constexpr const char* kSettingsVariable = "KELVIO40_SERIAL_SETTINGS";
// A larger file is not read at all; the settings take a few hundred bytes.
inline constexpr size_t kMaxSettingsBytes = 16 * 1024;

struct ParsedSettings {
    SerialSettings settings;
    // One line for every line of the file that was not used, saying why, or
    // one for the file as a whole when it was not read.
    std::vector<std::string> problems;
};

// Lines "key = value"; "#" starts a comment; keys COM1-COM4, "pulses"
// ("change" or "closing"), "pulses per second", "coasting", "bounce",
// "confirmations" and "contact duty" (whole numbers), without regard to
// case. A line that is not understood is ignored and named in `problems`;
// so is a line whose key a later line sets again, which is the one used.
ParsedSettings parseSettings(std::string_view text);

// Reads and parses the file. A missing file gives the defaults, silently; a
// file that cannot be read, is not a regular file or is larger than the cap
// gives the defaults and one problem that says so.
ParsedSettings loadSettings(const std::string& path);

} // namespace serial
