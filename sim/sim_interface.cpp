/*
 * The model has no thread: simulated time passes only when a call arrives. A call under a handle
 * first goes through answers(), which moves the axes from lastUs_ to the clock's now and then
 * decides whether the interface can be reached, so commands and queries act on the present state.
 * Driving turns elapsed time into whole pulses, obeys the stops and ends counted runs, and the
 * environment is told the result. A failed open or an unreachable interface leaves its text for
 * rbGetLastErrorText, which needs no handle.
 */
#include "sim/sim_interface.h"

#include "contract/interface_types.h"
#include "contract/motor_word.h"
#include "platform/error_line.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace sim {

namespace {

using kelvio40::validMotor;

constexpr int32_t kRoboDeviceType = kelvio40::RoboIfUsbType;
constexpr int32_t kSerialDeviceType = kelvio40::IntelligentIfType;
constexpr int32_t kRoboSerialNr = 41006735;
constexpr int32_t kSerialSerialNr = 10384;
constexpr int32_t kRoboFirmware = 0x014B0003;   // 1.75.0.3
constexpr int32_t kSerialFirmware = 0x01020000; // 1.2.0.0
constexpr uint64_t kMicrosPerPulseUnit = 1000000;
constexpr std::string_view kLibraryName = "libkelvio40 (simulated interface)";

} // namespace

SimInterface::SimInterface(const SimConfig& config, Clock& clock, Environment& environment)
    : config_(config), clock_(clock), environment_(environment), lastUs_(clock.nowUs()) {
    config_.farStop = std::max(config_.farStop, 1);
    // rbGetInputs divides by the cycle, so it may not be zero.
    config_.cycleUs = std::max(config_.cycleUs, 1u);
    for (size_t i = 0; i < axes_.size(); ++i) {
        axes_[i].position = std::clamp(config_.startPositions[i], 0, config_.farStop);
        config_.pulsesPerSecond[i] = std::max(config_.pulsesPerSecond[i], 0);
    }
    advanceTo(lastUs_); // tells the environment where the axes start
}

void SimInterface::drive(int index, uint64_t us) {
    Axis& axis = axes_[index];
    if (axis.direction == kelvio40::MotorOff || us == 0)
        return;
    // progress counts millionths of a pulse. At 25 pulses a second, 100000 microseconds add
    // 2500000: two pulses, with 500000 carried to the next call so that frequent short steps lose
    // nothing.
    axis.progress += us * static_cast<uint64_t>(config_.pulsesPerSecond[index]);
    const uint64_t pulses = axis.progress / kMicrosPerPulseUnit;
    axis.progress %= kMicrosPerPulseUnit;

    // Pulses end at the end switch, at the far stop and with the count.
    int64_t room =
        axis.direction == kelvio40::TowardsHome ? axis.position : config_.farStop - axis.position;
    if (axis.counted)
        room = std::min<int64_t>(room, axis.counter);
    // A hand can push an axis beyond a stop, which makes the room negative, and the unsigned
    // minimum below would read that as a huge distance.
    room = std::max<int64_t>(room, 0);
    const auto moved = static_cast<int32_t>(std::min<uint64_t>(pulses, room));
    axis.position += axis.direction == kelvio40::TowardsHome ? -moved : moved;
    if (axis.counted)
        axis.counter -= moved;
    if (static_cast<uint64_t>(moved) < pulses)
        axis.progress = 0; // held at a stop: no part-way pulse builds up
    endRunIfDone(index);
}

// A run towards home also ends at the end switch, leaving the unfinished count in the counter. A
// run away from home that is held at the far stop stays under way.
void SimInterface::endRunIfDone(int index) {
    Axis& axis = axes_[index];
    if (!axis.counted)
        return;
    if (axis.counter <= 0 || (axis.direction == kelvio40::TowardsHome && axis.position <= 0)) {
        axis.counted = false;
        axis.direction = kelvio40::MotorOff;
        axis.progress = 0;
    }
}

void SimInterface::switchMotor(int index, int32_t direction) {
    Axis& axis = axes_[index];
    axis.counted = false; // a counted run ends here and keeps its counter
    // Repeating the direction keeps the part-way pulse, so a program that sends the same command
    // often does not slow the axis.
    if (axis.direction != direction)
        axis.progress = 0;
    axis.direction = direction;
    tellAxes();
}

