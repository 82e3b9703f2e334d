#include "app/teach_in/position_reports.h"

#include "app/teach_in/robot_view_feed.h"
#include "app/teach_in/teach_in_view.h"
#include "robot/connection_exception.h"
#include "robot/robot_axes.h"

namespace {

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

PositionReports::PositionReports(TeachInView& view, RobotViewFeed& robotView)
    : view_(view), robotView_(robotView) {}

void PositionReports::doubtPositions() {
    ++doubts_;
    setPositionsSure(false);
}

void PositionReports::setPositionsSure(bool sure) {
    if (sure == positionsSure_)
        return;
    positionsSure_ = sure;
    showPositionsSure();
}

void PositionReports::showPositionsSure() {
    view_.showPositionsSure(positionsSure_);
    robotView_.showPositionsSure(positionsSure_);
}

void PositionReports::checkUncountedMotion(TKelvRobot& robot) {
    // The library saw an axis move while no run counted it: coasting longer
    // than it was told, or pushed by hand. It may say so after the move's
    // booking, so the lamp's tick asks too.
    if (robot.UncountedMotion() != 0)
        doubtPositions();
}

void PositionReports::showMotion(const MotionReport& report) {
    view_.showMotion(report);
    robotView_.showMotion(report);
}

void PositionReports::ShowPositions(TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3,
                                    int32_t p4) {
    showMotion(motionReport({p1, p2, p3, p4}, robot.Outputs()));
}

void PositionReports::showBookedPositions(TKelvRobot& robot) {
    showMotion(motionReport(robot.positions(), robot.Outputs()));
}

void PositionReports::showBookedPositionsAfterFault(TKelvRobot& robot) {
    // An interface that does not answer has stopped every motor: the
    // libraries switch them off on a fault, the interface's own watchdog
    // when commands stop coming.
    int32_t outputs = 0;
    try {
        outputs = robot.Outputs();
    } catch (const KelvraException&) {
    }
    showMotion(motionReport(robot.positions(), outputs));
}
