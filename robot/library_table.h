// The table of entry points the connection calls the hardware library through.
// The program fills it from the shared library it loads at run time; tests
// fill it with the in-process simulator or a recording fake.
#pragma once

#include "robot/kelvio40.h"

#include <string>

struct LibraryTable {
    decltype(&::rbOpenInterfaceUSB) rbOpenInterfaceUSB = nullptr;
    decltype(&::rbOpenInterfaceCOM) rbOpenInterfaceCOM = nullptr;
    decltype(&::rbCloseInterface) rbCloseInterface = nullptr;
    decltype(&::rbGetInputs) rbGetInputs = nullptr;
    decltype(&::rbSetMotor) rbSetMotor = nullptr;
    decltype(&::rbSetMotors) rbSetMotors = nullptr;
    decltype(&::rbGetMotors) rbGetMotors = nullptr;
    decltype(&::rbRobMotor) rbRobMotor = nullptr;
    decltype(&::rbGetModeStatus) rbGetModeStatus = nullptr;
    decltype(&::rbGetCounter) rbGetCounter = nullptr;
    decltype(&::rbGetActDeviceType) rbGetActDeviceType = nullptr;
    decltype(&::rbGetActDeviceSerialNr) rbGetActDeviceSerialNr = nullptr;
    decltype(&::rbGetActDeviceFirmwareNr) rbGetActDeviceFirmwareNr = nullptr;
    // Optional: null when the library does not offer it.
    decltype(&::rbGetLastErrorText) rbGetLastErrorText = nullptr;

    // Empty when every entry point of the thirteen is there; otherwise says
    // what is missing (the library file or the names of absent symbols).
    std::string missing;

    bool complete() const { return missing.empty(); }
    // What the program says of a library that lacks entry points.
    std::string unusableText() const { return "Hardware library not usable, missing: " + missing; }
};
