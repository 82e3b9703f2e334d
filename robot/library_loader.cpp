#include "robot/library_loader.h"

#include <dlfcn.h>

namespace {

// Resolves one entry point; a name that is not there is left null.
template <typename Function> bool resolve(void* handle, const char* name, Function& entry) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr)
        return false;
    entry = reinterpret_cast<Function>(symbol);
    return true;
}

// Resolves one of the thirteen; a name that is not there is added to `missing`.
template <typename Function>
void resolve(void* handle, const char* name, Function& entry, std::string& missing) {
    if (resolve(handle, name, entry))
        return;
    missing += missing.empty() ? "symbols " : ", ";
    missing += name;
}

} // namespace

LibraryTable loadLibraryTable(const std::string& path) {
    LibraryTable table;
    // The library stays loaded for the rest of the run: the table points into it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        table.missing = "library " + path + " (" + (reason ? reason : "cannot be loaded") + ")";
        return table;
    }
    std::string missing;
    resolve(handle, "rbOpenInterfaceUSB", table.rbOpenInterfaceUSB, missing);
    resolve(handle, "rbOpenInterfaceCOM", table.rbOpenInterfaceCOM, missing);
    resolve(handle, "rbCloseInterface", table.rbCloseInterface, missing);
    resolve(handle, "rbGetInputs", table.rbGetInputs, missing);
    resolve(handle, "rbSetMotor", table.rbSetMotor, missing);
    resolve(handle, "rbSetMotors", table.rbSetMotors, missing);
    resolve(handle, "rbGetMotors", table.rbGetMotors, missing);
    resolve(handle, "rbRobMotor", table.rbRobMotor, missing);
    resolve(handle, "rbGetModeStatus", table.rbGetModeStatus, missing);
    resolve(handle, "rbGetCounter", table.rbGetCounter, missing);
    resolve(handle, "rbGetActDeviceType", table.rbGetActDeviceType, missing);
    resolve(handle, "rbGetActDeviceSerialNr", table.rbGetActDeviceSerialNr, missing);
    resolve(handle, "rbGetActDeviceFirmwareNr", table.rbGetActDeviceFirmwareNr, missing);
    resolve(handle, "rbGetLastErrorText", table.rbGetLastErrorText);
    if (!missing.empty())
        table.missing = missing + " in " + path;
    return table;
}
