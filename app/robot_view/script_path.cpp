/*
 * Parses the script lines in turn and carries the last target of each jogged axis forward, so a
 * point holds a position for all of them even where its line leaves one out.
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
            // The missing row number is what lets joined() see the break; the targets reached so
            // far carry over it.
            continue;
        }
        ScriptPoint point{row, {}};
        for (const int axis : JoggedAxes) {
            const size_t at = axisIndex(axis);
            // With a limit of 240, a target of 300 becomes 240, and a NoMove in the next line
            // repeats that 240.
            if (values[at] != NoMove)
                reached[at] = std::min(values[at], limits[at]);
            point.targets[at] = reached[at];
        }
        // Taken as the line gives it, neither cut to a limit nor carried over from an earlier
        // line.
        point.targets[axisIndex(GripperAxis)] = values[axisIndex(GripperAxis)];
        path.push_back(point);
    }
    return path;
}

} // namespace robot_view
