// The contract as the shared library exports it: every entry point forwards
// to one serial interface, made at the first call with the settings file
// beside this library (or the one KELVIO40_SERIAL_SETTINGS names). When the
// program ends without closing, its destruction switches the motors off. The
// reason of the latest failure, which the interface names on standard error,
// is handed out too.
#include "contract/exports.h"
#include "serial_interface/report.h"
#include "serial_interface/serial_interface.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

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
        serial::report(path + ": " + problem);
    return parsed.settings;
}

serial::SerialInterface& interface() {
    static serial::SerialInterface instance(settingsFromFile());
    return instance;
}

} // namespace

KELVIO40_EXPORT_CONTRACT(interface())