std::optional<uint64_t> SimInterface::lostPcSinceUs() const {
    std::optional<uint64_t> since = environment_.cablePulledSinceUs();
    if (open_ && config_.failAfterMs >= 0) {
        // Opened at 2000000 with failAfterMs at 500, the loss falls at 2500000; an earlier pull of
        // the cable takes precedence.
        const uint64_t failUs = openedUs_ + static_cast<uint64_t>(config_.failAfterMs) * 1000;
        if (!since || failUs < *since)
            since = failUs;
    }
    return since;
}

void SimInterface::advanceTo(uint64_t nowUs) {
    // A clock reading behind lastUs_ would wrap the unsigned differences below.
    nowUs = std::max(nowUs, lastUs_);
    // The interface's own watchdog switches the outputs off at the moment it
    // loses the PC.
    if (const auto lostUs = lostPcSinceUs(); lostUs && lastUs_ <= *lostUs && *lostUs <= nowUs) {
        // The axes drive only up to the loss: from 1000, with a loss at 4000 and now at 10000,
        // they move for 3000 microseconds and stand for the other 6000.
        for (int i = 0; i < AxisCount; ++i)
            drive(i, *lostUs - lastUs_);
        lastUs_ = *lostUs;
        for (int i = 0; i < AxisCount; ++i)
            switchMotor(i, kelvio40::MotorOff);
    }
    for (int i = 0; i < AxisCount; ++i)
        drive(i, nowUs - lastUs_);
    lastUs_ = nowUs;
    // Added after the driving and without a limit, so a position may leave the range from 0 to
    // farStop.
    for (int i = 0; i < AxisCount; ++i)
        axes_[i].position += environment_.takeMovedByHand(i);
    tellAxes();
}

void SimInterface::tellAxes() {
    std::array<AxisReading, AxisCount> readings;
    for (int i = 0; i < AxisCount; ++i)
        readings[i] = {axes_[i].position, axes_[i].direction};
    environment_.axesNow(readings);
}

bool SimInterface::answers(int32_t h) {
    const uint64_t now = clock_.nowUs();
    advanceTo(now);
    if (!open_ || h != handle_) {
        failCall("the interface is not open under handle " + std::to_string(h));
        return false;
    }
    const auto lostUs = lostPcSinceUs();
    const bool cableGone = lostUs && *lostUs <= now;
    if (cableGone) {
        // Each loss of the PC is said once, at the first call it fails.
        if (lostUs != lossSaid_) {
            lossSaid_ = lostUs;
            failureSaid_.clear();
        }
        failCall("the interface does not answer: its cable is pulled");
    }
    return !cableGone;
}

// A failure repeated in a row with the same words prints one line, however often a program asks;
// the text for the caller is set each time.
void SimInterface::failCall(std::string reason) {
    if (reason != failureSaid_) {
        platform::errorLine(kLibraryName, reason);
        failureSaid_ = reason;
    }
    lastFailure_ = std::move(reason);
}

int32_t SimInterface::refuseOpen(const std::string& reason) {
    lastFailure_ = reason;
    platform::errorLine(kLibraryName, reason);
    return KELVIO40_FAILURE;
}

int32_t SimInterface::open(int32_t deviceType) {
    advanceTo(clock_.nowUs());
    if (open_)
        return refuseOpen("the interface is open already");
    open_ = true;
    // A new handle for each opening makes calls with an earlier one fail in answers().
    handle_ = nextHandle_++;
    deviceType_ = deviceType;
    openedUs_ = lastUs_;
    return handle_;
}

int32_t SimInterface::rbOpenInterfaceUSB(int32_t type, int32_t device) {
    if (type != 0 || device != 0)
        return refuseOpen(
            "on USB only \"ROBO first USB\" (type 0, device 0) is simulated, not type " +
            std::to_string(type) + ", device " + std::to_string(device));
    return open(kRoboDeviceType);
}

int32_t SimInterface::rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t /*third*/) {
    if (type != kSerialDeviceType)
        return refuseOpen(
            "on a COM port only the Intelligent IF (type 10) is simulated, not type " +
            std::to_string(type));
    if (port < 1 || port > 4)
        return refuseOpen("there is no port COM" + std::to_string(port) + "; COM1 to COM4 are");
    return open(kSerialDeviceType);
}

