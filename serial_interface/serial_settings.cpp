#include "serial_interface/serial_settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sys/stat.h>

namespace serial {

namespace {

constexpr size_t kMaxDevicePath = 255;

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// An absolute path of printable characters without blanks.
bool plausibleDevice(std::string_view path) {
    return !path.empty() && path.size() <= kMaxDevicePath && path.front() == '/' &&
           std::all_of(path.begin(), path.end(),
                       [](unsigned char c) { return c > ' ' && c < 0x7F; });
}

// Applies one "key = value" line; false when it is not understood.
bool apply(SerialSettings& settings, std::string_view key, std::string_view value) {
    const std::string name = lowered(key);
    if (name.size() == 4 && name.compare(0, 3, "com") == 0 && name[3] >= '1' && name[3] <= '4') {
        if (!plausibleDevice(value))
            return false;
        settings.devices[static_cast<size_t>(name[3] - '1')] = std::string(value);
        return true;
    }
    if (name == "pulses") {
        const std::string kind = lowered(value);
        if (kind == "change")
            settings.pulses = PulseCounting::EveryChange;
        else if (kind == "closing")
            settings.pulses = PulseCounting::EveryClosing;
        else
            return false;
        return true;
    }
    return false;
}

} // namespace

ParsedSettings parseSettings(std::string_view text) {
    ParsedSettings parsed;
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
        if (equals == std::string_view::npos ||
            !apply(parsed.settings, trimmed(line.substr(0, equals)),
                   trimmed(line.substr(equals + 1))))
            parsed.problems.push_back("line " + std::to_string(lineNumber) + " not understood");
    }
    return parsed;
}

ParsedSettings loadSettings(const std::string& path) {
    // Only a regular file: a fifo or a device could block the read.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::string text(kMaxSettingsBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    ParsedSettings parsed = parseSettings(text);
    if (file.gcount() == static_cast<std::streamsize>(kMaxSettingsBytes) &&
        file.peek() != std::char_traits<char>::eof())
        parsed.problems.push_back("only the first " + std::to_string(kMaxSettingsBytes) +
                                  " bytes read");
    return parsed;
}

} // namespace serial
