// The script as the path a run drives: each line's targets as the robot
// would take them.
#pragma once

#include "app/robot_view/robot_pose.h"

#include <QStringList>
#include <vector>

namespace robot_view {

struct ScriptPoint {
    int row = 0;
    // The jogged axes where the line drives them, and its gripper value.
    AxisValues targets{};
};

// Every line that reads as a script line, in order. A target beyond its
// axis's limit is cut to the limit, as a move cuts it; a target of NoMove
// leaves the axis where the line before left it (at home for the first
// line). A line that does not read gives no point: a run stops there.
std::vector<ScriptPoint> scriptPath(const QStringList& lines, const AxisValues& limits);

// Whether the points of the rows `from` and `to`, one after the other in
// the path, are joined: a run drives one line after the other, and stops at
// a line that does not read.
inline bool joined(int fromRow, int toRow) {
    return toRow == fromRow + 1;
}

} // namespace robot_view
