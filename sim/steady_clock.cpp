/*
 * Measures both the current time and the wake-up time in microseconds on
 * std::chrono::steady_clock, whose time never runs backwards.
 */
#include "sim/sim_interface.h"

#include <chrono>
#include <thread>

namespace sim {

uint64_t SteadyClock::nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepUntilUs(uint64_t t) {
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(microseconds(t)));
}

} // namespace sim
