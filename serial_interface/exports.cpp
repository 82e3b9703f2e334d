// The contract as the shared library exports it: every entry point forwards
// to one serial interface, made at the first call with the settings file
// beside this library (or the one KELVIO40_SERIAL_SETTINGS names). When the
// program ends without closing, its destruction switches the motors off.
#include "robot/kelvio40.h"
#include "serial_interface/serial_interface.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

#define KELVIO40_EXPORT __attribute__((visibility("default")))

namespace {

std::string settingsPath() {
    if (const char* named = std::getenv(serial::kSettingsVariable); named != nullptr && *named)
        return named;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&settingsPath), &info) == 0 || info.dli_fname == nullptr)
        return serial::kSettingsFileName;
    const std::string library = info.dli_fname;
    const size_t slash = library.rfind('/');
    return (slash == std::string::npos ? std::string() : library.substr(0, slash + 1)) +
           serial::kSettingsFileName;
}

serial::SerialSettings settingsFromFile() {
    const std::string path = settingsPath();
    serial::ParsedSettings parsed = serial::loadSettings(path);
    for (const std::string& problem : parsed.problems)
        std::fprintf(stderr, "libkelvio40 (serial interface): %s: %s, default kept\n", path.c_str(),
                     problem.c_str());
    return parsed.settings;
}

serial::SerialInterface& interface() {
    static serial::SerialInterface instance(settingsFromFile());
    return instance;
}

} // namespace

extern "C" {

KELVIO40_EXPORT int32_t rbOpenInterfaceUSB(int32_t type, int32_t device) {
    return interface().rbOpenInterfaceUSB(type, device);
}
KELVIO40_EXPORT int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third) {
    return interface().rbOpenInterfaceCOM(type, port, third);
}
KELVIO40_EXPORT int32_t rbCloseInterface(int32_t h) {
    return interface().rbCloseInterface(h);
}
KELVIO40_EXPORT int32_t rbGetInputs(int32_t h) {
    return interface().rbGetInputs(h);
}
KELVIO40_EXPORT int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction) {
    return interface().rbSetMotor(h, motor, direction);
}
KELVIO40_EXPORT int32_t rbSetMotors(int32_t h, int32_t value) {
    return interface().rbSetMotors(h, value);
}
KELVIO40_EXPORT int32_t rbGetMotors(int32_t h) {
    return interface().rbGetMotors(h);
}
KELVIO40_EXPORT int32_t rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t speed,
                                   int32_t count) {
    return interface().rbRobMotor(h, motor, direction, speed, count);
}
KELVIO40_EXPORT int32_t rbGetModeStatus(int32_t h, int32_t motor) {
    return interface().rbGetModeStatus(h, motor);
}
KELVIO40_EXPORT int32_t rbGetCounter(int32_t h, int32_t input) {
    return interface().rbGetCounter(h, input);
}
KELVIO40_EXPORT int32_t rbGetActDeviceType(int32_t h) {
    return interface().rbGetActDeviceType(h);
}
KELVIO40_EXPORT int32_t rbGetActDeviceSerialNr(int32_t h) {
    return interface().rbGetActDeviceSerialNr(h);
}
KELVIO40_EXPORT int32_t rbGetActDeviceFirmwareNr(int32_t h) {
    return interface().rbGetActDeviceFirmwareNr(h);
}
}
