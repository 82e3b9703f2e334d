// The simulated interface in-process and in real time, whose switch-off call
// notes the moment the last running motor stops: what a halt's latency is
// measured to.
#pragma once

#include "contract/motor_word.h"
#include "tests/support/observed_sim_interface.h"

class WatchedSimulator : public sim::ObservedSimInterface {
public:
    explicit WatchedSimulator(const sim::SimConfig& config) : ObservedSimInterface(config, clock) {}

    int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction) override {
        const int32_t result = ObservedSimInterface::rbSetMotor(h, motor, direction);
        if (direction == kelvio40::MotorOff && allMotorsOff())
            allOffUs = clock.nowUs();
        return result;
    }

    bool allMotorsOff() {
        for (int n = 1; n <= kelvio40::MotorCount; ++n)
            if (motorDirection(n) != kelvio40::MotorOff)
                return false;
        return true;
    }

    // Made before the model, which keeps a reference to it.
    static inline sim::SteadyClock clock;
    uint64_t allOffUs = 0;
};
