#include "serial_interface/serial_settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace serial {

namespace {

constexpr size_t kMaxDevicePath = 255;
// A value is quoted in a problem line only this far.
constexpr size_t kMaxQuoted = 40;

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Lower case, with every run of blanks inside made one space, so that
// "Pulses  per second" is the key "pulses per second".
std::string keyName(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (blank(c)) {
            if (!name.empty() && name.back() != ' ')
                name += ' ';
        } else {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

// Text from the file as a problem line shows it: printable characters only,
// so that no control character reaches the terminal, and not too long.
std::string quoted(std::string_view text) {
    std::string shown = "\"";
    for (char c : text.substr(0, kMaxQuoted))
        shown +=
            static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F ? c : '?';
    return shown + (text.size() > kMaxQuoted ? "...\"" : "\"");
}

// An absolute path of printable characters without blanks.
bool plausibleDevice(std::string_view path) {
    return !path.empty() && path.size() <= kMaxDevicePath && path.front() == '/' &&
           std::all_of(path.begin(), path.end(),
                       [](unsigned char c) { return c > ' ' && c < 0x7F; });
}

std::optional<int> wholeNumber(std::string_view text, int lowest, int highest) {
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::string rangeProblem(const std::string& key, int lowest, int highest, std::string_view value) {
    return key + " takes a whole number from " + std::to_string(lowest) + " to " +
           std::to_string(highest) + ", not " + quoted(value);
}

// A whole-number setting: its key, its range, where it goes, and what the
// problem line calls it.
struct NumberKey {
    const char* key;
    const char* shownAs;
    int lowest;
    int highest;
    int SerialSettings::*value;
};

constexpr NumberKey kNumberKeys[] = {
    {"pulses per second", "pulses per second", 1, kMaxPulsesPerSecond,
     &SerialSettings::pulsesPerSecond},
    {"coasting", "coasting (milliseconds)", 0, kMaxCoastingMs, &SerialSettings::coastingMs},
    {"bounce", "bounce (milliseconds)", 0, kMaxBounceMs, &SerialSettings::bounceMs},
    {"confirmations", "confirmations", kMinConfirmations, kMaxConfirmations,
     &SerialSettings::confirmations},
    {"contact duty", "contact duty (percent of a tooth)", kMinContactDuty, kMaxContactDuty,
     &SerialSettings::contactDutyPercent},
};

// Applies one "key = value" line under its key's name; the reason when it
// is not used.
std::optional<std::string> apply(SerialSettings& settings, const std::string& key,
                                 std::string_view rawKey, std::string_view value) {
    if (key.size() == 4 && key.compare(0, 3, "com") == 0 && key[3] >= '1' && key[3] <= '4') {
        if (!plausibleDevice(value))
            return "COM" + key.substr(3) + " takes an absolute device path without blanks, not " +
                   quoted(value);
        settings.devices[static_cast<size_t>(key[3] - '1')] = std::string(value);
        return std::nullopt;
    }
    if (key == "pulses") {
        const std::string kind = keyName(value);
        if (kind == "change")
            settings.pulses = PulseCounting::EveryChange;
        else if (kind == "closing")
            settings.pulses = PulseCounting::EveryClosing;
        else
            return "unknown value " + quoted(value) + " for pulses (change or closing)";
        return std::nullopt;
    }
    for (const NumberKey& number : kNumberKeys) {
        if (key != number.key)
            continue;
        const auto parsed = wholeNumber(value, number.lowest, number.highest);
        if (!parsed)
            return rangeProblem(number.shownAs, number.lowest, number.highest, value);
        settings.*number.value = *parsed;
        return std::nullopt;
    }
    return "unknown key " + quoted(rawKey);
}

// The name a problem line gives a key: "COM1" for a port, else as written.
std::string shownKey(const std::string& key) {
    return key.compare(0, 3, "com") == 0 ? "COM" + key.substr(3) : key;
}

} // namespace

std::chrono::microseconds edgeTime(const SerialSettings& settings) {
    // Counting closings, one pulse is two edges: the switch closes and opens.
    const int edgesPerPulse = settings.pulses == PulseCounting::EveryClosing ? 2 : 1;
    return std::chrono::microseconds(1000000 /
                                     (std::max(settings.pulsesPerSecond, 1) * edgesPerPulse));
}

std::chrono::microseconds shortestState(const SerialSettings& settings) {
    // A tooth is two edges: the switch closes and opens once.
    return 2 * edgeTime(settings) * std::clamp(settings.contactDutyPercent, 1, 50) / 100;
}

ParsedSettings parseSettings(std::string_view text) {
    ParsedSettings parsed;
    // Each key's line in use so far, to name it when a later line sets the key again.
    std::map<std::string, size_t> usedLine;
    std::vector<std::pair<int, std::string>> problems;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.emplace_back(lineNumber, "no \"=\" between a key and its value");
            continue;
        }
        const std::string_view rawKey = trimmed(line.substr(0, equals));
        const std::string key = keyName(rawKey);
        if (auto problem = apply(parsed.settings, key, rawKey, trimmed(line.substr(equals + 1)))) {
            problems.emplace_back(lineNumber, *problem);
            continue;
        }
        if (const auto earlier = usedLine.find(key); earlier != usedLine.end())
            problems[earlier->second].second = shownKey(key) + " is set again in line " +
                                               std::to_string(lineNumber) + ", which is used";
        usedLine[key] = problems.size();
        problems.emplace_back(lineNumber, std::string());
    }
    for (const auto& [number, problem] : problems)
        if (!problem.empty())
            parsed.problems.push_back("line " + std::to_string(number) + " ignored: " + problem);
    return parsed;
}

namespace {

constexpr const char* kDefaultsKept = "; every setting keeps its default";

std::string unreadable(int error) {
    return std::string("cannot be read (") + std::strerror(error) + ")" + kDefaultsKept;
}

// The whole file, or the reason it is not read.
std::optional<std::string> wholeFile(int fd, std::string& problem) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        problem = unreadable(errno);
        return std::nullopt;
    }
    // A fifo or a device could block the read or never end.
    if (!S_ISREG(status.st_mode)) {
        problem = std::string("is not a regular file, not read") + kDefaultsKept;
        return std::nullopt;
    }
    // One byte more than the cap shows a file that is too large, also one
    // that grew after its size was taken.
    std::string text(kMaxSettingsBytes + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = unreadable(errno);
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    if (got > kMaxSettingsBytes) {
        problem = "is larger than " + std::to_string(kMaxSettingsBytes) + " bytes, not read" +
                  kDefaultsKept;
        return std::nullopt;
    }
    text.resize(got);
    return text;
}

} // namespace

ParsedSettings loadSettings(const std::string& path) {
    // Non-blocking, so that opening a fifo does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        ParsedSettings unread;
        unread.problems.push_back(unreadable(errno));
        return unread;
    }
    std::string problem;
    const std::optional<std::string> text = wholeFile(fd, problem);
    ::close(fd);
    if (!text) {
        ParsedSettings unread;
        unread.problems.push_back(problem);
        return unread;
    }
    return parseSettings(*text);
}

} // namespace serial
