/*
 * Bridges plain function pointers, which carry no object, to member functions of a simulator
 * through one file-wide pointer. Each entry point looks the pointer up when it is called, not when
 * the table is built, so a table may be filled before setActive and follows later switches of the
 * instance.
 */
#include "sim/contract_table.h"

#include "robot/kelvio40_exports.h"

namespace sim {

namespace {

// Not owned: whoever sets it keeps the instance alive until another one or null is set.
SimInterface* activeInstance = nullptr;

// Turns a member function of the model into a plain entry point that calls
// the active instance, or fails when there is none.
template <typename Method> struct EntryPoint;

// Matches only non-const members returning int32_t; a method of another shape finds no definition
// and does not compile.
template <typename... Args> struct EntryPoint<int32_t (SimInterface::*)(Args...)> {
    template <int32_t (SimInterface::*method)(Args...)> static int32_t call(Args... args) {
        SimInterface* instance = activeInstance;
        return instance != nullptr ? (instance->*method)(args...) : KELVIO40_FAILURE;
    }
};

template <auto method> constexpr auto entry() {
    return &EntryPoint<decltype(method)>::template call<method>;
}

// Written by hand because lastFailure gives a text, not an int32_t; without an instance the text
// is empty.
int32_t lastErrorText(char* buffer, int32_t size) {
    const SimInterface* instance = activeInstance;
    return kelvio40::copyFailureText(instance != nullptr ? instance->lastFailure() : std::string(),
                                     buffer, size);
}

} // namespace

void setActive(SimInterface* instance) {
    activeInstance = instance;
}

SimInterface* active() {
    return activeInstance;
}

LibraryTable contractTable() {
    LibraryTable table;
    table.rbOpenInterfaceUSB = entry<&SimInterface::rbOpenInterfaceUSB>();
    table.rbOpenInterfaceCOM = entry<&SimInterface::rbOpenInterfaceCOM>();
    table.rbCloseInterface = entry<&SimInterface::rbCloseInterface>();
    table.rbGetInputs = entry<&SimInterface::rbGetInputs>();
    table.rbSetMotor = entry<&SimInterface::rbSetMotor>();
    table.rbSetMotors = entry<&SimInterface::rbSetMotors>();
    table.rbGetMotors = entry<&SimInterface::rbGetMotors>();
    table.rbRobMotor = entry<&SimInterface::rbRobMotor>();
    table.rbGetModeStatus = entry<&SimInterface::rbGetModeStatus>();
    table.rbGetCounter = entry<&SimInterface::rbGetCounter>();
    table.rbGetActDeviceType = entry<&SimInterface::rbGetActDeviceType>();
    table.rbGetActDeviceSerialNr = entry<&SimInterface::rbGetActDeviceSerialNr>();
    table.rbGetActDeviceFirmwareNr = entry<&SimInterface::rbGetActDeviceFirmwareNr>();
    table.rbGetLastErrorText = &lastErrorText;
    return table;
}

} // namespace sim
