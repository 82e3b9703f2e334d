// A hardware library that forwards to another and fails exactly one call,
// numbered from 1 in the order they come, for the fault sweep.
#pragma once

#include "robot/library_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Call {
    std::string function;
    std::vector<int32_t> args;
    size_t step = 0; // index of the session step that made it
};

// The in-process simulator behind a table that numbers every call from 1
// and fails one of them. Past `limit` calls every call fails, so that a
// session that would never end does end, and is reported.
class OneFailingCall {
public:
    OneFailingCall(const LibraryTable& inner, size_t failAt, size_t limit)
        : inner_(inner), failAt_(failAt), limit_(limit) {
        current = this;
        table_ = forwardingTable();
    }
    ~OneFailingCall() { current = nullptr; }

    OneFailingCall(const OneFailingCall&) = delete;
    OneFailingCall& operator=(const OneFailingCall&) = delete;

    const LibraryTable& table() const { return table_; }
    const std::vector<Call>& calls() const { return calls_; }
    std::optional<Call> failed() const {
        if (failAt_ == 0 || failAt_ > calls_.size())
            return std::nullopt;
        return calls_[failAt_ - 1];
    }
    bool ranAway() const { return calls_.size() > limit_; }
    size_t step = 0;

private:
    template <class Forward>
    int32_t call(const char* function, std::vector<int32_t> args, Forward forward) {
        calls_.push_back({function, std::move(args), step});
        const int32_t result = forward();
        return calls_.size() == failAt_ || ranAway() ? KELVIO40_FAILURE : result;
    }

    static LibraryTable forwardingTable() {
        LibraryTable t;
#define ARMILO_FORWARD(name)                                                                       \
    t.name = [](auto... args) -> int32_t {                                                         \
        return current->call(#name, {args...}, [&] { return current->inner_.name(args...); });     \
    }
        ARMILO_FORWARD(rbOpenInterfaceUSB);
        ARMILO_FORWARD(rbOpenInterfaceCOM);
        ARMILO_FORWARD(rbCloseInterface);
        ARMILO_FORWARD(rbGetInputs);
        ARMILO_FORWARD(rbSetMotor);
        ARMILO_FORWARD(rbSetMotors);
        ARMILO_FORWARD(rbGetMotors);
        ARMILO_FORWARD(rbRobMotor);
        ARMILO_FORWARD(rbGetModeStatus);
        ARMILO_FORWARD(rbGetCounter);
        ARMILO_FORWARD(rbGetActDeviceType);
        ARMILO_FORWARD(rbGetActDeviceSerialNr);
        ARMILO_FORWARD(rbGetActDeviceFirmwareNr);
#undef ARMILO_FORWARD
        return t;
    }

    static inline OneFailingCall* current = nullptr;
    LibraryTable inner_;
    LibraryTable table_;
    size_t failAt_;
    size_t limit_;
    std::vector<Call> calls_;
};
