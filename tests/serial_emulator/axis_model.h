// One axis of the robot in time. Its motor drives it at a fixed speed; when
// the motor is switched off it coasts, slowing evenly to a stop within the
// coasting time. Mechanical stops hold it at both ends. Its place is kept in
// millionths of an edge, two edges a tooth of its pulse wheel: the pulse
// switch is open for the first part of a tooth and closed for the rest (the
// contact's duty: half of it, or less), so it changes twice a tooth; the end
// switch is closed at and below its closing point. A switch that has just
// changed chatters for the bounce time, and read then it gives a random state:
// a contact bounces as it closes, and a worn one as it opens too. An axis may
// be blocked (its motor stalled, or against an obstacle): driven, it stands;
// and its pulse switch may break (a broken wire, a wheel slipping on its
// shaft): it stays as it is while the axis moves.
#pragma once

#include <cstdint>
#include <random>

namespace emulator {

inline constexpr int64_t kMicroEdges = 1000000; // one edge of the pulse switch

// Division that rounds towards minus infinity, for places below 0.
inline int64_t floorDiv(int64_t value, int64_t by) {
    return value / by - (value % by < 0 ? 1 : 0);
}

class AxisModel {
public:
    struct Config {
        int64_t edgesPerSecond = 25;
        int64_t start = 0; // in millionths of an edge, as the places below
        int64_t lowStop = -3 * kMicroEdges;
        int64_t highStop = 10000 * kMicroEdges;
        int64_t endSwitchAt = kMicroEdges / 2;
        int64_t bounceUs = 0;
        int64_t coastingUs = 0;
        // The closed part of a tooth, in millionths of the tooth.
        int64_t dutyMillionths = 500000;
        // Whether a switch chatters as it opens, too.
        bool chatterOnOpening = true;
    };

    explicit AxisModel(const Config& config) : config_(config), place_(config.start) {}

    // Moves the axis on to `timeUs` under the drive in force.
    void advanceTo(int64_t timeUs);
    // The drive from the time the axis was advanced to: 0 off, 1 towards the
    // end switch, 2 away from it.
    void drive(int direction);

    // Driven, it stands from the time it was advanced to; and unblocked, it moves again.
    void block(bool blocked) { blocked_ = blocked; }
    // The pulse switch reads as it does now, whatever the axis does; or it works again.
    void breakPulseSwitch(bool broken, std::mt19937& chatter);

    int direction() const { return direction_; }
    int64_t place() const { return place_; }
    // Edges of the pulse switch passed from the end switch's side; the
    // switch is closed after an odd number.
    int64_t edge() const { return edgeAt(place_); }
    // The place `fraction` millionths into the part of the tooth after
    // `edge` edges, for an axis of this duty.
    static int64_t placeOf(int64_t edge, int64_t fraction, int64_t dutyMillionths);
    // The switches as read at `timeUs`, which the axis has been advanced to.
    bool pulseClosed(int64_t timeUs, std::mt19937& chatter) const;
    bool endClosed(int64_t timeUs, std::mt19937& chatter) const;

private:
    // Millionths of an edge travelled from `fromUs` to `toUs` in the current motion.
    int64_t travel(int64_t fromUs, int64_t toUs) const;
    void step(int64_t toUs);
    int64_t edgeAt(int64_t place) const;

    Config config_;
    int64_t place_;
    int64_t timeUs_ = 0;
    int direction_ = 0;
    // The motion after switch-off: which way, and from when.
    int coastDirection_ = 0;
    int64_t coastFromUs_ = 0;
    int64_t pulseChangedUs_ = INT64_MIN / 2;
    int64_t endChangedUs_ = INT64_MIN / 2;
    bool blocked_ = false;
    bool pulseBroken_ = false;
    bool brokenClosed_ = false;
};

} // namespace emulator
