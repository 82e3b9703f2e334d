// The interface type codes of rbOpenInterfaceUSB, rbOpenInterfaceCOM and
// rbGetActDeviceType, with the name of the device each stands for, in the
// order the interface dialog lists them.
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

struct InterfaceType {
    int32_t code;
    const char* deviceName; // null for a code no device reports
};

inline constexpr std::array<InterfaceType, 9> InterfaceTypes{{
    {RoboFirstUsbType, nullptr},
    {IntelligentIfType, "Intelligent IF"},
    {20, "Intelligent IF Slave"},
    {50, "ROBO IF IIM"},
    {RoboIfUsbType, "ROBO IF USB"},
    {70, "ROBO IF COM"},
    {80, "ROBO IF Over RF"},
    {90, "ROBO IO Extension"},
    {110, "ROBO RF Datalink"},
}};

// Device name for an interface type code ("Unknown" for codes not known).
inline std::string deviceNameForType(int32_t type) {
    for (const InterfaceType& known : InterfaceTypes)
        if (known.code == type && known.deviceName != nullptr)
            return known.deviceName;
    return "Unknown";
}

} // namespace kelvio40
