// Paints the picture of the window "Ansicht" with QPainter onto any paint
// device: a still backdrop (the views' titles, the space the arm can reach,
// the script's path and points), which a window may keep, and over the robot
// (robot_drawing.h) the marks of the selected line and of the line under way,
// and the lines' numbers.
#pragma once

#include "app/robot_view/picture_layout.h"
#include "app/robot_view/point_labels.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QRegion>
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
    std::array<bool, AxisCount> motorsOn{};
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

// The figures below each view: each axis's range that the view maps onto its
// fixed angle or length ("Säule 0 bis 240"), or which end of it a position
// lies beyond ("Säule über 240"); whether an auxiliary motor runs. They change
// only with the model and when a position leaves or enters its range, so a
// move repaints no text; the positions themselves are the main window's
// labels. And the sign of positions that are not sure.
QString topFigures(const RobotState& robot);
QString sideFigures(const RobotState& robot);
QString notSureSign();
QString topTitle();
QString sideTitle();

// How wide a view must be for its words in `font`, with the robot's limits
// and kind of motor 4, so that none is cut or drawn over another: its title
// with the sign of positions not sure beside it, and its figures at their
// longest, wherever the positions stand.
double wordsWidth(const QFont& font, const RobotState& robot);

void paintBackdrop(QPainter& painter, const PictureLayout& layout,
                   const std::vector<PlacedPoint>& path, bool gripper, const PictureStyle& style);
// The marks of the selected line and of the line under way, drawn over the
// robot where they touch `area`. Like the robot's painting it leaves the
// painter's pen and brush as it last set them: it is called for every report.
void paintMarks(QPainter& painter, const std::vector<PlacedPoint>& path, ScriptMarks marks,
                const PictureStyle& style, const QRegion& area);

// The script's line numbers on their plates, drawn over everything but the
// figures where they touch `area`.
void paintLabels(QPainter& painter, const std::vector<PointLabel>& labels,
                 const PictureStyle& style, const QRegion& area);

// Whether `rect`, with room for an outline's pen, reaches into `area`.
bool touches(const QRegion& area, const QRectF& rect);

} // namespace robot_view
