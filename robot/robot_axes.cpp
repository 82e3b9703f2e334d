#include "robot/robot_axes.h"

#include "platform/nested_loop_watch.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int32_t kSpeed = 7;
constexpr int32_t kHomeCount = 999;
constexpr uint32_t kWaitSliceMs = 80;
// Every move waits on the motors of all axes, and a stop switches them all off.
constexpr std::array<int32_t, AxisCount> kMoveMotors = AllAxes;
// The axis limits a new robot starts with: column, arm forward/back, arm
// up/down, gripper; the settings file may set others.
constexpr AxisValues kDefaultLimits{180, 100, 80, 24};

int32_t counterInput(int n) {
    return 2 * n;
}

// Booked and running positions come from the library's counters, which may
// report anything; the sum must not overflow.
int32_t saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

class TKelvRobot::UnderWay {
public:
    UnderWay(TKelvRobot& robot, HeldUpMove& move)
        : robot_(robot), watch_(robot.platform(), [&robot, &move] { robot.pollHeldUp(move); }) {
        robot_.underWay_ = &move;
    }
    ~UnderWay() { robot_.underWay_ = nullptr; }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

private:
    TKelvRobot& robot_;
    NestedLoopWatch watch_;
};

TKelvRobot::TKelvRobot(kelvio40::HardwareLibrary& library, PlatformServices& platform)
    : TKelvra(library, platform) {
    for (const int axis : AllAxes)
        AxisLimit(axis) = kDefaultLimits[axisIndex(axis)];
}

AxisValues TKelvRobot::positions() const {
    AxisValues values{};
    for (const int axis : AllAxes)
        values[axisIndex(axis)] = AxisPos(axis);
    return values;
}

AxisValues TKelvRobot::limits() const {
    AxisValues values{};
    for (const int axis : AllAxes)
        values[axisIndex(axis)] = AxisLimit(axis);
    return values;
}

int32_t TKelvRobot::effectiveTarget(int n, int32_t target) const {
    if (target == NoMove)
        return target;
    const int64_t pos = AxisPos(n);
    const int64_t maxCount = std::numeric_limits<int32_t>::max();
    // A target further than one pulse count from here (a malformed script
    // line, say) would overflow the count; bookkeeping stays exact this way.
    return saturated(
        std::clamp<int64_t>(std::min(target, AxisLimit(n)), pos - maxCount, pos + maxCount));
}

bool TKelvRobot::MoveHome() {
    beginMove();
    HeldUpMove move;
    const UnderWay underWay(*this, move);
    for (const int axis : AllAxes) {
        axes_[index(axis)].pos = 0;
        SetMotor(axis, kelvio40::TowardsHome, kSpeed, kHomeCount);
    }
    // An Escape press seen by only one of the wait's two looks stops the
    // motors and still ends the wait as done: done is not enough.
    return waitOnMove(move, 0) == WaitDone && !motorsStoppedInMove();
}

void TKelvRobot::StartAxis(int n, int32_t target) {
    if (target == NoMove)
        return;
    target = effectiveTarget(n, target);
    const int32_t pos = AxisPos(n);
    if (target > pos)
        SetMotor(n, kelvio40::AwayFromHome, kSpeed, target - pos);
    else if (pos - target > 0)
        SetMotor(n, kelvio40::TowardsHome, kSpeed, pos - target);
}

int32_t TKelvRobot::RunningPos(int n, int32_t target) {
    if (target == NoMove)
        return AxisPos(n);
    const int64_t counter = GetCounter(counterInput(n));
    if (target > AxisPos(n))
        return saturated(int64_t{target} - counter);
    if (target < AxisPos(n))
        return saturated(int64_t{target} + counter);
    // No run was started for this axis: the counter still holds what an
    // earlier run (a halted jog, say) left outstanding, which is not a move.
    return AxisPos(n);
}

void TKelvRobot::MoveTo(int32_t t1, int32_t t2, int32_t t3, int32_t t4) {
    MoveTo(AxisValues{t1, t2, t3, t4});
}

void TKelvRobot::MoveTo(const AxisValues& wanted) {
    AxisValues targets{};
    for (const int axis : AllAxes)
        targets[axisIndex(axis)] = effectiveTarget(axis, wanted[axisIndex(axis)]);
    beginMove();
    lastReportTick_ = platform().tickCount();
    HeldUpMove move;
    move.targets = targets;
    move.reports = true;
    const UnderWay underWay(*this, move);
    for (const int axis : AllAxes)
        StartAxis(axis, targets[axisIndex(axis)]);

    while (waitOnMove(move, kWaitSliceMs) == WaitTimeout)
        if (OnPosition)
            reportRunningPositions(targets);

    // Booking is the running position at the end; axes without a target
    // keep theirs and their counters are not read.
    for (const int axis : AllAxes)
        axes_[index(axis)].pos = RunningPos(axis, targets[axisIndex(axis)]);

    if (OnPosition)
        OnPosition(*this, AxisPos(ColumnAxis), AxisPos(ArmHorizontalAxis), AxisPos(ArmVerticalAxis),
                   AxisPos(GripperAxis));
}

void TKelvRobot::reportRunningPositions(const AxisValues& targets) {
    lastReportTick_ = platform().tickCount();
    const auto running = [&](int axis) { return RunningPos(axis, targets[axisIndex(axis)]); };
    // Counters are read in the order of axes 2, 3, 4, 1.
    const int32_t p2 = running(ArmHorizontalAxis);
    const int32_t p3 = running(ArmVerticalAxis);
    const int32_t p4 = running(GripperAxis);
    const int32_t p1 = running(ColumnAxis);
    OnPosition(*this, p1, p2, p3, p4);
}

WaitResult TKelvRobot::waitOnMove(HeldUpMove& move, uint32_t time) {
    const WaitResult result =
        WaitForMotors(time, kMoveMotors[0], kMoveMotors[1], kMoveMotors[2], kMoveMotors[3]);
    if (move.fault)
        std::rethrow_exception(std::exchange(move.fault, nullptr));
    return result;
}

void TKelvRobot::StopNow() {
    HaltRequest = true;
    if (underWay_)
        pollHeldUp(*underWay_);
}

void TKelvRobot::pollHeldUp(HeldUpMove& move) noexcept {
    // After a failure nothing more is asked of the interface until the wait
    // has raised it.
    if (move.fault)
        return;
    try {
        if (stopRequested()) {
            if (!move.switchedOff)
                switchOffForStop(kMoveMotors);
            move.switchedOff = true;
            return;
        }
        // The labels follow at the pace the wait itself reports.
        if (move.reports && OnPosition && platform().tickCount() - lastReportTick_ >= kWaitSliceMs)
            reportRunningPositions(move.targets);
    } catch (...) {
        move.fault = std::current_exception();
    }
}
