/*
 * Runs scripted events against the virtual clock, by due time and, for equal times, in the order
 * they were added.
 */
#include "tests/support/virtual_platform.h"

void VirtualPlatform::processEvents() {
    ++pumps_;
    runDueEvents();
}

void VirtualPlatform::runDueEvents() {
    // An event may schedule others; take due ones one at a time.
    while (!events_.empty() && events_.begin()->first * 1000 <= nowUs_) {
        // The event leaves the map before it runs, so one that pumps or opens a nested loop cannot
        // start itself again.
        auto event = std::move(events_.begin()->second);
        events_.erase(events_.begin());
        event();
    }
    if (pumpHook)
        pumpHook();
}

void VirtualPlatform::nestedLoop(uint64_t ms) {
    const uint64_t end = nowMs() + ms;
    while (nowMs() < end) {
        advanceMs(1);
        runDueEvents();
        if (nestedPoll_)
            nestedPoll_();
    }
}

void VirtualPlatform::at(uint64_t ms, std::function<void()> event) {
    events_.emplace(ms, std::move(event));
}
