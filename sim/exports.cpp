// The contract as the shared library exports it: every entry point forwards
// to one simulated interface, created at the first call from the
// KELVIO40_SIM_... environment and running in real time, which also says why
// its latest call failed.
#include "contract/exports.h"
#include "sim/sim_interface.h"

namespace {

sim::SimInterface& instance() {
    static sim::SteadyClock clock;
    static sim::SimInterface model(sim::SimConfig::fromEnvironment(), clock);
    return model;
}

} // namespace

KELVIO40_EXPORT_CONTRACT(instance())
