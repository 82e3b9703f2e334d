// The hardware-interface library's contract: thirteen functions that open,
// poll and drive a fischertechnik interface. Every argument and result is a
// 32-bit signed integer; a call that fails returns KELVIO40_FAILURE. A
// library may export one function more, rbGetLastErrorText, which says why
// a call failed; the program works without it.
#pragma once

#include <cstdint>

#define KELVIO40_FAILURE (static_cast<int32_t>(0xE0000001u))

namespace kelvio40 {
// Directions of rbSetMotor and rbRobMotor, and of each motor's two bits in
// the output word of rbGetMotors (bit 2n-2 towards home, bit 2n-1 away).
inline constexpr int32_t MotorOff = 0;
inline constexpr int32_t TowardsHome = 1; // towards the end switch, position 0
inline constexpr int32_t AwayFromHome = 2;

// The serial Intelligent Interface: its device type code, and the third
// argument the program passes to rbOpenInterfaceCOM when it opens one.
inline constexpr int32_t IntelligentIfType = 10;
inline constexpr int32_t SerialOpenArgument = 999;
} // namespace kelvio40

extern "C" {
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

// Optional. The text of the library's latest failure (UTF-8, one line, for
// example the device and why it cannot be opened): copied into `buffer` as
// far as `size` - 1 bytes hold whole characters, then a NUL. Returns the
// text's whole length in bytes, 0 while nothing has failed. With no buffer
// or a size below 1 nothing is written.
int32_t rbGetLastErrorText(char* buffer, int32_t size);
}
