// One simulated interface on a virtual clock, opened through USB.
#pragma once

#include "tests/support/observed_sim_interface.h"
#include "tests/support/virtual_platform.h"

#include <gtest/gtest.h>

class OpenSim : public ::testing::Test {
protected:
    explicit OpenSim(const sim::SimConfig& config = {}) : sim(config, clock) {
        h = sim.rbOpenInterfaceUSB(0, 0);
    }

    void advanceMs(uint64_t ms) { clock.advanceMs(ms); }

    VirtualPlatform clock;
    sim::ObservedSimInterface sim;
    int32_t h = 0;
};
