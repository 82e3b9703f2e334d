#include "app/robot_view/robot_drawing.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace robot_view {

namespace {

constexpr double kArmWidth = 8;
constexpr double kCarriageHalfWidth = 11;
constexpr double kCarriageHalfHeight = 7;
constexpr double kColumnTopOverhang = 8;
constexpr double kAuxiliaryMotorRadius = 7;
// The gripper or auxiliary motor at the arm's end, seen from above.
constexpr double kHeadLength = 8;
constexpr double kHeadWidth = 12;
// The strips, each at most this high, in which a slanting part is repainted.
constexpr double kStripHeight = 16;

RobotPart rectangle(const QRectF& rect, int axis) {
    return {false,
            {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()},
            {},
            0,
            axis};
}

RobotPart circle(QPointF centre, double radius, int axis, const char* label = "") {
    return {true, {}, centre, radius, axis, label};
}

// A bar of `width` from `from` to `to`.
RobotPart bar(QPointF from, QPointF to, double width, int axis) {
    QLineF normal = QLineF(from, to).normalVector();
    normal.setLength(width / 2);
    const QPointF across = normal.p2() - normal.p1();
    return {false, {from + across, to + across, to - across, from - across}, {}, 0, axis};
}

// The inputs of the figures (see figureInputs_).
std::array<int32_t, RobotDrawing::kFigureInputCount> figureInputsOf(const RobotState& robot) {
    std::array<int32_t, RobotDrawing::kFigureInputCount> inputs{};
    constexpr size_t axes = AxisCount;
    for (size_t i = 0; i < axes; ++i) {
        inputs[i] = robot.limits[i];
        const int32_t position = robot.positions[i];
        inputs[axes + i] = position < 0 ? -1 : position > robot.limits[i] ? 1 : 0;
    }
    inputs[2 * axes] = robot.gripper;
    inputs[2 * axes + 1] = robot.motorsOn[axisIndex(GripperAxis)];
    return inputs;
}

// The robot's parts in both views, the same parts in the same order for
// every position of a model.
std::vector<RobotPart> robotParts(const PictureLayout& layout, const RobotState& robot) {
    const Pose pose = poseAt(robot.positions, robot.limits);
    const TopViewFrame& top = layout.top;
    const QPointF topEnd = topViewPoint(top, pose);
    // The arm leaves the column at its rim, so that a turn repaints the arm
    // alone; at its end the gripper, or the auxiliary motor.
    const QLineF arm(top.column, topEnd);
    const QLineF head(arm.pointAt(1 - kHeadLength / arm.length()), topEnd);
    std::vector<RobotPart> parts{
        circle(top.column, top.columnRadius, ColumnAxis),
        bar(arm.pointAt(top.columnRadius / arm.length()), head.p1(), kArmWidth, ArmHorizontalAxis),
        bar(head.p1(), head.p2(), kHeadWidth, GripperAxis),
    };

    const SideViewFrame& side = layout.side;
    const QPointF end = sideViewPoint(side, pose);
    const double armY = end.y();
    parts.push_back(rectangle(
        QRectF(QPointF(side.columnX - side.columnHalfWidth, side.topY - kColumnTopOverhang),
               QPointF(side.columnX + side.columnHalfWidth, side.groundY)),
        ColumnAxis));
    parts.push_back(bar(QPointF(side.columnX, armY), end, kArmWidth, ArmHorizontalAxis));
    parts.push_back(
        rectangle(QRectF(QPointF(side.columnX - kCarriageHalfWidth, armY - kCarriageHalfHeight),
                         QPointF(side.columnX + kCarriageHalfWidth, armY + kCarriageHalfHeight)),
                  ArmVerticalAxis));
    const double below = armY + kArmWidth / 2;
    if (robot.gripper) {
        // Two jaws hanging from a bar at the arm's end, apart as far as the
        // gripper is open.
        const double gap = gripperGap(side, pose);
        const double jaw = side.jawWidth;
        parts.push_back(rectangle(QRectF(end.x() - side.widestGripperGap / 2 - jaw, below,
                                         side.widestGripperGap + 2 * jaw, 2),
                                  GripperAxis));
        parts.push_back(
            rectangle(QRectF(end.x() - gap / 2 - jaw, below, jaw, side.jawLength), GripperAxis));
        parts.push_back(
            rectangle(QRectF(end.x() + gap / 2, below, jaw, side.jawLength), GripperAxis));
    } else {
        parts.push_back(circle(QPointF(end.x(), below + kAuxiliaryMotorRadius),
                               kAuxiliaryMotorRadius, GripperAxis, "M"));
    }
    return parts;
}

void draw(QPainter& painter, const RobotPart& part) {
    if (part.circle)
        painter.drawEllipse(part.centre, part.radius, part.radius);
    else
        painter.drawConvexPolygon(part.corners.data(), static_cast<int>(part.corners.size()));
}

// A part of the robot: filled in its motor's colour, and while the positions
// are not sure drawn dashed and hatched, which reads without colour too.
void paintPart(QPainter& painter, const RobotPart& part, const RobotState& robot,
               const PictureStyle& style) {
    painter.setPen(QPen(style.ink, 1, robot.positionsSure ? Qt::SolidLine : Qt::DashLine));
    painter.setBrush(robot.motorsOn[axisIndex(part.axis)] ? style.running : style.stopped);
    draw(painter, part);
    if (!robot.positionsSure) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(style.ink, Qt::BDiagPattern));
        draw(painter, part);
    }
    if (*part.label) {
        painter.setPen(style.ink);
        painter.drawText(part.bounds(), Qt::AlignCenter, QString::fromUtf8(part.label));
    }
}

