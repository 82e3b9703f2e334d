// The long run: the real main window, offscreen, on the simulated interface
// sped up, replays a script on "Wiederholen" for a set number of lines while
// a driver mixes in, at random moments from a fixed seed, what a user does in
// a day: HALT, Escape, jogs, the gripper, edits, saves and reopens, the
// dialogs, and a pulled cable plugged back in. It watches memory, open
// handles, the booked positions against the true ones, and how fast HALT
// answers.
#pragma once

#include <cstdint>
#include <vector>

struct SoakOptions {
    int64_t lines = 1000000; // script lines to replay
    uint32_t seed = 20261214;
    int scriptLines = 300;
    int32_t pulsesPerSecond = 200000; // of every axis
    uint32_t cycleUs = 100;           // the simulated interface's data exchange
};

struct SoakFigures {
    int64_t lines = 0; // replayed
    int64_t residentStartKb = 0;
    int64_t residentWarmKb = 0;      // after the warm-up: a tenth of the lines and a restart
    int64_t residentEndKb = 0;       // after the last line, the program still running
    double growthKbPer100kLines = 0; // from the warm-up on
    int64_t heapStartKb = 0;         // in use on the heap, at the same marks
    int64_t heapWarmKb = 0;
    int64_t heapEndKb = 0;
    int32_t positionErrorMax = 0; // pulses, over every check
    int64_t positionChecks = 0;
    std::vector<double> haltLatencyMs;
    int handlesStart = 0;
    int handlesWarm = 0;
    int handlesEnd = 0;
    int threadsWarm = 0;
    int threadsEnd = 0;
    // What the driver did.
    int64_t halts = 0;
    int64_t escapes = 0;
    int64_t jogs = 0;
    int64_t gripperCommands = 0;
    int64_t edits = 0;
    int64_t savesAndReopens = 0;
    int64_t dialogsShown = 0;
    int64_t restarts = 0;
    int64_t restartsAfterWarmup = 0;
    // The script's history: its steps and the memory it holds, as it counts
    // it, at both marks, and the reopens after the warm-up.
    int64_t historyStepsWarm = 0;
    int64_t historyStepsEnd = 0;
    int64_t historyKbWarm = 0;
    int64_t historyKbEnd = 0;
    int64_t reopensAfterWarmup = 0;
    int64_t cablePulls = 0;
    // Faults: each should stay 0.
    int64_t unexpectedMessages = 0;     // message boxes other than a pulled cable's
    int64_t motorsRunningAfterHalt = 0; // motors still on when the run returned
    int64_t scriptsChangedBySaving = 0; // reopened lists that differ from the saved one
};

SoakFigures runSoak(const SoakOptions& options);
