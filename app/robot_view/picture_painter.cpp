/*
 * Paints the two views in layers and supplies the words around them. paintBackdrop fills the whole
 * picture and draws the workspaces and the script's path; paintMarks and paintLabels go on top of
 * it and skip what lies outside the area to be repainted. These two set pen and brush without
 * restoring them, and take font and smoothing as the painter has them. wordsWidth measures the
 * same title and figure texts that are shown, so a changed wording is measured too.
 */
#include "app/robot_view/picture_painter.h"

#include "app/teach_in/driving_directions.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <limits>

namespace robot_view {

namespace {

// Between a view's title and the sign of positions not sure beside it.
constexpr double kSignGap = 8;

// The picture's texts.
struct Texts {
    // Gives tr the translation context "RobotPicture", under which the texts of this picture are
    // looked up.
    Q_DECLARE_TR_FUNCTIONS(RobotPicture)
};

// An axis's figure: the range its picture shows, or which end of it a
// position lies beyond.
QString axisFigure(const QString& name, const RobotState& robot, int axis) {
    const int32_t position = robot.positions[axisIndex(axis)];
    const int32_t limit = robot.limits[axisIndex(axis)];
    if (position < 0)
        return Texts::tr("%1 unter 0").arg(name);
    // Both ends belong to the range: a position of exactly 0 or exactly the limit still shows the
    // range.
    if (position > limit)
        return Texts::tr("%1 über %2").arg(name).arg(limit);
    return Texts::tr("%1 0 bis %2").arg(name).arg(limit);
}

// An open point is filled with the background colour, not left hollow, so that the path lines do
// not show through it.
void paintPoint(QPainter& painter, QPointF at, bool closes, const PictureStyle& style) {
    painter.setPen(QPen(style.ink, 1));
    painter.setBrush(closes ? style.ink : style.background);
    painter.drawEllipse(at, kPointRadius, kPointRadius);
}

// The band is one outline: the outer arc, a step inwards, and the inner arc back with the opposite
// sweep. The moveTo and lineTo points lie level with the column, so they must match the angles at
// which the arcs start and end; otherwise arcTo adds a straight line to reach its start.
void paintTopWorkspace(QPainter& painter, const TopViewFrame& top) {
    const double inner = top.fullReach * kReachAtZero;
    const QPointF c = top.column;
    QPainterPath band;
    band.moveTo(c.x() - top.fullReach, c.y());
    band.arcTo(
        QRectF(c.x() - top.fullReach, c.y() - top.fullReach, 2 * top.fullReach, 2 * top.fullReach),
        kColumnDegreesAtZero, -kColumnSweepDegrees);
    band.lineTo(c.x() + inner, c.y());
    band.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner),
               kColumnDegreesAtZero - kColumnSweepDegrees, kColumnSweepDegrees);
    band.closeSubpath();
    painter.drawPath(band);
}

void paintSideWorkspace(QPainter& painter, const SideViewFrame& side) {
    const double nearest = side.columnX + side.fullReach * kReachAtZero;
    painter.drawRect(
        QRectF(QPointF(nearest, side.topY), QPointF(side.columnX + side.fullReach, side.bottomY)));
}

// The lines come first, so that the points cover their ends. Neighbours in the list are linked
// only if joined accepts their rows.
void paintPath(QPainter& painter, const std::vector<PlacedPoint>& path, bool gripper,
               const PictureStyle& style) {
    painter.setPen(QPen(style.path, 1));
    for (size_t i = 1; i < path.size(); ++i) {
        if (!joined(path[i - 1].row, path[i].row))
            continue;
        painter.drawLine(path[i - 1].top, path[i].top);
        painter.drawLine(path[i - 1].side, path[i].side);
    }
    for (const PlacedPoint& point : path) {
        const bool closes = gripperValueCloses(point.gripperValue, gripper);
        paintPoint(painter, point.top, closes, style);
        paintPoint(painter, point.side, closes, style);
    }
}

// A binary search, so the path must be sorted by ascending row. A row without a point gives a null
// pointer, and the callers then draw no mark.
const PlacedPoint* pointOfRow(const std::vector<PlacedPoint>& path, int row) {
    const auto found = std::lower_bound(path.begin(), path.end(), row,
                                        [](const PlacedPoint& p, int r) { return p.row < r; });
    return found != path.end() && found->row == row ? &*found : nullptr;
}

} // namespace

// For a value that is neither GripperClose nor GripperOpen the answer is false with a gripper and
// true with a motor.
bool gripperValueCloses(int32_t value, bool gripper) {
    // A gripper shuts on "+" alone; an auxiliary motor runs on any direction.
    return gripper ? value == GripperClose : value != GripperOpen;
}

QString topFigures(const RobotState& robot) {
    return axisFigure(Texts::tr("Säule"), robot, ColumnAxis) + QStringLiteral("    ") +
           axisFigure(Texts::tr("ArmH"), robot, ArmHorizontalAxis);
}

// With a gripper the fourth axis is shown by its position, without one by whether its motor is on.
QString sideFigures(const RobotState& robot) {
    const QString motor4 = robot.gripper ? axisFigure(Texts::tr("Greifer"), robot, GripperAxis)
                           : robot.motorsOn[axisIndex(GripperAxis)] ? Texts::tr("Zusatz an")
                                                                    : Texts::tr("Zusatz aus");
    return axisFigure(Texts::tr("ArmV"), robot, ArmVerticalAxis) + QStringLiteral("    ") + motor4;
}

QString notSureSign() {
    return Texts::tr("Positionen nicht sicher");
}

QString topTitle() {
    return Texts::tr("Von oben");
}

QString sideTitle() {
    return Texts::tr("Von der Seite");
}

