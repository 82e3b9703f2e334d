// The simulator's settings from KELVIO40_SIM_... variables; a bad value
// leaves the default.
#include "sim/sim_interface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// The variables cleared around the tests; one missing here could carry a value in from the
// caller's shell or over from another test.
const char* const kVariables[] = {"KELVIO40_SIM_SPEED", "KELVIO40_SIM_START",
                                  "KELVIO40_SIM_CYCLE_US", "KELVIO40_SIM_FAIL_AFTER_MS"};

struct EnvironmentCase {
    const char* variable;
    const char* value;
    std::function<void(sim::SimConfig&)> expectedChange; // none: defaults kept
};

// GoogleTest finds this by argument type and uses it to print a case, which holds a function it
// could not show readably.
void PrintTo(const EnvironmentCase& c, std::ostream* out) {
    *out << c.variable << "=" << c.value;
}

// A field left out of this comparison could be read wrongly without failing a test, so a new
// setting belongs here too.
bool sameConfig(const sim::SimConfig& a, const sim::SimConfig& b) {
    return a.pulsesPerSecond == b.pulsesPerSecond && a.startPositions == b.startPositions &&
           a.cycleUs == b.cycleUs && a.failAfterMs == b.failAfterMs && a.farStop == b.farStop;
}

// Clearing before a test removes what the process inherited; clearing after it keeps the value
// from reaching later tests in the same process.
class Environment : public ::testing::TestWithParam<EnvironmentCase> {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        for (const char* name : kVariables)
            unsetenv(name);
    }
};

// The expectation starts as the defaults and takes the case's change, if it has one. For a bad
// value it stays as it is, so the value must be ignored entirely, not used in part.
TEST_P(Environment, SetsTheConfiguration) {
    setenv(GetParam().variable, GetParam().value, 1);
    sim::SimConfig expected;
    if (GetParam().expectedChange)
        GetParam().expectedChange(expected);
    EXPECT_TRUE(sameConfig(sim::SimConfig::fromEnvironment(), expected))
        << GetParam().variable << "=" << GetParam().value;
}

TEST(EnvironmentDefaults, AreRealisticAndAwayFromHome) {
    for (const char* name : kVariables)
        unsetenv(name);
    const sim::SimConfig config = sim::SimConfig::fromEnvironment();
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(config.pulsesPerSecond[i], 20);
        EXPECT_LE(config.pulsesPerSecond[i], 30);
        EXPECT_GT(config.startPositions[i], 0);
    }
    EXPECT_EQ(config.cycleUs, 1000u);
    // Below zero, which the variable itself cannot set: "-1" is among the refused values, while 0
    // is a valid setting.
    EXPECT_LT(config.failAfterMs, 0);
    EXPECT_GT(config.farStop, 999); // beyond every limit a preset uses
}

EnvironmentCase good(const char* variable, const char* value,
                     std::function<void(sim::SimConfig&)> change) {
    return {variable, value, std::move(change)};
}
// The empty function is what marks the defaults as expected.
EnvironmentCase bad(const char* variable, const char* value) {
    return {variable, value, {}};
}

// One speed serves all four axes, but a list must have exactly four entries, and start positions
// are accepted only as a list. Numbers are plain decimal digits: blanks, a sign, an exponent, a
// hexadecimal prefix or an empty entry refuse the whole value. 4294967296 is 2^32, one more than
// 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Sim, Environment,
    ::testing::Values(
        good("KELVIO40_SIM_SPEED", "40",
             [](auto& c) {
                 c.pulsesPerSecond = {40, 40, 40, 40};
             }),
        good("KELVIO40_SIM_SPEED", "10,20,30,40",
             [](auto& c) {
                 c.pulsesPerSecond = {10, 20, 30, 40};
             }),
        good("KELVIO40_SIM_START", "0,1,2,3",
             [](auto& c) {
                 c.startPositions = {0, 1, 2, 3};
             }),
        good("KELVIO40_SIM_CYCLE_US", "250", [](auto& c) { c.cycleUs = 250; }),
        good("KELVIO40_SIM_FAIL_AFTER_MS", "0", [](auto& c) { c.failAfterMs = 0; }),
        good("KELVIO40_SIM_FAIL_AFTER_MS", "5000", [](auto& c) { c.failAfterMs = 5000; }),
        bad("KELVIO40_SIM_SPEED", ""), bad("KELVIO40_SIM_SPEED", "fast"),
        bad("KELVIO40_SIM_SPEED", "0"), bad("KELVIO40_SIM_SPEED", "-5"),
        bad("KELVIO40_SIM_SPEED", "10,20"), bad("KELVIO40_SIM_SPEED", "1,2,3,4,5"),
        bad("KELVIO40_SIM_SPEED", " 40"), bad("KELVIO40_SIM_SPEED", "40 "),
        bad("KELVIO40_SIM_SPEED", "1e3"), bad("KELVIO40_SIM_SPEED", "99999999999999999999"),
        bad("KELVIO40_SIM_SPEED", "10,,30,40"), bad("KELVIO40_SIM_SPEED", "10,20,30,"),
        bad("KELVIO40_SIM_START", "30"), bad("KELVIO40_SIM_START", "30,20,10,-1"),
        bad("KELVIO40_SIM_START", "30,20,10,99999"), bad("KELVIO40_SIM_START", "a,b,c,d"),
        bad("KELVIO40_SIM_CYCLE_US", "0"), bad("KELVIO40_SIM_CYCLE_US", "0x10"),
        bad("KELVIO40_SIM_CYCLE_US", "4294967296"), bad("KELVIO40_SIM_FAIL_AFTER_MS", "-1"),
        bad("KELVIO40_SIM_FAIL_AFTER_MS", "soon")));

} // namespace
