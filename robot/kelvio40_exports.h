// The thirteen contract functions as a hardware library exports them, each
// forwarding to `target`: an expression whose members carry the contract's
// names and arguments (the library's own interface object, or a table of
// the contract's functions). The library's other symbols stay hidden.
#pragma once

#include "robot/kelvio40.h"

#define KELVIO40_EXPORT __attribute__((visibility("default")))

// clang-format off
#define KELVIO40_EXPORT_CONTRACT(target)                                                           \
    extern "C" {                                                                                   \
    KELVIO40_EXPORT int32_t rbOpenInterfaceUSB(int32_t type, int32_t device) {                     \
        return (target).rbOpenInterfaceUSB(type, device);                                          \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third) {        \
        return (target).rbOpenInterfaceCOM(type, port, third);                                     \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbCloseInterface(int32_t h) { return (target).rbCloseInterface(h); }   \
    KELVIO40_EXPORT int32_t rbGetInputs(int32_t h) { return (target).rbGetInputs(h); }             \
    KELVIO40_EXPORT int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction) {              \
        return (target).rbSetMotor(h, motor, direction);                                           \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbSetMotors(int32_t h, int32_t value) {                                \
        return (target).rbSetMotors(h, value);                                                     \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetMotors(int32_t h) { return (target).rbGetMotors(h); }             \
    KELVIO40_EXPORT int32_t rbRobMotor(int32_t h, int32_t motor, int32_t direction,                \
                                       int32_t speed, int32_t count) {                             \
        return (target).rbRobMotor(h, motor, direction, speed, count);                             \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetModeStatus(int32_t h, int32_t motor) {                            \
        return (target).rbGetModeStatus(h, motor);                                                 \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetCounter(int32_t h, int32_t input) {                               \
        return (target).rbGetCounter(h, input);                                                    \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetActDeviceType(int32_t h) {                                        \
        return (target).rbGetActDeviceType(h);                                                     \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetActDeviceSerialNr(int32_t h) {                                    \
        return (target).rbGetActDeviceSerialNr(h);                                                 \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetActDeviceFirmwareNr(int32_t h) {                                  \
        return (target).rbGetActDeviceFirmwareNr(h);                                               \
    }                                                                                              \
    }
// clang-format on
