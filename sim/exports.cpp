// The contract as the shared library exports it: every entry point forwards
// to one simulated interface, created at the first call from the
// KELVIO40_SIM_... environment and running in real time.
#include "robot/kelvio40_exports.h"
#include "sim/contract_table.h"

namespace {

const LibraryTable& simulator() {
    static sim::SteadyClock clock;
    static sim::SimInterface instance(sim::SimConfig::fromEnvironment(), clock);
    static const LibraryTable table = [] {
        sim::setActive(&instance);
        return sim::contractTable();
    }();
    return table;
}

} // namespace

KELVIO40_EXPORT_CONTRACT(simulator())
