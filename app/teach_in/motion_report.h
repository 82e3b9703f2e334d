// What a move reports while it runs and once it has ended: the main window's
// labels and the window "Ansicht" are told the same.
#pragma once

#include "contract/axes.h"

#include <array>

struct MotionReport {
    AxisValues positions{};                  // axes 1 to AxisCount
    std::array<bool, AxisCount> motorRuns{}; // motor n drives axis n

    friend bool operator==(const MotionReport&, const MotionReport&) = default;
};
