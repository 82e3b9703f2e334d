/*
 * Walks the lines once and carries the axes' last targets along, so that each point is complete
 * even where its line moves only some axes.
 */
#include "app/robot_view/script_path.h"

#include "robot/robot_axes.h"
#include "state/script_line.h"

#include <algorithm>
#include <exception>

namespace robot_view {

std::vector<ScriptPoint> scriptPath(const QStringList& lines, const AxisValues& limits) {
    std::vector<ScriptPoint> path;
    path.reserve(static_cast<size_t>(lines.size()));
    AxisValues reached{}; // where the line before left the axes: home at first
    for (int row = 0; row < lines.size(); ++row) {
        AxisValues values{};
        try {
            parseScriptLine(lines.at(row), values);
        } catch (const std::exception&) {
            // The gap in the row numbers is what lets joined() see the break.
            continue;
        }
        ScriptPoint point{row, {}};
        for (size_t axis = 0; axis < 3; ++axis) {
            // With a limit of 240, a target of 300 becomes 240, and NoMove in the next line
            // repeats 240.
            if (values[axis] != NoMove)
                reached[axis] = std::min(values[axis], limits[axis]);
            point.targets[axis] = reached[axis];
        }
        point.targets[3] = values[3];
        path.push_back(point);
    }
    return path;
}

} // namespace robot_view
