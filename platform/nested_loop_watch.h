// Watches the event loops that may start inside a motion's event pump, for
// as long as the motion lives.
#pragma once

#include "platform/platform_services.h"

#include <functional>
#include <utility>

class NestedLoopWatch {
public:
    NestedLoopWatch(PlatformServices& platform, std::function<void()> poll) : platform_(platform) {
        platform_.watchNestedLoops(std::move(poll));
    }
    ~NestedLoopWatch() { platform_.watchNestedLoops({}); }
    NestedLoopWatch(const NestedLoopWatch&) = delete;
    NestedLoopWatch& operator=(const NestedLoopWatch&) = delete;

private:
    PlatformServices& platform_;
};
