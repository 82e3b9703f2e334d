// The simulated interface in-process, on a virtual clock that is also the
// connection's platform services, so that both see the same time.
#pragma once

#include "tests/support/observed_sim_interface.h"
#include "tests/support/virtual_platform.h"

struct InProcessSimulator {
    explicit InProcessSimulator(const sim::SimConfig& config = {}, uint32_t startTick = 0)
        : platform(startTick), sim(config, platform) {}

    InProcessSimulator(const InProcessSimulator&) = delete;
    InProcessSimulator& operator=(const InProcessSimulator&) = delete;

    VirtualPlatform platform;
    sim::ObservedSimInterface sim;
};
