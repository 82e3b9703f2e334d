// The serial interface library's settings file: any text parses; every port
// ends up with a plausible device path (an absolute path of printable
// characters without blanks, as the defaults are) and every number within
// its range; every problem names a line the text has, in printable
// characters only, and no line twice (a line is either not understood or
// set again later, never both); and the settings written out as a file of
// their own read back the same, without a problem.
#include "fuzz/fuzz_check.h"
#include "serial_interface/serial_settings.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace {

bool plausibleDevice(const std::string& path) {
    return !path.empty() && path.size() <= 255 && path.front() == '/' &&
           std::all_of(path.begin(), path.end(),
                       [](unsigned char c) { return c > ' ' && c < 0x7F; });
}

bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c >= ' ' && c < 0x7F; });
}

std::string written(const serial::SerialSettings& settings) {
    std::string text = "# written back\n";
    for (size_t port = 0; port < settings.devices.size(); ++port)
        text += "COM" + std::to_string(port + 1) + " = " + settings.devices[port] + "\n";
    text += settings.pulses == serial::PulseCounting::EveryChange ? "pulses = change\n"
                                                                  : "pulses = closing\n";
    text += "pulses per second = " + std::to_string(settings.pulsesPerSecond) + "\n";
    text += "bounce = " + std::to_string(settings.bounceMs) + "\n";
    text += "confirmations = " + std::to_string(settings.confirmations) + "\n";
    text += "contact duty = " + std::to_string(settings.contactDutyPercent) + "\n";
    return text + "coasting = " + std::to_string(settings.coastingMs) + "\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const serial::ParsedSettings parsed = serial::parseSettings(text);

    for (const std::string& device : parsed.settings.devices)
        FUZZ_CHECK(plausibleDevice(device));
    FUZZ_CHECK(parsed.settings.pulsesPerSecond >= 1 &&
               parsed.settings.pulsesPerSecond <= serial::kMaxPulsesPerSecond);
    FUZZ_CHECK(parsed.settings.coastingMs >= 0 &&
               parsed.settings.coastingMs <= serial::kMaxCoastingMs);
    FUZZ_CHECK(parsed.settings.bounceMs >= 0 && parsed.settings.bounceMs <= serial::kMaxBounceMs);
    FUZZ_CHECK(parsed.settings.confirmations >= serial::kMinConfirmations &&
               parsed.settings.confirmations <= serial::kMaxConfirmations);
    FUZZ_CHECK(parsed.settings.contactDutyPercent >= serial::kMinContactDuty &&
               parsed.settings.contactDutyPercent <= serial::kMaxContactDuty);
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::set<size_t> named;
    for (const std::string& problem : parsed.problems) {
        FUZZ_CHECK(printable(problem));
        FUZZ_CHECK(problem.rfind("line ", 0) == 0);
        const size_t line = std::stoul(problem.substr(5));
        FUZZ_CHECK(line >= 1 && line <= lines);
        FUZZ_CHECK(named.insert(line).second);
    }

    const serial::ParsedSettings again = serial::parseSettings(written(parsed.settings));
    FUZZ_CHECK(again.problems.empty());
    FUZZ_CHECK(again.settings.devices == parsed.settings.devices);
    FUZZ_CHECK(again.settings.pulses == parsed.settings.pulses);
    FUZZ_CHECK(again.settings.pulsesPerSecond == parsed.settings.pulsesPerSecond);
    FUZZ_CHECK(again.settings.coastingMs == parsed.settings.coastingMs);
    FUZZ_CHECK(again.settings.bounceMs == parsed.settings.bounceMs);
    FUZZ_CHECK(again.settings.confirmations == parsed.settings.confirmations);
    FUZZ_CHECK(again.settings.contactDutyPercent == parsed.settings.contactDutyPercent);
    return 0;
}
