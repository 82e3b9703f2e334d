// The serial interface library's settings: which serial device each of the
// ports COM1-COM4 stands for, and what one pulse of a pulse switch is. They
// come from a small plain-text file beside the library, so that a user
// changes them without rebuilding, whoever starts the program.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

// How the pulse switch of an axis counts: one pulse at every change of the
// switch (closing and opening each count), or one pulse per closing.
enum class PulseCounting { EveryChange, EveryClosing };

struct SerialSettings {
    std::array<std::string, 4> devices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    PulseCounting pulses = PulseCounting::EveryChange;
};

// The settings file's name, beside the library.
inline constexpr const char* kSettingsFileName = "kelvio40-serial.conf";
// Names a settings file to read instead of the one beside the library.
inline constexpr const char* kSettingsVariable = "KELVIO40_SERIAL_SETTINGS";
// Only this much of the file is read; the settings take a few hundred bytes.
inline constexpr size_t kMaxSettingsBytes = 16 * 1024;

struct ParsedSettings {
    SerialSettings settings;
    // One line per line of the file that was not understood.
    std::vector<std::string> problems;
};

// Lines "key = value"; "#" starts a comment; keys COM1-COM4 and "pulses"
// ("change" or "closing"), without regard to case. Whatever is not
// understood keeps the default and is named in `problems`.
ParsedSettings parseSettings(std::string_view text);

// Reads and parses the file; a missing file gives the defaults, silently.
ParsedSettings loadSettings(const std::string& path);

} // namespace serial
