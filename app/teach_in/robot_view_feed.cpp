/*
 * Stores each report before forwarding it, so a listener attached later receives the same state as
 * one present all along. Only the window place also travels back, asked from the listener when
 * needed.
 */
#include "app/teach_in/robot_view_feed.h"

void RobotViewFeed::attach(RobotViewListener& listener) {
    // Not owned: the listener must detach before it is destroyed. A second attach simply takes the
    // first one's place.
    listener_ = &listener;
    // In the order the session's creation tells them: the place is taken
    // before the model widens the window for its words.
    listener.restorePlace(placeRead_);
    listener.showRobotModel(limits_, gripper_);
    listener.showPositionsSure(positionsSure_);
    listener.showMotion(motion_);
}

void RobotViewFeed::detach(const RobotViewListener& listener) {
    // Compared by address, so a late detach by a replaced listener does not cut off its successor.
    if (listener_ == &listener)
        listener_ = nullptr;
}

void RobotViewFeed::showMotion(const MotionReport& report) {
    motion_ = report;
    if (listener_)
        listener_->showMotion(report);
}

void RobotViewFeed::showRobotModel(const AxisValues& limits, bool gripper) {
    limits_ = limits;
    gripper_ = gripper;
    if (listener_)
        listener_->showRobotModel(limits, gripper);
}

void RobotViewFeed::showPositionsSure(bool sure) {
    positionsSure_ = sure;
    if (listener_)
        listener_->showPositionsSure(sure);
}

void RobotViewFeed::restorePlace(const std::optional<ViewWindowPlace>& place) {
    placeRead_ = place;
    if (listener_)
        listener_->restorePlace(place);
}

std::optional<ViewWindowPlace> RobotViewFeed::place() const {
    if (!listener_)
        return std::nullopt;
    return listener_->place();
}
