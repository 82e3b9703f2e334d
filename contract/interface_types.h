// The interface type codes of rbOpenInterfaceUSB, rbOpenInterfaceCOM and
// rbGetActDeviceType, with the name of the device each stands for and
// whether the interface dialog offers a serial port for it, in the order the
// dialog lists them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelvio40 {

// Asks for the first ROBO interface on USB; no device reports it as its type.
inline constexpr int32_t RoboFirstUsbType = 0;
// The serial Intelligent Interface, the one type opened through rbOpenInterfaceCOM.
inline constexpr int32_t IntelligentIfType = 10;
inline constexpr int32_t RoboIfUsbType = 60;

// The port the interface dialog offers for a type: "USB", or "COM1" to "COM4".
enum class PortKind { Usb, Serial };

struct InterfaceType {
    int32_t code;
    const char* deviceName; // null for a code no device reports
    PortKind port;
};

inline constexpr std::array<InterfaceType, 9> InterfaceTypes{{
    {RoboFirstUsbType, nullptr, PortKind::Usb},
    {IntelligentIfType, "Intelligent IF", PortKind::Serial},
    {20, "Intelligent IF Slave", PortKind::Serial},
    {50, "ROBO IF IIM", PortKind::Serial},
    {RoboIfUsbType, "ROBO IF USB", PortKind::Usb},
    {70, "ROBO IF COM", PortKind::Serial},
    {80, "ROBO IF Over RF", PortKind::Usb},
    {90, "ROBO IO Extension", PortKind::Usb},
    {110, "ROBO RF Datalink", PortKind::Usb},
}};

// Device name for an interface type code ("Unknown" for codes not known).
inline std::string deviceNameForType(int32_t type) {
    for (const InterfaceType& known : InterfaceTypes)
        if (known.code == type && known.deviceName != nullptr)
            return known.deviceName;
    return "Unknown";
}

} // namespace kelvio40
