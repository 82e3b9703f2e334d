// The simulated interface in-process and in real time, as the program's
// library: the benchmark and the long run drive the real main window on it
// and still see the axes' true positions.
#pragma once

#include "tests/support/observed_sim_interface.h"

struct RealTimeSimulator {
    explicit RealTimeSimulator(const sim::SimConfig& config) : sim(config, clock) {}

    RealTimeSimulator(const RealTimeSimulator&) = delete;
    RealTimeSimulator& operator=(const RealTimeSimulator&) = delete;

    sim::SteadyClock clock;
    sim::ObservedSimInterface sim;
};
