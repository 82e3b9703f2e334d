/*
 * Turns axis positions into the pose the views draw: each is clamped to a share of its range, so
 * one beyond its limit is drawn at the end and only its beyondRange flag tells.
 */
#include "app/robot_view/robot_pose.h"

#include <algorithm>

namespace robot_view {

double shareOfRange(int32_t position, int32_t limit) {
    // An axis without a range counts as at its start, and the division below never meets zero.
    if (limit <= 0)
        return 0;
    // The cast keeps the fraction: 60 of 240 gives 0.25, and 300 of 240 is cut to 1.
    return std::clamp(static_cast<double>(position) / limit, 0.0, 1.0);
}

bool withinRange(int32_t position, int32_t limit) {
    return limit > 0 && position >= 0 && position <= limit;
}

Pose poseAt(const AxisValues& positions, const AxisValues& limits) {
    const auto share = [&](int axis) {
        return shareOfRange(positions[axisIndex(axis)], limits[axisIndex(axis)]);
    };
    Pose pose;
    pose.columnDegrees = kColumnDegreesAtZero - share(ColumnAxis) * kColumnSweepDegrees;
    pose.reach = kReachAtZero + share(ArmHorizontalAxis) * (1 - kReachAtZero);
    // Runs against the axis: position 0 gives height 1, the limit 0.
    pose.height = 1 - share(ArmVerticalAxis);
    pose.gripperOpening = share(GripperAxis);
    for (size_t i = 0; i < pose.beyondRange.size(); ++i)
        // A position of 0 on an axis without a range is home, not beyond it.
        pose.beyondRange[i] = !withinRange(positions[i], limits[i]) && positions[i] != 0;
    return pose;
}

} // namespace robot_view
