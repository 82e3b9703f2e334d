// What the connection needs from the platform while it waits: a millisecond
// tick, a sleep, the Escape key and the UI event pump.
#pragma once

#include <cstdint>

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Milliseconds since an arbitrary start; wraps around at 2^32.
    virtual uint32_t tickCount() = 0;
    virtual void sleep(uint32_t ms) = 0;
    // True while an Escape press that came during a motion has not yet been
    // used up: a press counts once, and only for the motion it came in.
    virtual bool escapePressed() = 0;
    // A wait has ended: the press it saw, or that came while it ran, is used up.
    virtual void discardEscape() = 0;
    // Runs the UI events that are pending, then returns.
    virtual void processEvents() = 0;
};
