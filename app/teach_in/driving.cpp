#include "app/teach_in/driving.h"

#include "app/teach_in/list_index_error.h"
#include "app/teach_in/position_reports.h"
#include "app/teach_in/robot_view_feed.h"
#include "app/teach_in/script_model.h"
#include "app/teach_in/session_mode.h"
#include "app/teach_in/teach_in_view.h"
#include "robot/connection_exception.h"
#include "robot/library_failure.h"
#include "state/app_state.h"
#include "state/detailed_error.h"
#include "state/script_line.h"

#include <QStringList>
#include <algorithm>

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

QString numberText(int32_t value) {
    return QString::number(value);
}

} // namespace

Driving::Driving(SessionMode& mode, PositionReports& reports, AppState& state, ScriptModel& script,
                 TeachInView& view, RobotViewFeed& robotView, kelvio40::HardwareLibrary& library,
                 PlatformServices& platform)
    : mode_(mode), reports_(reports), state_(state), script_(script), view_(view),
      robotView_(robotView), library_(library), platform_(platform),
      robot_(std::make_unique<TKelvRobot>(library, platform)) {}

void Driving::end() {
    robot_.reset();
    mode_.end();
}

// Every motion command but the step comes through here; while a robot is
// left, the session has not ended.
void Driving::runMotion(const std::function<void()>& motion) {
    if (!mode_.motionAllowed())
        return;
    const MotionCounter::Scope counted(mode_.motions());
    try {
        motion();
        reports_.checkUncountedMotion(*robot_);
    } catch (const KelvraException& error) {
        faultInMotion(error);
    }
}

void Driving::faultInMotion(const KelvraException& error) {
    // The move ended before its booking, or its booking is incomplete:
    // axes may have moved uncounted.
    reports_.doubtPositions();
    reports_.showBookedPositionsAfterFault(*robot_);
    throw DetailedError(error.message(), libraryFailureText(library_));
}

void Driving::homeRun() {
    // HOME by key while a jog is held would start a home run over it.
    runMotion([this] {
        mode_.SetMode(OperatingMode::Run);
        DriveHome();
        mode_.SetMode(OperatingMode::TeachIn);
    });
}

void Driving::DriveHome() {
    const MotionCounter::Scope motion(mode_.motions());
    // What moved uncounted before counts no more once the axes are home.
    robot_->UncountedMotion();
    const uint64_t doubtsBefore = reports_.doubts();
    robot_->HaltRequest = false;
    const bool completed = robot_->MoveHome();
    robot_->ClearMotors();
    state_.LineValues = {};
    // The home run itself reports nothing: the labels would keep the
    // numbers of the last move while every axis is booked at 0.
    reports_.showBookedPositions(*robot_);
    // Stopped short, every axis is booked at 0 wherever it stands. A fault
    // the watchdog saw meanwhile spoils the run even when it ended.
    if (!completed)
        reports_.doubtPositions();
    else if (reports_.doubts() == doubtsBefore)
        reports_.setPositionsSure(true);
}

void Driving::jog(int axis, AxisDirection direction) {
    runMotion([this, axis, direction] {
        robot_->HaltRequest = false;
        if (!isJoggedAxis(axis))
            return;
        moveAxis(*robot_, axis,
                 direction == AxisDirection::TowardsLimit ? robot_->AxisLimit(axis) : 0);
    });
}

void Driving::jogPulses(int axis, AxisDirection direction, int32_t pulses) {
    if (!isJoggedAxis(axis) || mode_.mode() != OperatingMode::TeachIn)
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

void Driving::stopBeforeModal() {
    if (!mode_.motionUnderWay() || !robot_)
        return;
    // As HALT: the run does not begin again after the line under way.
    view_.uncheckRepeat();
    robot_->StopNow();
}

void Driving::requestHalt() {
    if (robot_)
        robot_->HaltRequest = true;
}

void Driving::gripper(GripperCommand command) {
    runMotion([this, command] {
        mode_.SetMode(OperatingMode::Run);
        robot_->HaltRequest = false;
        SetGripper(static_cast<int32_t>(command));
        mode_.SetMode(OperatingMode::TeachIn);
    });
}

void Driving::SetGripper(int32_t value) {
    const MotionCounter::Scope motion(mode_.motions());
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

void Driving::driveToLineValues() {
    // The jogged axes together; the gripper follows once they have stopped.
    AxisValues targets = state_.LineValues;
    targets[axisIndex(GripperAxis)] = NoMove;
    robot_->MoveTo(targets);
    SetGripper(state_.LineValues[axisIndex(GripperAxis)]);
}

void Driving::runScript() {
    runMotion([this] {
        mode_.SetMode(OperatingMode::Run);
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
        mode_.SetMode(OperatingMode::TeachIn);
    });
}

void Driving::step(LineStep line) {
    if (!mode_.motionAllowed())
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

void Driving::driveToValues(const AxisValues& values) {
    // Nothing moved while the line dialog was open, but check as every motion does.
    if (!mode_.lineValuesAllowed())
        return;
    driveTo([this, values] { state_.LineValues = values; });
}

void Driving::driveTo(const std::function<void()>& takeTargets) {
    runMotion([this, &takeTargets] {
        mode_.SetMode(OperatingMode::Run);
        takeTargets();
        robot_->HaltRequest = false;
        driveToLineValues();
        mode_.SetMode(OperatingMode::TeachIn);
    });
}

void Driving::ParseSelectedLine() {
    const int row = script_.selectedRow();
    if (row < 0)
        throw ListIndexError(tr("Listenindex überschreitet das Maximum (%1)").arg(row));
    parseScriptLine(script_.lines().at(row), state_.LineValues);
}

QString Driving::FormatPositionLine() const {
    // The gripper field is the value last commanded, not a measured position.
    AxisValues values = robot_->positions();
    values[axisIndex(GripperAxis)] = state_.LineValues[axisIndex(GripperAxis)];
    return formatScriptLine(values);
}

void Driving::ShowModelData() {
    if (!robot_)
        return;
    QStringList lines{tr("Modell : ") + state_.RobModel, tr("Arbeitsraum"),
                      tr("Säule : ") + numberText(robot_->AxisLimit(ColumnAxis)),
                      tr("ArmH : ") + numberText(robot_->AxisLimit(ArmHorizontalAxis)),
                      tr("ArmV : ") + numberText(robot_->AxisLimit(ArmVerticalAxis))};
    if (hasGripper(state_))
        lines << tr("Greifer : ") + numberText(robot_->AxisLimit(GripperAxis));
    lines << tr("Interface : ") << state_.InterfaceName;
    view_.showModelData(state_.RobModel + QStringLiteral(" : ") + state_.RobText, lines);
    robotView_.showRobotModel(robot_->limits(), hasGripper(state_));
}
