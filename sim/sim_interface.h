// The simulated fischertechnik interface: motors 1-4 drive axes 1-4 at a fixed
// speed in time; each axis has a pulse input (2n), an end switch (2n-1) that
// is closed at position 0, and a far mechanical stop. It answers the thirteen
// contract functions as a real interface would, exchanging data with the PC
// in cycles.
#pragma once

#include "contract/axes.h"
#include "contract/hardware_library.h"
#include "sim/sim_environment.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sim {

// Time source of the model: real time in the shared library, a virtual clock
// in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t nowUs() = 0;
    // Returns once nowUs() >= t.
    virtual void sleepUntilUs(uint64_t t) = 0;
};

class SteadyClock : public Clock {
public:
    uint64_t nowUs() override;
    void sleepUntilUs(uint64_t t) override;
};

struct SimConfig {
    AxisValues pulsesPerSecond{25, 25, 25, 25};
    AxisValues startPositions{30, 20, 10, 5};
    uint32_t cycleUs = 1000;
    // Every call fails from this many ms after the open; negative: never.
    int64_t failAfterMs = -1;
    // Position of the far mechanical stop of every axis, beyond every limit.
    int32_t farStop = 10000;

    // Defaults overridden by KELVIO40_SIM_SPEED, KELVIO40_SIM_START,
    // KELVIO40_SIM_CYCLE_US and KELVIO40_SIM_FAIL_AFTER_MS.
    static SimConfig fromEnvironment();
    // The same from any source of those variables: `lookup` gives a variable's
    // value, or nullptr when it is not set.
    static SimConfig fromVariables(const std::function<const char*(const char*)>& lookup);
};

class SimInterface : public kelvio40::HardwareLibrary {
public:
    SimInterface(const SimConfig& config, Clock& clock,
                 Environment& environment = Environment::quiet());

    KELVIO40_CONTRACT(KELVIO40_DECLARE_OVERRIDE)
    // Why the latest call failed, in words (empty while none has): a refused
    // open, or a call the interface did not answer. Each reason goes to
    // standard error too: a refused open every time, a call the first time
    // it fails so (a pulled cable once each time it is pulled).
    int32_t rbGetLastErrorText(char* buffer, int32_t size) override;

private:
    struct Axis {
        int32_t position = 0;
        int32_t direction = 0; // 0 off, 1 towards home, 2 away from home
        bool counted = false;  // a counted run is under way
        int32_t counter = 0;   // pulses of the current or last counted run still outstanding
        uint64_t progress = 0; // fraction of the next pulse, in millionths
    };

    // Brings the model to now.
    void advanceTo(uint64_t nowUs);
    void switchMotor(int index, int32_t direction);
    // Tells the environment where the axes stand and how their motors run.
    void tellAxes();
    // Since when the interface has lost the PC, if it has: its cable pulled,
    // or the configured failure due.
    std::optional<uint64_t> lostPcSinceUs() const;
    int32_t open(int32_t deviceType);
    // Fails an open call for `reason`.
    int32_t refuseOpen(const std::string& reason);
    // Fails a call on the handle for `reason`, said unless it was the last said.
    void failCall(std::string reason);
    // Brings the model to now; true when `h` is the open handle and the
    // interface still answers.
    bool answers(int32_t h);
    void drive(int index, uint64_t us);
    void endRunIfDone(int index);
    int32_t inputWord() const;

    SimConfig config_;
    Clock& clock_;
    Environment& environment_;
    std::array<Axis, AxisCount> axes_{};
    bool open_ = false;
    std::string lastFailure_;
    std::string failureSaid_;
    std::optional<uint64_t> lossSaid_; // the loss of the PC said last
    uint64_t lastUs_ = 0;
    int32_t handle_ = 0;
    int32_t nextHandle_ = 0x4B01;
    int32_t deviceType_ = 0;
    uint64_t openedUs_ = 0;
};

} // namespace sim
