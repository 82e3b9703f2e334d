// The emulator's controls: the faults a test injects, plugging, and the truth
// it reads back.
#include "tests/serial_emulator/interface_emulator.h"

#include <unistd.h>

namespace emulator {

std::string InterfaceEmulator::device() const {
    std::lock_guard lock(mutex_);
    return terminal_.device();
}

bool InterfaceEmulator::lineSettings(termios& settings) const {
    std::lock_guard lock(mutex_);
    return terminal_.lineSettings(settings);
}

// Strays queue up, and the next answer scheduled sends them all and empties the queue.
void InterfaceEmulator::injectStray(Stray where, uint8_t value, bool flipAnswer, bool damaged) {
    std::lock_guard lock(mutex_);
    strays_.push_back({where, value, flipAnswer, damaged});
}

// Holds for one answer, but later answers never overtake it, so they may be late too.
void InterfaceEmulator::delayNextAnswer(std::chrono::milliseconds by) {
    std::lock_guard lock(mutex_);
    answerDelayUs_ = std::chrono::microseconds(by).count();
}

// The count goes down with each answer scheduled, a lost one included; with `bits` 0 nothing is
// flipped on purpose.
void InterfaceEmulator::flipNextAnswer(uint8_t bits, int answers) {
    std::lock_guard lock(mutex_);
    flipNext_ = bits;
    flipsLeft_ = answers;
}

void InterfaceEmulator::damageNextAnswer() {
    std::lock_guard lock(mutex_);
    damageNext_ = true;
}

void InterfaceEmulator::loseNextAnswer() {
    std::lock_guard lock(mutex_);
    loseNext_ = true;
}

InterfaceEmulator::Noise InterfaceEmulator::noise() const {
    std::lock_guard lock(mutex_);
    return noise_;
}

// Commands are then read and dropped, and answers falling due are discarded. The axes keep their
// drive until the watchdog trips.
void InterfaceEmulator::pullCable() {
    std::lock_guard lock(mutex_);
    cablePulled_ = true;
}

void InterfaceEmulator::plugCable() {
    std::lock_guard lock(mutex_);
    cablePulled_ = false;
}

// Stalls add up until the next command, which moves the line clock on by their sum; on the real
// clock they have no effect.
void InterfaceEmulator::stallHost(std::chrono::milliseconds by) {
    std::lock_guard lock(mutex_);
    stallUs_ += std::chrono::microseconds(by).count();
}

void InterfaceEmulator::blockAxis(int axis, bool blocked) {
    std::lock_guard lock(mutex_);
    // The motion up to now has to be booked under the old state first. On the line clock the axes
    // already stand at the line's time.
    if (config_.clock == Clock::Real)
        advanceAll(realUs());
    axes_[static_cast<size_t>(axis - 1)].block(blocked);
}

void InterfaceEmulator::breakPulseSwitch(int axis, bool broken) {
    std::lock_guard lock(mutex_);
    if (config_.clock == Clock::Real)
        advanceAll(realUs());
    axes_[static_cast<size_t>(axis - 1)].breakPulseSwitch(broken, chatter_);
}

// Plugging happens on the serve thread, which alone polls and reads the
// master: a descriptor closed under it could come back as another file.
void InterfaceEmulator::request(Request what) {
    // Must not be called from an observer: that runs on the serve thread, which would then wait
    // for itself.
    std::unique_lock lock(mutex_);
    request_ = what;
    [[maybe_unused]] const ssize_t woken = ::write(wake_[1], "x", 1);
    changed_.wait(lock, [&] { return request_ == Request::None || stop_; });
}

void InterfaceEmulator::unplug() {
    request(Request::Unplug);
}

void InterfaceEmulator::plugIn() {
    request(Request::PlugIn);
}

void InterfaceEmulator::handleRequest() {
    {
        std::lock_guard lock(mutex_);
        if (request_ == Request::None)
            return;
        if (request_ == Request::Unplug) {
            terminal_.unplug();
            // Half a command, commands not yet handled and answers not yet sent go with the
            // adapter, so none of them turns up after plugging in again.
            pending_ = 0;
            arrivals_.clear();
            deliveries_.clear();
            markingSuspended_ = false;
        } else {
            terminal_.plugIn();
        }
        // Cleared only once the work is done, as the waiting caller takes it for completion.
        request_ = Request::None;
    }
    changed_.notify_all();
}

int64_t InterfaceEmulator::timeUs() const {
    std::lock_guard lock(mutex_);
    // The line clock stands still between commands, apart from a watchdog trip.
    return config_.clock == Clock::Line ? lineUs_ : realUs();
}

uint64_t InterfaceEmulator::exchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

bool InterfaceEmulator::waitForExchanges(uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // `count` is the total since the emulator started, not a number of further exchanges.
    return changed_.wait_for(lock, timeout, [&] { return exchanges_ >= count; });
}

int32_t InterfaceEmulator::truePosition(int axis) const {
    std::lock_guard lock(mutex_);
    if (config_.clock == Clock::Real)
        advanceAll(realUs());
    const int64_t edge = axes_[static_cast<size_t>(axis - 1)].edge();
    // Behind a closing wheel the axis is at the pulse whose closing it passed last.
    const int64_t pulses = config_.closingWheel ? floorDiv(edge + 1, 2) : edge;
    return static_cast<int32_t>(pulses - home_[static_cast<size_t>(axis - 1)]);
}

void InterfaceEmulator::markHome() {
    for (int n = 1; n <= 4; ++n) {
        // Read before locking, since it takes the same mutex. The position is relative to the
        // present home, hence the sum: home 10 and position 5 make home 15.
        const int32_t position = truePosition(n);
        std::lock_guard lock(mutex_);
        home_[static_cast<size_t>(n - 1)] += position;
    }
}

int InterfaceEmulator::motorDirection(int motor) const {
    std::lock_guard lock(mutex_);
    return axes_[static_cast<size_t>(motor - 1)].direction();
}

uint8_t InterfaceEmulator::lastMotorByte() const {
    std::lock_guard lock(mutex_);
    return lastMotorByte_;
}

int InterfaceEmulator::watchdogTrips() const {
    std::lock_guard lock(mutex_);
    return watchdogTrips_;
}

bool InterfaceEmulator::waitForWatchdogTrips(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return watchdogTrips_ >= count; });
}

std::chrono::microseconds InterfaceEmulator::longestSilence() const {
    // Measured in real time between commands, on the line clock too.
    std::lock_guard lock(mutex_);
    return longestSilence_;
}

void InterfaceEmulator::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    // The serve thread calls a copy of the observer outside the lock, so a call to the old one may
    // still be running after this returns; what it uses must live that long.
    observer_ = std::move(observer);
}

} // namespace emulator
