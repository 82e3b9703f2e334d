// Driving: the home run, jogging, the gripper, the script run and the step
// commands. Every motion runs synchronously inside its command; the robot's
// waits pump the events that stop it (HALT, the jog release).
#include "app/teach_in/teach_in_session.h"
#include "app/teach_in/teach_in_view.h"
#include "robot/connection_exception.h"
#include "robot/library_failure.h"
#include "state/detailed_error.h"

#include <algorithm>
#include <array>

namespace {

// An auxiliary motor is switched, not positioned: each switch is followed by
// this pause, in which it runs (or runs down).
constexpr uint32_t kAuxiliaryMotorPauseMs = 500;

// Drives one axis to `target`, the others standing.
void moveAxis(TKelvRobot& robot, int axis, int32_t target) {
    AxisValues targets{};
    targets.fill(NoMove);
    targets[axisIndex(axis)] = target;
    robot.MoveTo(targets);
}

// Marks the selected line as the one being driven for as long as it lives,
// also when its motion ends by an exception.
class DrivenLine {
public:
    explicit DrivenLine(ScriptModel& script) : script_(script) {
        script_.setLineUnderWay(script_.selectedRow());
    }
    ~DrivenLine() { script_.setLineUnderWay(-1); }
    DrivenLine(const DrivenLine&) = delete;
    DrivenLine& operator=(const DrivenLine&) = delete;

private:
    ScriptModel& script_;
};

} // namespace

bool TeachInSession::motionAllowed() const {
    // A command reached from inside another motion's event pump (a key
    // press during a jog, a click queued behind HALT) would start a second
    // move over the one under way and spoil its booking.
    return robot_ != nullptr && motions_.idle();
}

void TeachInSession::runMotion(const std::function<void()>& motion) {
    if (!motionAllowed())
        return;
    const MotionCounter::Scope counted(motions_);
    try {
        motion();
        checkUncountedMotion();
    } catch (const KelvraException& error) {
        faultInMotion(error);
    }
}

void TeachInSession::faultInMotion(const KelvraException& error) {
    // The move ended before its booking, or its booking is incomplete:
    // axes may have moved uncounted.
    doubtPositions();
    showBookedPositionsAfterFault();
    throw DetailedError(error.message(), libraryFailureText(library_));
}

void TeachInSession::homeRun() {
    // HOME by key while a jog is held would start a home run over it.
    runMotion([this] {
        SetMode(OperatingMode::Run);
        DriveHome();
        SetMode(OperatingMode::TeachIn);
    });
}

void TeachInSession::DriveHome() {
    const MotionCounter::Scope motion(motions_);
    // What moved uncounted before counts no more once the axes are home.
    robot_->UncountedMotion();
    const uint64_t doubtsBefore = doubts_;
    robot_->HaltRequest = false;
    const bool completed = robot_->MoveHome();
    robot_->ClearMotors();
    state_.LineValues = {};
    // The home run itself reports nothing: the labels would keep the
    // numbers of the last move while every axis is booked at 0.
    showBookedPositions();
    // Stopped short, every axis is booked at 0 wherever it stands. A fault
    // the watchdog saw meanwhile spoils the run even when it ended.
    if (!completed)
        doubtPositions();
    else if (doubts_ == doubtsBefore)
        setPositionsSure(true);
}

void TeachInSession::jog(int axis, AxisDirection direction) {
    runMotion([this, axis, direction] {
        robot_->HaltRequest = false;
        if (!isJoggedAxis(axis))
            return;
        moveAxis(*robot_, axis,
                 direction == AxisDirection::TowardsLimit ? robot_->AxisLimit(axis) : 0);
    });
}

void TeachInSession::jogPulses(int axis, AxisDirection direction, int32_t pulses) {
    if (!isJoggedAxis(axis) || mode() != OperatingMode::TeachIn)
        return;
    runMotion([this, axis, direction, pulses] {
        robot_->HaltRequest = false;
        const int64_t from = robot_->AxisPos(axis);
        // Towards the end, never past it, and never back from beyond it.
        const int64_t target =
            direction == AxisDirection::TowardsLimit
                ? std::min(from + pulses, std::max<int64_t>(from, robot_->AxisLimit(axis)))
                : std::max(from - pulses, std::min<int64_t>(from, 0));
        if (target != from)
            moveAxis(*robot_, axis, static_cast<int32_t>(target));
    });
}

void TeachInSession::stopBeforeModal() {
    if (motions_.idle() || !robot_)
        return;
    // As HALT: the run does not begin again after the line under way.
    view_.uncheckRepeat();
    robot_->StopNow();
}

void TeachInSession::jogRelease() {
    if (robot_)
        robot_->HaltRequest = true;
}

void TeachInSession::gripper(GripperCommand command) {
    runMotion([this, command] {
        SetMode(OperatingMode::Run);
        robot_->HaltRequest = false;
        SetGripper(static_cast<int32_t>(command));
        SetMode(OperatingMode::TeachIn);
    });
}

void TeachInSession::SetGripper(int32_t value) {
    const MotionCounter::Scope motion(motions_);
    // Recorded with the next line whatever the motion does.
    state_.LineValues[axisIndex(GripperAxis)] = value;
    if (!hasGripper(state_)) {
        // An auxiliary motor keeps running after it is switched on.
        robot_->SetMotor(GripperAxis, value);
        robot_->Pause(kAuxiliaryMotorPauseMs);
        return;
    }
    robot_->MoveTo(NoMove, NoMove, NoMove,
                   value == GripperClose ? 0 : robot_->AxisLimit(GripperAxis));
}

void TeachInSession::driveToLineValues() {
    // The jogged axes together; the gripper follows once they have stopped.
    AxisValues targets = state_.LineValues;
    targets[axisIndex(GripperAxis)] = NoMove;
    robot_->MoveTo(targets);
    SetGripper(state_.LineValues[axisIndex(GripperAxis)]);
}

void TeachInSession::runScript() {
    runMotion([this] {
        SetMode(OperatingMode::Run);
        do {
            script_.select(-1);
            robot_->HaltRequest = false;
            do {
                // The user may have selected another line meanwhile: the run
                // goes on after it.
                script_.select(script_.selectedRow() + 1);
                const DrivenLine driven(script_);
                ParseSelectedLine();
                driveToLineValues();
                // A line whose moves are all done already pumps nothing; HALT
                // must still get through, also with "Wiederholen" checked.
                platform_.processEvents();
            } while (script_.selectedRow() != script_.count() - 1 && !robot_->HaltRequest);
        } while (view_.repeatChecked());
        SetMode(OperatingMode::TeachIn);
    });
}

void TeachInSession::step(LineStep line) {
    if (!motionAllowed())
        return;
    const int row = script_.selectedRow();
    // At either end of the script the selection stays and that line is driven again.
    if (line == LineStep::Back && row > 0)
        script_.select(row - 1);
    else if (line == LineStep::Forward && row + 1 < script_.count())
        script_.select(row + 1);
    const DrivenLine driven(script_);
    driveTo([this] { ParseSelectedLine(); });
}

void TeachInSession::driveTo(const std::function<void()>& takeTargets) {
    runMotion([this, &takeTargets] {
        SetMode(OperatingMode::Run);
        takeTargets();
        robot_->HaltRequest = false;
        driveToLineValues();
        SetMode(OperatingMode::TeachIn);
    });
}