int32_t SimInterface::rbCloseInterface(int32_t h) {
    if (!answers(h))
        return KELVIO40_FAILURE;
    // Time goes on for a closed interface too, so a motor left on would be driven further at the
    // next opening.
    for (int i = 0; i < AxisCount; ++i)
        switchMotor(i, 0);
    open_ = false;
    return 0;
}

int32_t SimInterface::rbGetInputs(int32_t h) {
    if (!answers(h))
        return KELVIO40_FAILURE;
    // The answer comes with the next data exchange with the interface.
    const uint64_t cycle = config_.cycleUs;
    // Sleeps to the next multiple of the cycle: with 10000, a call at 23400 waits until 30000, and
    // one at exactly 30000 until 40000. The axes are then moved again, as time passed in the
    // sleep.
    clock_.sleepUntilUs((clock_.nowUs() / cycle + 1) * cycle);
    advanceTo(clock_.nowUs());
    return inputWord();
}

int32_t SimInterface::rbSetMotor(int32_t h, int32_t motor, int32_t direction) {
    if (!answers(h) || !validMotor(motor) || !kelvio40::validDirection(direction))
        return KELVIO40_FAILURE;
    switchMotor(motor - 1, direction);
    return 0;
}

int32_t SimInterface::rbSetMotors(int32_t h, int32_t value) {
    if (!answers(h))
        return KELVIO40_FAILURE;
    for (int i = 0; i < AxisCount; ++i)
        switchMotor(i, kelvio40::directionInWord(value, i));
    return 0;
}

int32_t SimInterface::rbGetMotors(int32_t h) {
    if (!answers(h))
        return KELVIO40_FAILURE;
    return kelvio40::motorWord([this](int index) { return axes_[index].direction; });
}

int32_t SimInterface::rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t /*speed*/,
                                 int32_t count) {
    if (!answers(h) || !validMotor(motor) ||
        (direction != kelvio40::TowardsHome && direction != kelvio40::AwayFromHome))
        return KELVIO40_FAILURE;
    Axis& axis = axes_[motor - 1];
    axis.direction = direction;
    axis.counted = true;
    // A count of zero or less, or a start towards home at the end switch, makes a run that
    // endRunIfDone ends at once, before any pulse.
    axis.counter = std::max(count, 0);
    axis.progress = 0;
    endRunIfDone(motor - 1);
    tellAxes();
    return 0;
}

int32_t SimInterface::rbGetModeStatus(int32_t h, int32_t motor) {
    if (!answers(h) || !validMotor(motor))
        return KELVIO40_FAILURE;
    return axes_[motor - 1].counted ? 1 : 0;
}

int32_t SimInterface::rbGetCounter(int32_t h, int32_t input) {
    // Only even inputs have a counter: input 6 is motor 3, index 2. The value is what is left of
    // the run's count, not the pulses made.
    if (!answers(h) || input % 2 != 0 || !validMotor(input / 2))
        return KELVIO40_FAILURE;
    return axes_[input / 2 - 1].counter;
}

int32_t SimInterface::rbGetActDeviceType(int32_t h) {
    return answers(h) ? deviceType_ : KELVIO40_FAILURE;
}

int32_t SimInterface::rbGetActDeviceSerialNr(int32_t h) {
    if (!answers(h))
        return KELVIO40_FAILURE;
    return deviceType_ == kRoboDeviceType ? kRoboSerialNr : kSerialSerialNr;
}

int32_t SimInterface::rbGetActDeviceFirmwareNr(int32_t h) {
    if (!answers(h))
        return KELVIO40_FAILURE;
    return deviceType_ == kRoboDeviceType ? kRoboFirmware : kSerialFirmware;
}

int32_t SimInterface::inputWord() const {
    // Two bits for an axis: index 1 at position 0 sets bit 2, at position 5 bit 3. The pulse bit
    // follows the parity of the position, so it changes with each single pulse.
    uint32_t word = 0;
    for (int i = 0; i < AxisCount; ++i) {
        if (axes_[i].position <= 0)
            word |= 1u << (2 * i); // end switch, input 2n-1
        if (axes_[i].position % 2 != 0)
            word |= 1u << (2 * i + 1); // pulse switch, input 2n
    }
    return static_cast<int32_t>(word);
}

int32_t SimInterface::rbGetLastErrorText(char* buffer, int32_t size) {
    return kelvio40::copyFailureText(lastFailure_, buffer, size);
}

} // namespace sim
