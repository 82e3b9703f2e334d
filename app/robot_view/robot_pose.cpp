/*
 * Reduces each axis position to a share of its range and scales the shares into a pose, with
 * separate flags for positions the clamp hides.
 */
#include "app/robot_view/robot_pose.h"

#include <algorithm>

namespace robot_view {

double shareOfRange(int32_t position, int32_t limit) {
    if (limit <= 0)
        return 0;
    // Without the cast, integer division would give 0 for every position below the limit.
    return std::clamp(static_cast<double>(position) / limit, 0.0, 1.0);
}

bool withinRange(int32_t position, int32_t limit) {
    return limit > 0 && position >= 0 && position <= limit;
}

Pose poseAt(const AxisValues& positions, const AxisValues& limits) {
    const auto share = [&](size_t axis) { return shareOfRange(positions[axis], limits[axis]); };
    Pose pose;
    // Position 60 of 240 is a share of 0.25, hence 180 - 45 = 135 degrees.
    pose.columnDegrees = kColumnDegreesAtZero - share(0) * kColumnSweepDegrees;
    pose.reach = kReachAtZero + share(1) * (1 - kReachAtZero);
    pose.height = 1 - share(2);
    pose.gripperOpening = share(3);
    for (size_t axis = 0; axis < pose.beyondRange.size(); ++axis)
        // A position of 0 on an axis without a range is home, not beyond it.
        pose.beyondRange[axis] =
            !withinRange(positions[axis], limits[axis]) && positions[axis] != 0;
    return pose;
}

} // namespace robot_view
