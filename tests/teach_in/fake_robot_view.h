// A picture of the robot for the session without a window: it records what
// the session tells it, and answers with the place the test sets.
#pragma once

#include "app/teach_in/robot_view_listener.h"

#include <optional>
#include <vector>

class FakeRobotView : public RobotViewListener {
public:
    void showMotion(const MotionReport& report) override { motions.push_back(report); }
    void showRobotModel(const AxisValues& shownLimits, bool shownGripper) override {
        limits = shownLimits;
        gripper = shownGripper;
        ++modelsShown;
    }
    void showPositionsSure(bool sure) override { sureShown.push_back(sure); }
    void restorePlace(const std::optional<ViewWindowPlace>& place) override {
        placeRead = place;
        ++placesRead;
    }
    std::optional<ViewWindowPlace> place() const override {
        ++placeAsked;
        return placeToKeep;
    }

    std::vector<MotionReport> motions;
    std::optional<AxisValues> limits; // the robot as last shown
    bool gripper = false;
    int modelsShown = 0;
    std::vector<bool> sureShown;              // every "positions sure" told, in order
    std::optional<ViewWindowPlace> placeRead; // as the settings gave it
    int placesRead = 0;
    std::optional<ViewWindowPlace> placeToKeep; // to keep: the window was shown
    mutable int placeAsked = 0;
};
