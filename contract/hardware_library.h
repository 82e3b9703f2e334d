// The contract as a C++ interface: what the connection calls, what each
// library's interface object implements, and what the tests' doubles stand
// in for. Made from the one list in contract/kelvio40.h, with the two
// optional functions beside it.
#pragma once

#include "contract/failure_text.h"
#include "contract/kelvio40.h"

#include <string>

#define KELVIO40_DECLARE_PURE(name, parameters, arguments) virtual int32_t name parameters = 0;
// In a class that implements the contract: the thirteen, declared.
#define KELVIO40_DECLARE_OVERRIDE(name, parameters, arguments) int32_t name parameters override;

namespace kelvio40 {

class HardwareLibrary {
public:
    virtual ~HardwareLibrary() = default;

    KELVIO40_CONTRACT(KELVIO40_DECLARE_PURE)

    // The optional functions; a library that keeps no such text has none,
    // and one that cannot see uncounted motion reports none.
    virtual int32_t rbGetLastErrorText(char* buffer, int32_t size) {
        return copyFailureText({}, buffer, size);
    }
    virtual int32_t rbGetUncountedMotion(int32_t /*h*/) { return 0; }
    // What of the thirteen this library lacks, in words; empty when it has
    // them all, as every library built against this interface has.
    virtual std::string missing() const { return {}; }
};

} // namespace kelvio40
