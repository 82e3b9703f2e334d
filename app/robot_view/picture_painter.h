// Paints the picture of the window "Ansicht" with QPainter onto any paint
// device: a still backdrop (the views' titles, the space the arm can reach,
// the script's path), which a window may keep, and the robot over it as it
// stands now, with the marks of the selected line and of the line under way.
#pragma once

#include "app/robot_view/picture_layout.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace robot_view {

struct PictureStyle {
    QColor background;
    QColor workspace; // the space the arm's end can reach
    QColor running;   // a motor that runs
    QColor stopped;   // a motor that does not
    QColor underWay;  // the line a run drives
    QColor ink;       // outlines, text, the points
    QColor path;      // the lines that join the points
    QFont font;
};

// What the robot does now.
struct RobotState {
    AxisValues positions{};
    AxisValues limits{};
    std::array<bool, 4> motorsOn{};
    bool gripper = true; // motor 4 drives a gripper on axis 4, else an auxiliary motor
    bool positionsSure = true;

    friend bool operator==(const RobotState&, const RobotState&) = default;
};

// The script's marks.
struct ScriptMarks {
    int selectedRow = -1;
    int rowUnderWay = -1;
};

// Whether a line's gripper value shuts the gripper or switches the
// auxiliary motor on; such a point is drawn filled.
bool gripperValueCloses(int32_t value, bool gripper);

// The figures below each view, and the sign of positions that are not sure.
QString topFigures(const RobotState& robot);
QString sideFigures(const RobotState& robot);
QString notSureSign();

void paintBackdrop(QPainter& painter, const PictureLayout& layout,
                   const std::vector<PlacedPoint>& path, bool gripper, const PictureStyle& style);
void paintRobot(QPainter& painter, const PictureLayout& layout, const RobotState& robot,
                const std::vector<PlacedPoint>& path, ScriptMarks marks, const PictureStyle& style);

} // namespace robot_view
