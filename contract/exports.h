// The contract as a hardware library exports it: the thirteen functions and
// the optional rbGetLastErrorText and rbGetUncountedMotion, each forwarding
// to one interface object.
// The library's other symbols stay hidden.
#pragma once

#include "contract/hardware_library.h"

#define KELVIO40_EXPORT __attribute__((visibility("default")))

#define KELVIO40_EXPORT_ONE(name, parameters, arguments)                                           \
    extern "C" KELVIO40_EXPORT int32_t name parameters {                                           \
        return exportedLibrary().name arguments;                                                   \
    }

// Exports the contract around `library`: an expression giving the library's
// kelvio40::HardwareLibrary, evaluated at every call.
#define KELVIO40_EXPORT_CONTRACT(library)                                                          \
    namespace {                                                                                    \
    kelvio40::HardwareLibrary& exportedLibrary() {                                                 \
        return (library);                                                                          \
    }                                                                                              \
    }                                                                                              \
    KELVIO40_CONTRACT(KELVIO40_EXPORT_ONE)                                                         \
    extern "C" KELVIO40_EXPORT int32_t rbGetLastErrorText(char* buffer, int32_t size) {            \
        return exportedLibrary().rbGetLastErrorText(buffer, size);                                 \
    }                                                                                              \
    extern "C" KELVIO40_EXPORT int32_t rbGetUncountedMotion(int32_t h) {                           \
        return exportedLibrary().rbGetUncountedMotion(h);                                          \
    }
