// The simulated interface in-process, on a virtual clock that is also the
// connection's platform services, so that both see the same time.
#pragma once

#include "robot/library_table.h"
#include "sim/contract_table.h"
#include "sim/sim_interface.h"
#include "tests/support/virtual_platform.h"

struct InProcessSimulator {
    explicit InProcessSimulator(const sim::SimConfig& config = {}, uint32_t startTick = 0)
        : platform(startTick), sim(config, platform) {
        sim::setActive(&sim);
        table = sim::contractTable();
    }
    ~InProcessSimulator() { sim::setActive(nullptr); }

    InProcessSimulator(const InProcessSimulator&) = delete;
    InProcessSimulator& operator=(const InProcessSimulator&) = delete;

    VirtualPlatform platform;
    sim::SimInterface sim;
    LibraryTable table;
};
