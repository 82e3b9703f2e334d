/*
 * Turns a picture's size into two view frames and maps robot poses into them. layoutFor splits the
 * picture into two equal views and passes their areas to topFrame and sideFrame, which keep some
 * padding free and derive the scale. The point functions then need just a frame and a pose, whose
 * reach, height and opening are shares of a full range. placePath applies them to a script's
 * points, and lineAt searches its result, so a click must be given in the coordinates of the same
 * layout.
 */
#include "app/robot_view/picture_layout.h"

#include <QLineF>
#include <QtMath>
#include <algorithm>
#include <limits>

namespace robot_view {

namespace {

constexpr double kMargin = 8;
constexpr double kTitleHeight = 18;
constexpr double kFiguresHeight = 18;
// Room between a view's edge and the robot drawn in it.
constexpr double kPadding = 14;
constexpr double kColumnRadiusShare = 0.18;
constexpr double kColumnHalfWidth = 6;
constexpr double kJawLength = 14;
constexpr double kJawWidth = 5;
constexpr double kWidestGripperGap = 16;
// Points this much nearer than the others count as the same point.
constexpr double kSamePointTolerance = 0.5;

TopViewFrame topFrame(const QRectF& area) {
    TopViewFrame frame;
    frame.area = area;
    // The arm sweeps the half circle above the column, whose circle stays
    // within the view below it.
    frame.fullReach =
        std::max(1.0, std::min(area.width() / 2 - kPadding,
                               (area.height() - 2 * kPadding) / (1 + kColumnRadiusShare)));
    // The reach is the tighter of two limits. In a view 200 wide and 150 high the width allows 200
    // / 2 - 14 = 86 and the height 122 / 1.18, about 103, so the reach is 86 and the column's
    // radius about 15.5.
    frame.columnRadius = kColumnRadiusShare * frame.fullReach;
    frame.column = QPointF(area.center().x(), area.bottom() - kPadding / 2 - frame.columnRadius);
    return frame;
}

SideViewFrame sideFrame(const QRectF& area) {
    SideViewFrame frame;
    frame.area = area;
    frame.columnX = area.left() + kPadding + kColumnHalfWidth;
    frame.columnHalfWidth = kColumnHalfWidth;
    frame.groundY = area.bottom() - 4;
    frame.topY = area.top() + kPadding;
    frame.jawLength = kJawLength;
    frame.jawWidth = kJawWidth;
    // At its lowest the gripper still clears the ground.
    frame.bottomY = std::max(frame.topY + 1, frame.groundY - kJawLength - 6);
    // The floor of 1 keeps the scale positive when the view is too narrow for its padding.
    frame.fullReach = std::max(1.0, area.right() - kPadding - frame.columnX);
    frame.widestGripperGap = kWidestGripperGap;
    return frame;
}

} // namespace

// The margin counts three times across: left, between the views and right. A picture 400 wide
// gives views of (400 - 24) / 2 = 188, starting at 8 and 204, and the right one ends at 392. Tiny
// sizes still give views at least 1 wide and high.
PictureLayout layoutFor(QSizeF size) {
    PictureLayout layout;
    layout.size = size;
    const double viewWidth = std::max(1.0, (size.width() - 3 * kMargin) / 2);
    const double viewTop = kMargin + kTitleHeight;
    const double viewHeight =
        std::max(1.0, size.height() - 2 * kMargin - kTitleHeight - kFiguresHeight);
    const double sideLeft = 2 * kMargin + viewWidth;
    const double figuresTop = viewTop + viewHeight;
    layout.topTitle = QRectF(kMargin, kMargin, viewWidth, kTitleHeight);
    layout.sideTitle = QRectF(sideLeft, kMargin, viewWidth, kTitleHeight);
    layout.topFigures = QRectF(kMargin, figuresTop, viewWidth, kFiguresHeight);
    layout.sideFigures = QRectF(sideLeft, figuresTop, viewWidth, kFiguresHeight);
    layout.top = topFrame(QRectF(kMargin, viewTop, viewWidth, viewHeight));
    layout.side = sideFrame(QRectF(sideLeft, viewTop, viewWidth, viewHeight));
    return layout;
}

// The inverse of the width rule in layoutFor, and must change with it: 2 * 188 + 24 = 400.
double pictureWidthFor(double viewWidth) {
    return 2 * viewWidth + 3 * kMargin;
}

QPointF topViewPoint(const TopViewFrame& frame, const Pose& pose) {
    const double radians = qDegreesToRadians(pose.columnDegrees);
    const double length = frame.fullReach * pose.reach;
    // Screen y grows downwards.
    return frame.column + QPointF(length * std::cos(radians), -length * std::sin(radians));
}

// Height 0 lands on bottomY and height 1 on topY, which is the smaller y.
QPointF sideViewPoint(const SideViewFrame& frame, const Pose& pose) {
    return {frame.columnX + frame.fullReach * pose.reach,
            frame.bottomY + (frame.topY - frame.bottomY) * pose.height};
}

double gripperGap(const SideViewFrame& frame, const Pose& pose) {
    return frame.widestGripperGap * pose.gripperOpening;
}

// Keeps the order of the path. lineAt and the painter's search by row both count on rows that
// ascend.
std::vector<PlacedPoint> placePath(const PictureLayout& layout,
                                   const std::vector<ScriptPoint>& path, const AxisValues& limits) {
    std::vector<PlacedPoint> points;
    points.reserve(path.size());
    for (const ScriptPoint& point : path) {
        const Pose pose = poseAt(point.targets, limits);
        points.push_back({point.row, topViewPoint(layout.top, pose),
                          sideViewPoint(layout.side, pose), point.targets[axisIndex(GripperAxis)]});
    }
    return points;
}

// Works in two passes: the first finds the smallest distance, the second walks the points that
// share it. With rows 2, 5 and 9 on one spot, a click while 5 is selected gives 9, and a click
// while 9 is selected wraps round to 2.
int lineAt(const std::vector<PlacedPoint>& points, QPointF at, int selectedRow) {
    const auto distance = [at](const PlacedPoint& point) {
        return std::min(QLineF(at, point.top).length(), QLineF(at, point.side).length());
    };
    // Without points the distance stays infinite, so the result is -1.
    double nearest = std::numeric_limits<double>::infinity();
    for (const PlacedPoint& point : points)
        nearest = std::min(nearest, distance(point));
    if (nearest > kPointHitRadius)
        return -1;
    int first = -1;
    for (const PlacedPoint& point : points) {
        if (distance(point) > nearest + kSamePointTolerance)
            continue;
        if (point.row > selectedRow)
            return point.row;
        if (first < 0)
            first = point.row;
    }
    return first;
}

} // namespace robot_view
