// A virtual clock for tests: sleeping advances time at once, the event pump
// runs scripted events whose time has come, and Escape presses are scripted.
// It is both the connection's platform services and the simulator's clock, so
// both see the same time.
#pragma once

#include "platform/platform_services.h"
#include "sim/sim_interface.h"

#include <cstdint>
#include <functional>
#include <map>

class VirtualPlatform : public PlatformServices, public sim::Clock {
public:
    // The tick counter starts at `startTick` (to test the 32-bit wrap).
    explicit VirtualPlatform(uint32_t startTick = 0) : startTick_(startTick) {}

    uint32_t tickCount() override { return startTick_ + static_cast<uint32_t>(nowUs_ / 1000); }
    void sleep(uint32_t ms) override { nowUs_ += uint64_t{ms} * 1000; }
    bool escapePressed() override {
        ++escapeQueries_;
        bool pressed = escapeDown_ || escapeLatched_ || escapeKept_;
        escapeLatched_ = false;
        return pressed;
    }
    void discardEscape() override {
        ++escapeDiscards_;
        escapeKept_ = false;
    }
    void processEvents() override;
    void watchNestedLoops(std::function<void()> poll) override { nestedPoll_ = std::move(poll); }

    uint64_t nowUs() override { return nowUs_; }
    void sleepUntilUs(uint64_t t) override {
        if (t > nowUs_)
            nowUs_ = t;
    }

    uint64_t nowMs() const { return nowUs_ / 1000; }
    void advanceMs(uint64_t ms) { nowUs_ += ms * 1000; }

    // Runs `event` in the first pump at or after virtual time `ms` (from the start).
    void at(uint64_t ms, std::function<void()> event);
    // Runs `event` in the first pump at least `ms` from now.
    void after(uint64_t ms, std::function<void()> event) { at(nowMs() + ms, std::move(event)); }

    // A press reported by the next query only; a held key by every query.
    void pressEscape() { escapeLatched_ = true; }
    void holdEscape(bool down) { escapeDown_ = down; }
    // A press reported by every query until the connection uses it up, as
    // the program's own latch does.
    void latchEscape() { escapeKept_ = true; }
    bool escapeLatched() const { return escapeKept_; }
    int escapeQueries() const { return escapeQueries_; }
    int escapeDiscards() const { return escapeDiscards_; }

    int pumps() const { return pumps_; }

    // An event loop that runs for `ms` inside the pump under way, as a modal
    // box or a menu opened in an event would: time goes on a millisecond at
    // a time, the scripted events due and the pump hook run, and so does the
    // watch over nested loops; the pump's own callers get nothing back until
    // it returns.
    void nestedLoop(uint64_t ms);
    // Whether a watch over nested loops is set now.
    bool nestedLoopsWatched() const { return static_cast<bool>(nestedPoll_); }

    // Runs after the scripted events in every pump, e.g. Qt's own event pump.
    std::function<void()> pumpHook;

private:
    uint32_t startTick_;
    uint64_t nowUs_ = 0;
    bool escapeDown_ = false;
    bool escapeLatched_ = false;
    bool escapeKept_ = false;
    int escapeQueries_ = 0;
    int escapeDiscards_ = 0;
    int pumps_ = 0;
    std::multimap<uint64_t, std::function<void()>> events_;
    std::function<void()> nestedPoll_;

    void runDueEvents();
};
