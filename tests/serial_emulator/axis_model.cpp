/*
 * Moves an axis along in short time steps and derives both switch readings from the place it has
 * reached. Each step notes the time when a switch changed state, and a reading taken within the
 * bounce time of that moment is drawn at random. A change of drive takes effect at the time the
 * axis was last advanced to, so callers advance first and then drive, block or read.
 */
#include "tests/serial_emulator/axis_model.h"

#include <algorithm>

namespace emulator {

namespace {

// Time steps short against a bounce, so that a switch's change is known to
// this precision.
constexpr int64_t kStepUs = 100;
constexpr int64_t kTooth = 2 * kMicroEdges;

bool chatterOr(bool settled, int64_t sinceChangeUs, int64_t bounceUs, bool chatterOnOpening,
               std::mt19937& chatter) {
    if (sinceChangeUs >= bounceUs || (!settled && !chatterOnOpening))
        return settled;
    return (chatter() & 1u) != 0;
}

} // namespace

int64_t AxisModel::travel(int64_t fromUs, int64_t toUs) const {
    const int64_t speed = config_.edgesPerSecond; // millionths of an edge per microsecond
    if (blocked_)
        return 0;
    if (direction_ != 0)
        return speed * (toUs - fromUs);
    const int64_t coast = config_.coastingUs;
    if (coastDirection_ == 0 || coast <= 0)
        return 0;
    // Slowing evenly from full speed at the switch-off to 0 after `coast`.
    const int64_t a = std::clamp<int64_t>(fromUs - coastFromUs_, 0, coast);
    const int64_t b = std::clamp<int64_t>(toUs - coastFromUs_, 0, coast);
    // The integral of a speed falling evenly to 0: at 50 edges a second and 80 ms of coasting, the
    // whole coast gives 4000000 - 2000000, two edges.
    return speed * (b - a) - speed * (b * b - a * a) / (2 * coast);
}

void AxisModel::step(int64_t toUs) {
    const int moving = direction_ != 0 ? direction_ : coastDirection_;
    const int64_t distance = travel(timeUs_, toUs);
    const int64_t before = place_;
    place_ = std::clamp(moving == 1 ? place_ - distance : place_ + distance, config_.lowStop,
                        config_.highStop);
    if (edgeAt(before) != edgeAt(place_))
        pulseChangedUs_ = toUs;
    if ((before <= config_.endSwitchAt) != (place_ <= config_.endSwitchAt))
        endChangedUs_ = toUs;
    timeUs_ = toUs;
}

void AxisModel::advanceTo(int64_t timeUs) {
    while (timeUs_ < timeUs) {
        // An axis at rest jumps to the new time in one go; only a driven or coasting one is
        // stepped.
        const bool still = direction_ == 0 &&
                           (coastDirection_ == 0 || timeUs_ >= coastFromUs_ + config_.coastingUs);
        if (still) {
            coastDirection_ = 0;
            timeUs_ = timeUs;
            return;
        }
        step(std::min(timeUs, timeUs_ + kStepUs));
    }
}

void AxisModel::drive(int direction) {
    // Repeating "off" must not restart a coast already under way.
    if (direction == direction_)
        return;
    if (direction == 0) {
        coastDirection_ = direction_;
        coastFromUs_ = timeUs_;
    } else {
        coastDirection_ = 0;
    }
    direction_ = direction;
}

int64_t AxisModel::edgeAt(int64_t place) const {
    // Rounding down keeps places below 0 right: place -1 is in tooth -1, edge -1, whose remainder
    // -1 still reads as closed.
    const int64_t tooth = floorDiv(place, kTooth);
    const int64_t closesAt = kTooth - kTooth * config_.dutyMillionths / 1000000;
    return 2 * tooth + (place - tooth * kTooth >= closesAt ? 1 : 0);
}

int64_t AxisModel::placeOf(int64_t edge, int64_t fraction, int64_t dutyMillionths) {
    const int64_t closed = kTooth * dutyMillionths / 1000000;
    const int64_t toothStart = floorDiv(edge, 2) * kTooth;
    return edge % 2 == 0 ? toothStart + (kTooth - closed) * fraction / 1000000
                         : toothStart + kTooth - closed + closed * fraction / 1000000;
}

void AxisModel::breakPulseSwitch(bool broken, std::mt19937& chatter) {
    // Only the first break latches the reading, which may itself be a chattering one.
    if (broken && !pulseBroken_)
        brokenClosed_ = pulseClosed(timeUs_, chatter);
    pulseBroken_ = broken;
}

bool AxisModel::pulseClosed(int64_t timeUs, std::mt19937& chatter) const {
    if (pulseBroken_)
        return brokenClosed_;
    return chatterOr(edge() % 2 != 0, timeUs - pulseChangedUs_, config_.bounceUs,
                     config_.chatterOnOpening, chatter);
}

bool AxisModel::endClosed(int64_t timeUs, std::mt19937& chatter) const {
    return chatterOr(place_ <= config_.endSwitchAt, timeUs - endChangedUs_, config_.bounceUs,
                     config_.chatterOnOpening, chatter);
}

} // namespace emulator
