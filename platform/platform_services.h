// What the connection needs from the platform while it waits: a millisecond
// tick, a sleep, the Escape key, the UI event pump, and a watch over the
// event loops that may run inside that pump.
#pragma once

#include <cstdint>
#include <functional>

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
    // While set, `poll` runs about every millisecond from inside any event
    // loop that starts within processEvents (a message box, a menu, a loop Qt
    // opens itself), so that a motion whose wait is held up there is still
    // watched; it never runs from processEvents' own turn. An empty function
    // ends it. `poll` must not throw.
    virtual void watchNestedLoops(std::function<void()> poll) = 0;
};
