// The serial library's exchange thread as a test or the benchmark sees it:
// its samples timed by the emulator's line clock when the axes move by that
// clock, a hook that holds the thread off before a command (a busy host),
// and every exchange as it was judged.
#pragma once

#include "serial_interface/exchange_environment.h"
#include "tests/serial_emulator/interface_emulator.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace emulator {

class LineEnvironment : public serial::ExchangeEnvironment {
public:
    // `lineClock`: the emulator whose clock times the samples, or null for
    // the steady clock.
    explicit LineEnvironment(const InterfaceEmulator* lineClock) : lineClock_(lineClock) {}

    // The environment for a library talking to `emulator` as configured.
    static std::shared_ptr<LineEnvironment> of(const InterfaceEmulator& emulator,
                                               const EmulatorConfig& config) {
        return std::make_shared<LineEnvironment>(config.clock == Clock::Line ? &emulator : nullptr);
    }

    int64_t nowUs() override {
        return lineClock_ != nullptr ? lineClock_->timeUs() : ExchangeEnvironment::nowUs();
    }
    void beforeCommand() override { runOnce(hold_); }
    void commandSent() override { runOnce(holdAfterSending_); }
    void exchanged(const serial::ExchangeRecord& record) override {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
    }

    // The exchange thread runs `hold` before its next command.
    void holdNextCommand(std::function<void()> hold) {
        std::lock_guard lock(mutex_);
        hold_ = std::move(hold);
    }
    // The exchange thread runs `hold` once its next command has left,
    // before it looks for the answer.
    void holdAfterNextCommand(std::function<void()> hold) {
        std::lock_guard lock(mutex_);
        holdAfterSending_ = std::move(hold);
    }
    std::vector<serial::ExchangeRecord> records() const {
        std::lock_guard lock(mutex_);
        return records_;
    }

private:
    void runOnce(std::function<void()>& slot) {
        std::function<void()> hold;
        {
            std::lock_guard lock(mutex_);
            hold.swap(slot);
        }
        if (hold)
            hold();
    }

    const InterfaceEmulator* lineClock_;
    mutable std::mutex mutex_;
    std::function<void()> hold_;
    std::function<void()> holdAfterSending_;
    std::vector<serial::ExchangeRecord> records_;
};

} // namespace emulator
