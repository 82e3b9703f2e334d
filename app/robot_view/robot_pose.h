// Where the robot's parts stand in the picture of the window "Ansicht", in
// the picture's own schematic terms. The picture is honest about what it
// knows: each axis's range from 0 to its limit maps linearly onto a fixed
// angle or length, whatever the robot's real proportions are.
#pragma once

#include "robot/robot_axes.h"

#include <array>
#include <cstdint>

namespace robot_view {

// Axes 1 to AxisCount: column, arm forward/back (ArmH), arm up/down (ArmV),
// gripper.
using ::AxisValues;

// Seen from above, the arm points left at the column's 0 and turns clockwise,
// as "Säule rechts" drives it, through the back until it points right at the
// column's limit. Angles are counter-clockwise from pointing right.
inline constexpr double kColumnDegreesAtZero = 180.0;
inline constexpr double kColumnSweepDegrees = 180.0;
// The arm's reach at ArmH 0 ("Arm zurück"), as a share of its reach at the
// limit ("Arm vor").
inline constexpr double kReachAtZero = 0.4;
// The arm's height at ArmV 0 ("Arm auf") is the top of its travel (1), at
// its limit ("Arm ab") the bottom (0).

struct Pose {
    double columnDegrees = kColumnDegreesAtZero;
    double reach = kReachAtZero; // kReachAtZero .. 1
    double height = 1;           // 1 top .. 0 bottom
    double gripperOpening = 0;   // 0 shut (axis 4 at 0) .. 1 open (at its limit)
    // The position lies outside 0 .. limit (or the limit is not above 0); the
    // part is drawn at the nearer end of its range.
    std::array<bool, AxisCount> beyondRange{};
};

// Where `position` stands in 0 .. `limit`, as a share from 0 to 1; a limit of
// 0 or below has no range, and gives 0.
double shareOfRange(int32_t position, int32_t limit);
bool withinRange(int32_t position, int32_t limit);

Pose poseAt(const AxisValues& positions, const AxisValues& limits);

} // namespace robot_view
