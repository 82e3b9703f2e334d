// The thirteen contract functions as a hardware library exports them, each
// forwarding to `target`: an expression whose members carry the contract's
// names and arguments (the library's own interface object, or a table of
// the contract's functions). The library's other symbols stay hidden. And
// the optional rbGetLastErrorText, with what it needs.
#pragma once

#include "robot/kelvio40.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#define KELVIO40_EXPORT __attribute__((visibility("default")))

// clang-format off
#define KELVIO40_EXPORT_CONTRACT(target)                                                           \
    extern "C" {                                                                                   \
    KELVIO40_EXPORT int32_t rbOpenInterfaceUSB(int32_t type, int32_t device) {                     \
        return (target).rbOpenInterfaceUSB(type, device);                                          \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third) {        \
        return (target).rbOpenInterfaceCOM(type, port, third);                                     \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbCloseInterface(int32_t h) { return (target).rbCloseInterface(h); }   \
    KELVIO40_EXPORT int32_t rbGetInputs(int32_t h) { return (target).rbGetInputs(h); }             \
    KELVIO40_EXPORT int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction) {              \
        return (target).rbSetMotor(h, motor, direction);                                           \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbSetMotors(int32_t h, int32_t value) {                                \
        return (target).rbSetMotors(h, value);                                                     \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetMotors(int32_t h) { return (target).rbGetMotors(h); }             \
    KELVIO40_EXPORT int32_t rbRobMotor(int32_t h, int32_t motor, int32_t direction,                \
                                       int32_t speed, int32_t count) {                             \
        return (target).rbRobMotor(h, motor, direction, speed, count);                             \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetModeStatus(int32_t h, int32_t motor) {                            \
        return (target).rbGetModeStatus(h, motor);                                                 \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetCounter(int32_t h, int32_t input) {                               \
        return (target).rbGetCounter(h, input);                                                    \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetActDeviceType(int32_t h) {                                        \
        return (target).rbGetActDeviceType(h);                                                     \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetActDeviceSerialNr(int32_t h) {                                    \
        return (target).rbGetActDeviceSerialNr(h);                                                 \
    }                                                                                              \
    KELVIO40_EXPORT int32_t rbGetActDeviceFirmwareNr(int32_t h) {                                  \
        return (target).rbGetActDeviceFirmwareNr(h);                                               \
    }                                                                                              \
    }
// clang-format on

namespace kelvio40 {

// Copies `text` as rbGetLastErrorText hands it out: into `buffer` as far as
// `size` - 1 bytes hold whole UTF-8 characters, then a NUL; nothing without
// a buffer or room. Returns the text's whole length.
inline int32_t copyFailureText(const std::string& text, char* buffer, int32_t size) {
    if (buffer != nullptr && size > 0) {
        size_t fits = std::min(text.size(), static_cast<size_t>(size) - 1);
        // Not into a character: back off over its continuation bytes.
        if (fits < text.size())
            while (fits > 0 && (static_cast<unsigned char>(text[fits]) & 0xC0) == 0x80)
                --fits;
        std::memcpy(buffer, text.data(), fits);
        buffer[fits] = '\0';
    }
    return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

// The text of a library's latest failure, which any of its threads may set.
class FailureText {
public:
    void set(std::string text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }
    std::string get() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

// One per library (its symbols are hidden), for a library that keeps no
// failure text of its own.
inline FailureText& latestFailure() {
    static FailureText text;
    return text;
}

} // namespace kelvio40

// rbGetLastErrorText, handing out `text`: an expression giving the text of
// the library's latest failure as a std::string.
#define KELVIO40_EXPORT_LAST_ERROR_TEXT(text)                                                      \
    extern "C" KELVIO40_EXPORT int32_t rbGetLastErrorText(char* buffer, int32_t size) {            \
        return kelvio40::copyFailureText((text), buffer, size);                                    \
    }
