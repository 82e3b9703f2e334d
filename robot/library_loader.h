// The hardware library loaded from a file at run time.
#pragma once

#include "contract/hardware_library.h"

#include <string>

// The file name of the hardware library in the program's folder.
inline constexpr const char* kHardwareLibraryFile = "libkelvio40.so";

#define KELVIO40_ENTRY_POINT(name, parameters, arguments) int32_t(*name) parameters = nullptr;

// The entry points found in a shared library. An entry point it lacks
// answers every call with the failure value.
class LoadedLibrary final : public kelvio40::HardwareLibrary {
public:
    KELVIO40_CONTRACT(KELVIO40_DECLARE_OVERRIDE)
    int32_t rbGetLastErrorText(char* buffer, int32_t size) override;
    int32_t rbGetUncountedMotion(int32_t h) override;
    std::string missing() const override { return missing_; }

private:
    friend LoadedLibrary loadLibrary(const std::string& path);

    struct EntryPoints {
        KELVIO40_CONTRACT(KELVIO40_ENTRY_POINT)
        int32_t (*rbGetLastErrorText)(char*, int32_t) = nullptr;
        int32_t (*rbGetUncountedMotion)(int32_t) = nullptr;
    };
    EntryPoints entries_;
    std::string missing_;
};

// Loads `path` and resolves the thirteen entry points and the optional two.
// Never fails: whatever cannot be found is left out, and of the thirteen
// named in missing(), so that the first open call fails as a library
// failure would.
LoadedLibrary loadLibrary(const std::string& path);
