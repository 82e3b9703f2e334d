// Operating modes, switching on and HALT, and the live displays: the model
// data, the interface watchdog, and the positions and motors every move
// reports.
#include "app/teach_in/teach_in_session.h"
#include "app/teach_in/teach_in_view.h"
#include "contract/interface_types.h"
#include "robot/connection_exception.h"
#include "robot/library_failure.h"

namespace {

QString numberText(int32_t value) {
    return QString::number(value);
}

// Motor n is switched on when bit 2n-2 or 2n-1 of the output word is set.
bool motorRuns(int32_t outputs, int motor) {
    const int32_t bits = 3 << (2 * (motor - 1));
    return (outputs & bits) != 0;
}

MotionReport motionReport(const AxisValues& positions, int32_t outputs) {
    MotionReport report{positions, {}};
    // Motor n drives axis n.
    for (const int axis : AllAxes)
        report.motorRuns[axisIndex(axis)] = motorRuns(outputs, axis);
    return report;
}

} // namespace

void TeachInSession::SetMode(OperatingMode mode) {
    view_.showMode(mode);
    state_.Mode = mode;
    showHistory();
}

void TeachInSession::switchOn() {
    try {
        if (state_.InterfaceTyp == kelvio40::IntelligentIfType)
            robot_->OpenInterfaceCOM(state_.InterfaceTyp, state_.InterfaceNr,
                                     kelvio40::SerialOpenArgument, true);
        else
            robot_->OpenInterfaceUSB(state_.InterfaceTyp, state_.InterfaceNr, true);
    } catch (const KelvraException& error) {
        reportConnectFailure(error);
        return;
    }
    // Each line asks the interface for its device data afresh, so switching
    // on reads them twice, type first: the calls the library sees when an
    // interface comes on stay the same whatever the lines show.
    view_.addModelDataLine(tr("Typ : ") + numberText(robot_->ActDevice().DeviceType));
    view_.addModelDataLine(tr("Version ") + QString::fromStdString(robot_->ActDevice().Firmware));
    robot_->OnPosition = [this](TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
        ShowPositions(robot, p1, p2, p3, p4);
    };
    view_.setWatchdogRunning(true);
    SetMode(OperatingMode::Home);
}

// A failed switching-on ends the program, after telling the user which
// interface did not answer; why, in the library's or the loader's words, is
// there for the user who asks for the details.
void TeachInSession::reportConnectFailure(const KelvraException&) {
    showErrorBox(dialogs_, tr("Inpterfaceproblem mit : ") + state_.InterfaceName,
                 QString::fromStdString(libraryFailureText(library_)));
    view_.focusActionButton();
    // Runs the shutdown sequence; the robot is gone afterwards.
    view_.requestClose();
}

void TeachInSession::halt() {
    // The motion running inside the event pump sees the request at its next poll.
    robot_->HaltRequest = true;
    view_.uncheckRepeat();
    SetMode(OperatingMode::TeachIn);
}

void TeachInSession::checkInterface() {
    const bool answers = robot_->CheckInterface();
    // Only reports: the mode stays, and a running motion goes on.
    view_.showInterfaceLamp(answers);
    if (!answers) {
        // While it does not answer, axes may move uncounted (pushed by
        // hand, coasting, a run the library gave up); and when it answers
        // again nothing tells what happened meanwhile.
        doubtPositions();
        view_.focusActionButton();
        return;
    }
    checkUncountedMotion();
}

void TeachInSession::checkUncountedMotion() {
    // The library saw an axis move while no run counted it: coasting longer
    // than it was told, or pushed by hand. It may say so after the move's
    // booking, so the lamp's tick asks too.
    if (robot_->UncountedMotion() != 0)
        doubtPositions();
}

void TeachInSession::doubtPositions() {
    ++doubts_;
    setPositionsSure(false);
}

void TeachInSession::setPositionsSure(bool sure) {
    if (sure == positionsSure_)
        return;
    positionsSure_ = sure;
    showPositionsSure();
}

void TeachInSession::showPositionsSure() {
    view_.showPositionsSure(positionsSure_);
    robotView_.showPositionsSure(positionsSure_);
}

void TeachInSession::showMotion(const MotionReport& report) {
    view_.showMotion(report);
    robotView_.showMotion(report);
}

void TeachInSession::ShowPositions(TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3,
                                   int32_t p4) {
    showMotion(motionReport({p1, p2, p3, p4}, robot.Outputs()));
}

void TeachInSession::showBookedPositions() {
    showMotion(motionReport(robot_->positions(), robot_->Outputs()));
}

void TeachInSession::showBookedPositionsAfterFault() {
    // An interface that does not answer has stopped every motor: the
    // libraries switch them off on a fault, the interface's own watchdog
    // when commands stop coming.
    int32_t outputs = 0;
    try {
        outputs = robot_->Outputs();
    } catch (const KelvraException&) {
    }
    showMotion(motionReport(robot_->positions(), outputs));
}

void TeachInSession::ShowModelData() {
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
