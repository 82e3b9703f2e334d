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

#define KELVIO40_CALL_ENTRY(name, parameters, arguments)                                           \
    int32_t LoadedLibrary::name parameters {                                                       \
        return entries_.name != nullptr ? entries_.name arguments : KELVIO40_FAILURE;              \
    }
KELVIO40_CONTRACT(KELVIO40_CALL_ENTRY)

int32_t LoadedLibrary::rbGetLastErrorText(char* buffer, int32_t size) {
    return entries_.rbGetLastErrorText != nullptr
               ? entries_.rbGetLastErrorText(buffer, size)
               : HardwareLibrary::rbGetLastErrorText(buffer, size);
}

int32_t LoadedLibrary::rbGetUncountedMotion(int32_t h) {
    return entries_.rbGetUncountedMotion != nullptr ? entries_.rbGetUncountedMotion(h)
                                                    : HardwareLibrary::rbGetUncountedMotion(h);
}

LoadedLibrary loadLibrary(const std::string& path) {
    LoadedLibrary library;
    // The library stays loaded for the rest of the run: the entry points point into it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        library.missing_ = "library " + path + " (" + (reason ? reason : "cannot be loaded") + ")";
        return library;
    }
    LoadedLibrary::EntryPoints entries;
    std::string missing;
#define KELVIO40_RESOLVE(name, parameters, arguments) resolve(handle, #name, entries.name, missing);
    KELVIO40_CONTRACT(KELVIO40_RESOLVE)
#undef KELVIO40_RESOLVE
    resolve(handle, "rbGetLastErrorText", entries.rbGetLastErrorText);
    resolve(handle, "rbGetUncountedMotion", entries.rbGetUncountedMotion);
    library.entries_ = entries;
    if (!missing.empty())
        library.missing_ = missing + " in " + path;
    return library;
}
