// Entry points of the contract that call one simulator instance: the shared
// library exports them around its own instance, and tests put them in a
// LibraryTable to run the simulator in-process.
#pragma once

#include "robot/library_table.h"
#include "sim/sim_interface.h"

namespace sim {

// The instance the entry points call; with none, every call fails.
void setActive(SimInterface* instance);
SimInterface* active();

LibraryTable contractTable();

} // namespace sim
