// Where the two views of the window "Ansicht" lie in a picture of a given
// size, where the arm's end and each script line's point stand in them, and
// which line a click hits. Side by side: on the left the robot from above
// (the column's turn as an angle, the arm's reach as a length), on the right
// from the side (the arm's reach and height).
#pragma once

#include "app/robot_view/robot_pose.h"
#include "app/robot_view/script_path.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace robot_view {

struct TopViewFrame {
    QRectF area;
    QPointF column; // the column's axis
    double columnRadius = 0;
    double fullReach = 0; // from the column's axis to the arm's end at reach 1
};

struct SideViewFrame {
    QRectF area;
    double columnX = 0; // the column's axis
    double columnHalfWidth = 0;
    double groundY = 0;
    double topY = 0;    // the arm at height 1
    double bottomY = 0; // the arm at height 0
    double fullReach = 0;
    double widestGripperGap = 0; // between the jaws of a gripper wide open
    double jawLength = 0;
    double jawWidth = 0;
};

struct PictureLayout {
    QSizeF size;
    // Each view: its title above it, its figures below it.
    QRectF topTitle, sideTitle, topFigures, sideFigures;
    TopViewFrame top;
    SideViewFrame side;
};

PictureLayout layoutFor(QSizeF size);
// The width of a picture whose views are `viewWidth` wide.
double pictureWidthFor(double viewWidth);

// The arm's end, seen from above and from the side.
QPointF topViewPoint(const TopViewFrame& frame, const Pose& pose);
QPointF sideViewPoint(const SideViewFrame& frame, const Pose& pose);
double gripperGap(const SideViewFrame& frame, const Pose& pose);

// A script line's point in both views.
struct PlacedPoint {
    int row = 0;
    QPointF top;
    QPointF side;
    int32_t gripperValue = 0;
};

std::vector<PlacedPoint> placePath(const PictureLayout& layout,
                                   const std::vector<ScriptPoint>& path, const AxisValues& limits);

// How near a click must come to a point to hit it.
inline constexpr double kPointHitRadius = 6;

// The marks drawn at a line's point: the point itself, the disc of the line
// under way, and the square that frames the selected line, clear of the disc.
inline constexpr double kPointRadius = 3;
inline constexpr double kUnderWayRadius = 7;
inline constexpr double kSelectedHalfSide = 10;

// The row of the point a click at `at` hits in either view, the nearest one;
// -1 when it hits none. Where several lines share the point, each click takes
// the next of them after `selectedRow`, so that every one can be reached.
int lineAt(const std::vector<PlacedPoint>& points, QPointF at, int selectedRow);

} // namespace robot_view
