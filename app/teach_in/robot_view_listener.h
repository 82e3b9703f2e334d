// What the session tells a picture of the robot, the window "Ansicht", beside
// what it tells its view: the picture listens to the session itself, so the
// main window relays nothing. The script it shows, its selection and the line
// under way it reads from the session's ScriptModel.
#pragma once

#include "app/teach_in/motion_report.h"
#include "app/teach_in/view_window_place.h"
#include "contract/axes.h"

#include <optional>

class RobotViewListener {
public:
    virtual ~RobotViewListener() = default;

    // Every report of a move, while it runs and once it has ended.
    virtual void showMotion(const MotionReport& report) = 0;
    // The robot as the model data describes it: each axis's limit, and
    // whether motor 4 drives a gripper.
    virtual void showRobotModel(const AxisValues& limits, bool gripper) = 0;
    // Whether the booked positions can be trusted (TeachInSession::positionsSure).
    virtual void showPositionsSure(bool sure) = 0;
    // Its place as the settings file keeps it (nothing when it keeps none),
    // and its place to keep at the shutdown (nothing when it was never shown).
    virtual void restorePlace(const std::optional<ViewWindowPlace>& place) = 0;
    virtual std::optional<ViewWindowPlace> place() const = 0;
};