// Finds the width the words need at their widest, so that a view sized by it need not change as
// the robot moves. The sign is measured in bold and added to the wider title, since it stands
// beside one.
double wordsWidth(const QFont& font, const RobotState& robot) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font);
    const double sign = kSignGap + QFontMetricsF(bold).horizontalAdvance(notSureSign());
    double widest =
        std::max(metrics.horizontalAdvance(topTitle()), metrics.horizontalAdvance(sideTitle())) +
        sign;
    // Each axis's position below, within and above its range, every way
    // they combine, and motor 4 on and off.
    constexpr int kPlaces = 3;
    // Two motor states times three places for each axis. Only the limits and the kind of motor 4
    // are taken from the robot; its real positions are overwritten.
    int combinations = 2;
    for (int i = 0; i < AxisCount; ++i)
        combinations *= kPlaces;
    RobotState any = robot;
    for (int combination = 0; combination < combinations; ++combination) {
        // The number is read in base three, one digit per axis: 0 is below, 1 within, 2 above.
        // Combination 5 is 2 + 1 * 3, so the first axis is above its limit, the second at 0 and
        // the others at -1.
        int rest = combination;
        for (size_t i = 0; i < any.positions.size(); ++i, rest /= kPlaces) {
            const int32_t limit = robot.limits[i];
            // A limit at the top of int32_t has no value above it, and adding 1 would overflow.
            const int32_t above = limit < std::numeric_limits<int32_t>::max() ? limit + 1 : limit;
            any.positions[i] = rest % kPlaces == 0 ? -1 : rest % kPlaces == 1 ? 0 : above;
        }
        // What remains after one digit per axis is 0 in the first half of the combinations and 1
        // in the second, which gives the motor off and on.
        any.motorsOn[axisIndex(GripperAxis)] = rest % 2 == 1;
        widest = std::max({widest, metrics.horizontalAdvance(topFigures(any)),
                           metrics.horizontalAdvance(sideFigures(any))});
    }
    return widest;
}

// The order is the layering: background, titles, workspaces, ground line, path. Saving and
// restoring hands the painter back with the caller's font, pen and hints.
void paintBackdrop(QPainter& painter, const PictureLayout& layout,
                   const std::vector<PlacedPoint>& path, bool gripper, const PictureStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    painter.fillRect(QRectF(QPointF(0, 0), layout.size), style.background);
    painter.setPen(style.ink);
    painter.drawText(layout.topTitle, Qt::AlignLeft | Qt::AlignVCenter, topTitle());
    painter.drawText(layout.sideTitle, Qt::AlignLeft | Qt::AlignVCenter, sideTitle());

    painter.setPen(Qt::NoPen);
    painter.setBrush(style.workspace);
    paintTopWorkspace(painter, layout.top);
    paintSideWorkspace(painter, layout.side);
    painter.setPen(QPen(style.ink, 1));
    const SideViewFrame& side = layout.side;
    painter.drawLine(QPointF(side.area.left(), side.groundY),
                     QPointF(side.area.right(), side.groundY));

    paintPath(painter, path, gripper, style);
    painter.restore();
}

// toAlignedRect rounds outwards to whole pixels before the margin is added, so a partly covered
// pixel counts as touched.
bool touches(const QRegion& area, const QRectF& rect) {
    // Room for an outline's pen and its smoothing.
    return area.intersects(rect.toAlignedRect().marginsAdded(QMargins(2, 2, 2, 2)));
}

// Each mark is tested in both views and drawn in both if either is touched. The disc reaches 7 + 1
// = 8 from the point with its pen, and the square's inner edge lies at 10 - 1 = 9, so both stay
// visible when the selected line is also under way.
void paintMarks(QPainter& painter, const std::vector<PlacedPoint>& path, ScriptMarks marks,
                const PictureStyle& style, const QRegion& area) {
    const auto inArea = [&area](QPointF at, double half) {
        return touches(area, QRectF(at - QPointF(half, half), at + QPointF(half, half)));
    };
    const PlacedPoint* underWay = pointOfRow(path, marks.rowUnderWay);
    if (underWay &&
        (inArea(underWay->top, kUnderWayRadius) || inArea(underWay->side, kUnderWayRadius))) {
        painter.setPen(QPen(style.ink, 2));
        painter.setBrush(style.underWay);
        for (QPointF at : {underWay->top, underWay->side})
            painter.drawEllipse(at, kUnderWayRadius, kUnderWayRadius);
        // The disc has covered the line's own point, so a smaller dot is set back in its middle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.ink);
        for (QPointF at : {underWay->top, underWay->side})
            painter.drawEllipse(at, kPointRadius - 1, kPointRadius - 1);
    }
    const PlacedPoint* selected = pointOfRow(path, marks.selectedRow);
    if (selected &&
        (inArea(selected->top, kSelectedHalfSide) || inArea(selected->side, kSelectedHalfSide))) {
        painter.setPen(QPen(style.ink, 2));
        // Without a brush the square leaves the point and the disc inside it visible.
        painter.setBrush(Qt::NoBrush);
        const QPointF corner(kSelectedHalfSide, kSelectedHalfSide);
        for (QPointF at : {selected->top, selected->side})
            painter.drawRect(QRectF(at - corner, at + corner));
    }
}

void paintLabels(QPainter& painter, const std::vector<PointLabel>& labels,
                 const PictureStyle& style, const QRegion& area) {
    for (const PointLabel& label : labels) {
        if (!touches(area, label.plate))
            continue;
        // The plate is filled first, so that path and marks beneath do not run through the text.
        painter.fillRect(label.plate, style.background);
        painter.setPen(style.ink);
        painter.drawText(label.plate, Qt::AlignCenter, label.text);
    }
}

} // namespace robot_view
