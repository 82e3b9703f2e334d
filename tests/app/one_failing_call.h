// A hardware library that forwards to another and fails exactly one call,
// numbered from 1 in the order they come, for the fault sweep.
#pragma once

#include "contract/hardware_library.h"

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

// Another library behind one that numbers every call from 1 and fails one
// of them. Past `limit` calls every call fails, so that a session that would
// never end does end, and is reported.
class OneFailingCall : public kelvio40::HardwareLibrary {
public:
    OneFailingCall(kelvio40::HardwareLibrary& inner, size_t failAt, size_t limit)
        : inner_(inner), failAt_(failAt), limit_(limit) {}

    OneFailingCall(const OneFailingCall&) = delete;
    OneFailingCall& operator=(const OneFailingCall&) = delete;

#define ARMILO_FORWARD(name, parameters, arguments)                                                \
    int32_t name parameters override {                                                             \
        return call(#name, {KELVIO40_UNPARENTHESIZED arguments},                                   \
                    [&] { return inner_.name arguments; });                                        \
    }
    KELVIO40_CONTRACT(ARMILO_FORWARD)
#undef ARMILO_FORWARD

    const std::vector<Call>& calls() const {
        return calls_;
    }
    std::optional<Call> failed() const {
        if (failAt_ == 0 || failAt_ > calls_.size())
            return std::nullopt;
        return calls_[failAt_ - 1];
    }
    bool ranAway() const {
        return calls_.size() > limit_;
    }
    size_t step = 0;

private:
    template <class Forward>
    int32_t call(const char* function, std::vector<int32_t> args, Forward forward) {
        calls_.push_back({function, std::move(args), step});
        const int32_t result = forward();
        return calls_.size() == failAt_ || ranAway() ? KELVIO40_FAILURE : result;
    }

    kelvio40::HardwareLibrary& inner_;
    size_t failAt_;
    size_t limit_;
    std::vector<Call> calls_;
};
