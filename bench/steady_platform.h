// Platform services in real time without a UI: the steady clock, a real
// sleep, no Escape key, and an event pump that runs scheduled callbacks
// whose time has come, as a UI pump would run a mouse release.
#pragma once

#include "platform/platform_services.h"
#include "sim/sim_interface.h"

#include <cstdint>
#include <functional>
#include <map>

class SteadyPlatform : public PlatformServices {
public:
    uint32_t tickCount() override;
    void sleep(uint32_t ms) override;
    bool escapePressed() override { return false; }
    void discardEscape() override {}
    void processEvents() override;
    // Nothing here opens an event loop inside the pump.
    void watchNestedLoops(std::function<void()>) override {}

    // Same time base as the simulator's real-time clock.
    uint64_t nowUs() { return clock_.nowUs(); }
    void at(uint64_t us, std::function<void()> event) { events_.emplace(us, std::move(event)); }
    void clearEvents() { events_.clear(); }

private:
    sim::SteadyClock clock_;
    std::multimap<uint64_t, std::function<void()>> events_;
};
