// RobotViewFeed: where a picture of the robot listens to the session. It
// passes on what the session reports and keeps the latest of each, so that a
// listener attached at any time is told at once where things stand, as a
// view set on its model is: the place read from the settings file, the
// model, the trust in the positions and the last motion.
#pragma once

#include "app/teach_in/motion_report.h"
#include "app/teach_in/robot_view_listener.h"
#include "app/teach_in/view_window_place.h"
#include "contract/axes.h"

#include <optional>

class RobotViewFeed {
public:
    // One listener at a time, which is told the present state at once; it
    // stays attached until it detaches or the session ends.
    void attach(RobotViewListener& listener);
    // Nothing when `listener` is not the one attached.
    void detach(const RobotViewListener& listener);

    void showMotion(const MotionReport& report);
    void showRobotModel(const AxisValues& limits, bool gripper);
    void showPositionsSure(bool sure);
    void restorePlace(const std::optional<ViewWindowPlace>& place);
    // The listener's place to keep; nothing without a listener.
    std::optional<ViewWindowPlace> place() const;

private:
    RobotViewListener* listener_ = nullptr;
    std::optional<ViewWindowPlace> placeRead_;
    AxisValues limits_{};
    bool gripper_ = false;
    bool positionsSure_ = false;
    MotionReport motion_{};
};
