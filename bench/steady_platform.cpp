/*
 * Runs callbacks in order of their due time, on the thread that pumps.
 */
#include "bench/steady_platform.h"

#include <chrono>
#include <thread>

uint32_t SteadyPlatform::tickCount() {
    return static_cast<uint32_t>(nowUs() / 1000);
}

void SteadyPlatform::sleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SteadyPlatform::processEvents() {
    while (!events_.empty() && events_.begin()->first <= nowUs()) {
        auto event = std::move(events_.begin()->second);
        // Removed before it runs, as the callback may itself schedule or clear events.
        events_.erase(events_.begin());
        event();
    }
}
