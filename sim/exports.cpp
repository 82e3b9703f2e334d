// The contract as the shared library exports it: every entry point forwards
// to one simulated interface, created at the first call from the
// KELVIO40_SIM_... environment and running in real time, which also says why
// its latest call failed.
#include "robot/kelvio40_exports.h"
#include "sim/contract_table.h"

namespace {

sim::SimInterface& instance() {
    static sim::SteadyClock clock;
    static sim::SimInterface model(sim::SimConfig::fromEnvironment(), clock);
    return model;
}

const LibraryTable& simulator() {
    static const LibraryTable table = [] {
        sim::setActive(&instance());
        return sim::contractTable();
    }();
    return table;
}

} // namespace

KELVIO40_EXPORT_CONTRACT(simulator())
KELVIO40_EXPORT_LAST_ERROR_TEXT(instance().lastFailure())
