// The contract as the shared library exports it: every entry point forwards
// to one simulated interface, created at the first call from the
// KELVIO40_SIM_... environment and running in real time.
#include "sim/contract_table.h"

#define KELVIO40_EXPORT __attribute__((visibility("default")))

namespace {

const LibraryTable& simulator() {
    static sim::SteadyClock clock;
    static sim::SimInterface instance(sim::SimConfig::fromEnvironment(), clock);
    static const LibraryTable table = [] {
        sim::setActive(&instance);
        return sim::contractTable();
    }();
    return table;
}

} // namespace

extern "C" {

KELVIO40_EXPORT int32_t rbOpenInterfaceUSB(int32_t type, int32_t device) {
    return simulator().rbOpenInterfaceUSB(type, device);
}
KELVIO40_EXPORT int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third) {
    return simulator().rbOpenInterfaceCOM(type, port, third);
}
KELVIO40_EXPORT int32_t rbCloseInterface(int32_t h) {
    return simulator().rbCloseInterface(h);
}
KELVIO40_EXPORT int32_t rbGetInputs(int32_t h) {
    return simulator().rbGetInputs(h);
}
KELVIO40_EXPORT int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction) {
    return simulator().rbSetMotor(h, motor, direction);
}
KELVIO40_EXPORT int32_t rbSetMotors(int32_t h, int32_t value) {
    return simulator().rbSetMotors(h, value);
}
KELVIO40_EXPORT int32_t rbGetMotors(int32_t h) {
    return simulator().rbGetMotors(h);
}
KELVIO40_EXPORT int32_t rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t speed,
                                   int32_t count) {
    return simulator().rbRobMotor(h, motor, direction, speed, count);
}
KELVIO40_EXPORT int32_t rbGetModeStatus(int32_t h, int32_t motor) {
    return simulator().rbGetModeStatus(h, motor);
}
KELVIO40_EXPORT int32_t rbGetCounter(int32_t h, int32_t input) {
    return simulator().rbGetCounter(h, input);
}
KELVIO40_EXPORT int32_t rbGetActDeviceType(int32_t h) {
    return simulator().rbGetActDeviceType(h);
}
KELVIO40_EXPORT int32_t rbGetActDeviceSerialNr(int32_t h) {
    return simulator().rbGetActDeviceSerialNr(h);
}
KELVIO40_EXPORT int32_t rbGetActDeviceFirmwareNr(int32_t h) {
    return simulator().rbGetActDeviceFirmwareNr(h);
}
}
