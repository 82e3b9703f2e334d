// The motor word of rbSetMotors and rbGetMotors and the checks of a motor's
// number and direction, as every library reads them: motor n has bit 2n-2
// (towards home) and bit 2n-1 (away from home); both bits set, like none,
// keep the motor off.
#pragma once

#include "contract/kelvio40.h"

#include <cstdint>

namespace kelvio40 {

// The motors and axes an interface drives, numbered from 1.
inline constexpr int MotorCount = 4;

inline bool validMotor(int32_t motor) {
    return motor >= 1 && motor <= MotorCount;
}

// A direction rbSetMotor takes; rbRobMotor's are those but MotorOff.
inline bool validDirection(int32_t direction) {
    return direction >= MotorOff && direction <= AwayFromHome;
}

// The direction of motor `index` (0-3) in a motor word.
inline int32_t directionInWord(int32_t word, int index) {
    const auto bits = (static_cast<uint32_t>(word) >> (2 * index)) & 3u;
    return bits == 1 ? TowardsHome : bits == 2 ? AwayFromHome : MotorOff;
}

// The motor word of the motors' directions: `directionOf(index)` gives the
// direction of motor `index` (0-3).
template <class DirectionOf> int32_t motorWord(const DirectionOf& directionOf) {
    uint32_t word = 0;
    for (int i = 0; i < MotorCount; ++i)
        if (const int32_t direction = directionOf(i); direction != MotorOff)
            word |= 1u << (2 * i + direction - 1);
    return static_cast<int32_t>(word);
}

} // namespace kelvio40