// Rectangles that cover a part tightly: a polygon's one per strip of its
// height, as wide as the polygon within that strip, so that a bar at a slant
// covers a fraction of the rectangle around it; a circle's the rectangle
// around it.
void addCoveringStrips(const RobotPart& part, std::vector<QRectF>& areas) {
    const QRectF box = part.bounds();
    if (part.circle) {
        areas.push_back(box);
        return;
    }
    const auto& polygon = part.corners;
    for (double top = box.top(); top < box.bottom(); top += kStripHeight) {
        const double bottom = std::min(top + kStripHeight, box.bottom());
        double left = box.right();
        double right = box.left();
        for (size_t i = 0; i < polygon.size(); ++i) {
            QPointF p = polygon[i];
            QPointF q = polygon[(i + 1) % polygon.size()];
            if (p.y() > q.y())
                std::swap(p, q);
            if (q.y() < top || p.y() > bottom)
                continue;
            // The edge's piece within the strip.
            const auto xAt = [&](double y) {
                return q.y() == p.y() ? p.x()
                                      : p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y());
            };
            for (const double x : {xAt(std::max(p.y(), top)), xAt(std::min(q.y(), bottom))}) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left <= right)
            areas.emplace_back(QPointF(left, top), QPointF(right, bottom));
    }
}

} // namespace

QRectF RobotPart::bounds() const {
    if (circle)
        return {centre - QPointF(radius, radius), centre + QPointF(radius, radius)};
    const auto [left, right] =
        std::minmax({corners[0].x(), corners[1].x(), corners[2].x(), corners[3].x()});
    const auto [top, bottom] =
        std::minmax({corners[0].y(), corners[1].y(), corners[2].y(), corners[3].y()});
    return {QPointF(left, top), QPointF(right, bottom)};
}

bool RobotPart::touches(const QRegion& area) const {
    if (!robot_view::touches(area, bounds()))
        return false;
    if (!circle)
        return true;
    // A circle's corners are not the circle: a strip of the arm beside the
    // column touches the rectangle round it, not the column.
    const double reach = radius + 2;
    for (const QRect& rect : area) {
        const QPointF nearest(
            std::clamp(centre.x(), double(rect.left()), double(rect.right() + 1)),
            std::clamp(centre.y(), double(rect.top()), double(rect.bottom() + 1)));
        if (QLineF(centre, nearest).length() <= reach)
            return true;
    }
    return false;
}

RobotDrawing::RobotDrawing(const PictureLayout& layout, const RobotState& robot,
                           const RobotDrawing* before)
    : layout_(layout), robot_(robot), parts_(robotParts(layout, robot)),
      figureInputs_(figureInputsOf(robot)) {
    if (before && before->figureInputs_ == figureInputs_) {
        topFigures_ = before->topFigures_;
        sideFigures_ = before->sideFigures_;
    } else {
        topFigures_ = topFigures(robot);
        sideFigures_ = sideFigures(robot);
    }
}

std::vector<QRectF> RobotDrawing::changedFrom(const RobotDrawing& before) const {
    const RobotState& was = before.robot_;
    if (was == robot_)
        return {};
    // A change of model or of trust redraws everything: titles, all parts.
    if (was.limits != robot_.limits || was.gripper != robot_.gripper ||
        was.positionsSure != robot_.positionsSure || before.parts_.size() != parts_.size())
        return {QRectF(QPointF(0, 0), layout_.size)};
    std::vector<QRectF> areas;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const RobotPart& then = before.parts_[i];
        const RobotPart& now = parts_[i];
        if (then != now ||
            was.motorsOn[axisIndex(then.axis)] != robot_.motorsOn[axisIndex(now.axis)]) {
            addCoveringStrips(then, areas);
            addCoveringStrips(now, areas);
        }
    }
    // Room for the outline's pen and its smoothing.
    for (QRectF& area : areas)
        area += QMarginsF(2, 2, 2, 2);
    if (before.topFigures_ != topFigures_)
        areas.push_back(layout_.topFigures);
    if (before.sideFigures_ != sideFigures_)
        areas.push_back(layout_.sideFigures);
    return areas;
}

void RobotDrawing::paint(QPainter& painter, const std::vector<PlacedPoint>& path,
                         const std::vector<PointLabel>& labels, ScriptMarks marks,
                         const PictureStyle& style, const QRegion& area) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    // What lies outside the area is not drawn at all, which saves laying out
    // its text too.
    for (const RobotPart& part : parts_)
        if (part.touches(area))
            paintPart(painter, part, robot_, style);
    paintMarks(painter, path, marks, style, area);
    paintLabels(painter, labels, style, area);

    painter.setPen(style.ink);
    if (touches(area, layout_.topFigures))
        painter.drawText(layout_.topFigures, Qt::AlignLeft | Qt::AlignVCenter, topFigures_);
    if (touches(area, layout_.sideFigures))
        painter.drawText(layout_.sideFigures, Qt::AlignLeft | Qt::AlignVCenter, sideFigures_);
    if (!robot_.positionsSure) {
        QFont bold = style.font;
        bold.setBold(true);
        painter.setFont(bold);
        for (const QRectF& title : {layout_.topTitle, layout_.sideTitle})
            painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter, notSureSign());
    }
}

} // namespace robot_view
