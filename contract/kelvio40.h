// The hardware-interface library's contract: thirteen functions that open,
// poll and drive a fischertechnik interface. Every argument and result is a
// 32-bit signed integer; a call that fails returns KELVIO40_FAILURE. A
// library may export two functions more, rbGetLastErrorText, which says why
// a call failed, and rbGetUncountedMotion, which says which axes moved while
// the library counted nothing for them; the program works without either.
//
// KELVIO40_CONTRACT is the one list of the thirteen. It calls X(name,
// parameters, arguments) for each, in this order; the C declarations below,
// the C++ interface, the loader, the libraries' exports and the tests'
// doubles are all made from it.
#pragma once

#include <cstdint>

#define KELVIO40_FAILURE (static_cast<int32_t>(0xE0000001u))

// clang-format off
#define KELVIO40_CONTRACT(X)                                                                       \
    X(rbOpenInterfaceUSB, (int32_t type, int32_t device), (type, device))                          \
    X(rbOpenInterfaceCOM, (int32_t type, int32_t port, int32_t third), (type, port, third))        \
    X(rbCloseInterface, (int32_t h), (h))                                                          \
    X(rbGetInputs, (int32_t h), (h))                                                               \
    X(rbSetMotor, (int32_t h, int32_t motor, int32_t direction), (h, motor, direction))            \
    X(rbSetMotors, (int32_t h, int32_t value), (h, value))                                         \
    X(rbGetMotors, (int32_t h), (h))                                                               \
    X(rbRobMotor, (int32_t h, int32_t motor, int32_t direction, int32_t speed, int32_t count),     \
      (h, motor, direction, speed, count))                                                         \
    X(rbGetModeStatus, (int32_t h, int32_t motor), (h, motor))                                     \
    X(rbGetCounter, (int32_t h, int32_t input), (h, input))                                        \
    X(rbGetActDeviceType, (int32_t h), (h))                                                        \
    X(rbGetActDeviceSerialNr, (int32_t h), (h))                                                    \
    X(rbGetActDeviceFirmwareNr, (int32_t h), (h))
// clang-format on

// The arguments of a list entry without their parentheses, e.g. for a braced list.
#define KELVIO40_UNPARENTHESIZED(...) __VA_ARGS__

#define KELVIO40_DECLARE_C(name, parameters, arguments) int32_t name parameters;

extern "C" {
KELVIO40_CONTRACT(KELVIO40_DECLARE_C)

// Optional. The text of the library's latest failure (UTF-8, one line, for
// example the device and why it cannot be opened): copied into `buffer` as
// far as `size` - 1 bytes hold whole characters, then a NUL. Returns the
// text's whole length in bytes, 0 while nothing has failed. With no buffer
// or a size below 1 nothing is written.
int32_t rbGetLastErrorText(char* buffer, int32_t size);

// Optional. The motors whose axes the library saw move while no run counted
// their pulses, since the last call: bit n-1 for motor n. Such motion is an
// axis that ran on after its motor was switched off longer than the library
// watched it, or one pushed by hand; the booked position of that axis may be
// off. The call clears the bits. Returns the failure value for a handle that
// is not open. A library without the function is taken to see no such
// motion.
int32_t rbGetUncountedMotion(int32_t h);
}

namespace kelvio40 {
// Directions of rbSetMotor and rbRobMotor.
inline constexpr int32_t MotorOff = 0;
inline constexpr int32_t TowardsHome = 1; // towards the end switch, position 0
inline constexpr int32_t AwayFromHome = 2;

// The third argument the program passes to rbOpenInterfaceCOM.
inline constexpr int32_t SerialOpenArgument = 999;
} // namespace kelvio40
