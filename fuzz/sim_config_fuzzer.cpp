// The simulator's settings from its environment variables: any values give
// the configuration a second reading of the rules gives, every field within
// its range, and a bad value leaves that field's default.
#include "fuzz/fuzz_check.h"
#include "sim/sim_interface.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The variables in the order the input gives their values, NUL-separated (an
// environment value cannot hold a NUL byte). A value the input does not reach
// is not set.
constexpr std::array<const char*, 4> names = {"KELVIO40_SIM_SPEED", "KELVIO40_SIM_START",
                                              "KELVIO40_SIM_CYCLE_US",
                                              "KELVIO40_SIM_FAIL_AFTER_MS"};

constexpr int64_t maxSpeed = 100000;
constexpr int64_t maxCycleUs = 1000000;
constexpr int64_t maxFailAfterMs = 1000LL * 60 * 60 * 24 * 365;

// An optional minus and decimal digits, nothing else, within [min, max].
std::optional<int64_t> wholeNumber(std::string_view text, int64_t min, int64_t max) {
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // From this on the number is out of every range, whatever follows.
    constexpr uint64_t big = 1'000'000'000'000'000'000;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        if (magnitude < big)
            magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    if (magnitude >= big)
        return std::nullopt;
    const int64_t value =
        negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// Every comma-separated part a whole number in range, or nothing at all.
std::vector<int64_t> numberList(std::string_view text, int64_t min, int64_t max) {
    std::vector<int64_t> values;
    size_t start = 0;
    for (;;) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto value = wholeNumber(text.substr(start, comma - start), min, max);
        if (!value)
            return {};
        values.push_back(*value);
        if (comma == text.size())
            return values;
        start = comma + 1;
    }
}

sim::SimConfig expectedConfig(const std::array<std::optional<std::string>, 4>& values) {
    sim::SimConfig config;
    const auto text = [&](size_t i) { return values[i] ? std::string_view(*values[i]) : ""; };
    const std::vector<int64_t> speeds = numberList(text(0), 1, maxSpeed);
    for (size_t i = 0; i < AxisCount; ++i) {
        if (speeds.size() == 1)
            config.pulsesPerSecond[i] = static_cast<int32_t>(speeds.front());
        else if (speeds.size() == AxisCount)
            config.pulsesPerSecond[i] = static_cast<int32_t>(speeds[i]);
    }
    const std::vector<int64_t> starts = numberList(text(1), 0, config.farStop);
    if (starts.size() == AxisCount)
        for (size_t i = 0; i < AxisCount; ++i)
            config.startPositions[i] = static_cast<int32_t>(starts[i]);
    if (const auto cycle = wholeNumber(text(2), 1, maxCycleUs))
        config.cycleUs = static_cast<uint32_t>(*cycle);
    if (const auto failAfter = wholeNumber(text(3), 0, maxFailAfterMs))
        config.failAfterMs = *failAfter;
    return config;
}

bool inRange(int64_t value, int64_t min, int64_t max) {
    return value >= min && value <= max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::array<std::optional<std::string>, 4> values;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (size_t i = 0; i < values.size() && start <= input.size(); ++i) {
        const size_t end = std::min(input.find('\0', start), input.size());
        values[i] = std::string(input.substr(start, end - start));
        start = end + 1;
    }

    const sim::SimConfig config = sim::SimConfig::fromVariables([&](const char* name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (std::strcmp(name, names[i]) == 0)
                return values[i] ? values[i]->c_str() : nullptr;
        FUZZ_CHECK(!"a variable the simulator does not know");
        return static_cast<const char*>(nullptr);
    });
    const sim::SimConfig expected = expectedConfig(values);
    FUZZ_CHECK(config.pulsesPerSecond == expected.pulsesPerSecond);
    FUZZ_CHECK(config.startPositions == expected.startPositions);
    FUZZ_CHECK(config.cycleUs == expected.cycleUs);
    FUZZ_CHECK(config.failAfterMs == expected.failAfterMs);
    FUZZ_CHECK(config.farStop == expected.farStop);

    for (size_t i = 0; i < AxisCount; ++i) {
        FUZZ_CHECK(inRange(config.pulsesPerSecond[i], 1, maxSpeed));
        FUZZ_CHECK(inRange(config.startPositions[i], 0, config.farStop));
    }
    FUZZ_CHECK(inRange(config.cycleUs, 1, maxCycleUs));
    FUZZ_CHECK(config.failAfterMs == -1 || inRange(config.failAfterMs, 0, maxFailAfterMs));
    return 0;
}
