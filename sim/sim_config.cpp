/*
 * Builds the simulator's configuration from named text variables, starting from the defaults and
 * replacing a value only when its text is wholly valid. An unset, malformed or out-of-range
 * variable therefore changes nothing and is not reported. The lookup is passed in, so a caller can
 * supply the variables without touching the process environment.
 */
#include "sim/sim_interface.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace sim {

namespace {

// A whole decimal integer within [min, max]; anything else is no value.
std::optional<int64_t> parseInteger(std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "25x" is
    // refused, and so is " 25", as it skips no spaces.
    if (text.empty() || error != std::errc() || ptr != end || value < min || value > max)
        return std::nullopt;
    return value;
}

// Comma-separated integers within [min, max]; empty when any part is bad.
std::vector<int64_t> parseList(std::string_view text, int64_t min, int64_t max) {
    std::vector<int64_t> values;
    for (;;) {
        const size_t comma = text.find(',');
        auto value = parseInteger(text.substr(0, comma), min, max);
        // One bad part discards the values before it as well; a trailing comma leaves an empty
        // last part and does the same.
        if (!value)
            return {};
        values.push_back(*value);
        if (comma == std::string_view::npos)
            return values;
        text.remove_prefix(comma + 1);
    }
}

// Fills `target` from a list of one value (for every axis) or of one per axis.
void fillAxes(AxisValues& target, const std::vector<int64_t>& values, bool oneForAll) {
    if (values.size() == 1 && oneForAll)
        target.fill(static_cast<int32_t>(values.front()));
    else if (values.size() == target.size())
        for (size_t i = 0; i < target.size(); ++i)
            target[i] = static_cast<int32_t>(values[i]);
}

} // namespace

SimConfig SimConfig::fromEnvironment() {
    return fromVariables([](const char* name) { return std::getenv(name); });
}

SimConfig SimConfig::fromVariables(const std::function<const char*(const char*)>& lookup) {
    const auto variable = [&lookup](const char* name) {
        const char* value = lookup(name);
        return value != nullptr ? std::string_view(value) : std::string_view();
    };
    SimConfig config;
    constexpr int64_t kMaxSpeed = 100000;
    constexpr int64_t kMaxCycleUs = 1000000;
    constexpr int64_t kMaxFailAfterMs = 1000LL * 60 * 60 * 24 * 365;

    fillAxes(config.pulsesPerSecond, parseList(variable("KELVIO40_SIM_SPEED"), 1, kMaxSpeed), true);
    // farStop still has its default here, which bounds the positions; a single value is not spread
    // over the axes.
    fillAxes(config.startPositions, parseList(variable("KELVIO40_SIM_START"), 0, config.farStop),
             false);
    if (auto cycle = parseInteger(variable("KELVIO40_SIM_CYCLE_US"), 1, kMaxCycleUs))
        config.cycleUs = static_cast<uint32_t>(*cycle);
    if (auto failAfter = parseInteger(variable("KELVIO40_SIM_FAIL_AFTER_MS"), 0, kMaxFailAfterMs))
        config.failAfterMs = *failAfter;
    return config;
}

} // namespace sim
