// Driving: the robot and every motion of it, the home run, jogging, the
// gripper, the script run and the steps, and what the model data box shows
// of it. Every motion runs synchronously inside its command; the robot's
// waits pump the events that stop it (HALT, the jog release). It owns the
// robot until the session ends; after that no command does anything.
#pragma once

#include "app/teach_in/driving_directions.h"
#include "robot/robot_axes.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class KelvraException;
class PositionReports;
class RobotViewFeed;
class ScriptModel;
class SessionMode;
class TeachInView;
struct AppState;

class Driving {
    Q_DECLARE_TR_FUNCTIONS(Driving)

public:
    Driving(SessionMode& mode, PositionReports& reports, AppState& state, ScriptModel& script,
            TeachInView& view, RobotViewFeed& robotView, kelvio40::HardwareLibrary& library,
            PlatformServices& platform);

    // Null once the session has ended.
    TKelvRobot* robot() { return robot_.get(); }
    const TKelvRobot* robot() const { return robot_.get(); }
    // Frees the robot: the session has ended.
    void end();

    void homeRun(); // "STARTEN" and "HOME"
    // A jog runs until requestHalt, the end of the axis or Escape. Only the
    // column and the arm are jogged: a jog or a pulse step of any other axis
    // moves nothing.
    void jog(int axis, AxisDirection direction);
    // The motion under way stops at its next poll: HALT, a jog's release.
    void requestHalt();
    // A move of `pulses` towards the jog's end, within 0 and the limit, in mode 3.
    void jogPulses(int axis, AxisDirection direction, int32_t pulses);
    void gripper(GripperCommand command); // "+" and "-"
    void runScript(); // once, or until HALT while the view's "Wiederholen" is checked
    void step(LineStep line);
    // "Anfahren" in the line dialog, in modes 2 and 3.
    void driveToValues(const AxisValues& values);
    // A box or dialog is about to open: a motion under way stops first, as
    // HALT stops it, its motors switched off at once.
    void stopBeforeModal();

    void ShowModelData();
    // The line the edit commands record: where the robot is booked, and the
    // gripper as last commanded. Only before the end.
    QString FormatPositionLine() const;

private:
    // Runs a motion command's `motion` unless another motion is under way.
    // An interface fault in it leaves the positions in doubt, shows the
    // motors as they are, and leaves as an error that gives the library's
    // reason in its box's details.
    void runMotion(const std::function<void()>& motion);
    [[noreturn]] void faultInMotion(const KelvraException& error);
    void DriveHome();
    void SetGripper(int32_t value);
    // Mode 4, the targets taken by `takeTargets` into LineValues, the move
    // and the gripper, mode 3: "Postion Anfahren" and its kin.
    void driveTo(const std::function<void()>& takeTargets);
    void driveToLineValues();
    void ParseSelectedLine();

    SessionMode& mode_;
    PositionReports& reports_;
    AppState& state_;
    ScriptModel& script_;
    TeachInView& view_;
    RobotViewFeed& robotView_;
    kelvio40::HardwareLibrary& library_;
    PlatformServices& platform_;
    std::unique_ptr<TKelvRobot> robot_;
};
