// The simulated fischertechnik interface: motors 1-4 drive axes 1-4 at a fixed
// speed in time; each axis has a pulse input (2n), an end switch (2n-1) that
// is closed at position 0, and a far mechanical stop. It answers the thirteen
// contract functions as a real interface would, exchanging data with the PC
// in cycles.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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
    std::array<int32_t, 4> pulsesPerSecond{25, 25, 25, 25};
    std::array<int32_t, 4> startPositions{30, 20, 10, 5};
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

class SimInterface {
public:
    SimInterface(const SimConfig& config, Clock& clock);

    int32_t rbOpenInterfaceUSB(int32_t type, int32_t device);
    int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third);
    int32_t rbCloseInterface(int32_t h);
    int32_t rbGetInputs(int32_t h);
    int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction);
    int32_t rbSetMotors(int32_t h, int32_t value);
    int32_t rbGetMotors(int32_t h);
    int32_t rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t speed, int32_t count);
    int32_t rbGetModeStatus(int32_t h, int32_t motor);
    int32_t rbGetCounter(int32_t h, int32_t input);
    int32_t rbGetActDeviceType(int32_t h);
    int32_t rbGetActDeviceSerialNr(int32_t h);
    int32_t rbGetActDeviceFirmwareNr(int32_t h);

    // The truth, for tests: where axis n (1-4) really is and how motor n runs
    // (0 off, 1 towards home, 2 away from home).
    int32_t truePosition(int axis);
    int32_t motorDirection(int motor);
    bool isOpen() const;
    const SimConfig& config() const;
    // Why the latest call failed, in words (empty while none has): a refused
    // open, which also goes to standard error, or a call the interface did
    // not answer.
    const std::string& lastFailure() const;

    // Pulls the cable (every call fails and the motors stop, as the
    // interface's own watchdog stops them) or plugs it back in (calls on the
    // open handle succeed again; the motors stay off).
    void setCablePulled(bool pulled);

private:
    struct Axis {
        int32_t position = 0;
        int32_t direction = 0; // 0 off, 1 towards home, 2 away from home
        bool counted = false;  // a counted run is under way
        int32_t counter = 0;   // pulses of the current or last counted run still outstanding
        uint64_t progress = 0; // fraction of the next pulse, in millionths
    };

    int32_t open(int32_t deviceType);
    // Fails an open call for `reason`.
    int32_t refuseOpen(const std::string& reason);
    // Brings the model to now; true when `h` is the open handle and the
    // interface still answers.
    bool answers(int32_t h);
    void advanceTo(uint64_t nowUs);
    void drive(int index, uint64_t us);
    void switchMotor(int index, int32_t direction);
    void endRunIfDone(int index);
    int32_t outputWord() const;
    int32_t inputWord() const;

    SimConfig config_;
    Clock& clock_;
    std::array<Axis, 4> axes_{};
    uint64_t lastUs_ = 0;
    bool open_ = false;
    int32_t handle_ = 0;
    int32_t nextHandle_ = 0x4B01;
    int32_t deviceType_ = 0;
    uint64_t openedUs_ = 0;
    bool cablePulled_ = false;
    std::string lastFailure_;
};

} // namespace sim
