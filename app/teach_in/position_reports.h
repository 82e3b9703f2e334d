// PositionReports: what the view and the picture of the robot are told of
// the positions, and whether the booked positions can be trusted. The
// motions and the watchdog report here; the robot they report about is
// handed in with each report, as the robot's own position event hands it.
#pragma once

#include "app/teach_in/motion_report.h"

#include <cstdint>

class RobotViewFeed;
class TeachInView;
class TKelvRobot;

class PositionReports {
public:
    PositionReports(TeachInView& view, RobotViewFeed& robotView);

    // Not from the start until a home run completes, nor after anything that
    // may have moved an axis uncounted (a halted home run, a move ended by an
    // interface fault, a fault the watchdog saw), until the next completed
    // home run.
    bool positionsSure() const { return positionsSure_; }
    // How often the positions were put in doubt: a home run during which
    // this grew does not make them sure.
    uint64_t doubts() const { return doubts_; }
    // Every reason to distrust the booked positions comes through here,
    // also while they are in doubt already.
    void doubtPositions();
    // Told only when it changes.
    void setPositionsSure(bool sure);
    // Tells the view and the picture of the robot alike.
    void showPositionsSure();
    // Asks the library whether an axis moved uncounted since it was last asked.
    void checkUncountedMotion(TKelvRobot& robot);

    // The robot's running positions during a move.
    void ShowPositions(TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3, int32_t p4);
    // The booked positions with the motors as the interface reports them;
    // after a fault, with every motor off where the interface does not answer.
    void showBookedPositions(TKelvRobot& robot);
    void showBookedPositionsAfterFault(TKelvRobot& robot);

private:
    void showMotion(const MotionReport& report);

    TeachInView& view_;
    RobotViewFeed& robotView_;
    bool positionsSure_ = false;
    uint64_t doubts_ = 0;
};
