// The simulated interface in-process and in real time, as the program's
// library: the benchmark and the long run drive the real main window on it
// and still see the axes' true positions.
#pragma once

#include "robot/library_table.h"
#include "sim/contract_table.h"
#include "sim/sim_interface.h"

struct RealTimeSimulator {
    explicit RealTimeSimulator(const sim::SimConfig& config) : sim(config, clock) {
        sim::setActive(&sim);
    }
    ~RealTimeSimulator() { sim::setActive(nullptr); }

    RealTimeSimulator(const RealTimeSimulator&) = delete;
    RealTimeSimulator& operator=(const RealTimeSimulator&) = delete;

    sim::SteadyClock clock;
    sim::SimInterface sim;
    LibraryTable table = sim::contractTable();
};
