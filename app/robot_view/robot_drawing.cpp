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
// The strips, each at most this high, in which a slanting part is repainted.
constexpr double kStripHeight = 8;

RobotPart rectangle(const QRectF& rect, size_t motor) {
    return {QPolygonF(rect), {}, 0, motor, {}};
}

RobotPart circle(QPointF centre, double radius, size_t motor, QString label = {}) {
    return {{}, centre, radius, motor, std::move(label)};
}

// A bar of `width` from `from` to `to`.
RobotPart bar(QPointF from, QPointF to, double width, size_t motor) {
    QLineF normal = QLineF(from, to).normalVector();
    normal.setLength(width / 2);
    const QPointF across = normal.p2() - normal.p1();
    return {QPolygonF({from + across, to + across, to - across, from - across}), {}, 0, motor, {}};
}

// The robot's parts in both views, the same parts in the same order for
// every position of a model.
std::vector<RobotPart> robotParts(const PictureLayout& layout, const RobotState& robot) {
    const Pose pose = poseAt(robot.positions, robot.limits);
    const TopViewFrame& top = layout.top;
    const QPointF topEnd = topViewPoint(top, pose);
    std::vector<RobotPart> parts{
        circle(top.column, top.columnRadius, 0),
        bar(top.column, topEnd, kArmWidth, 1),
        circle(topEnd, kArmWidth * 0.75, 3),
    };

    const SideViewFrame& side = layout.side;
    const QPointF end = sideViewPoint(side, pose);
    const double armY = end.y();
    parts.push_back(rectangle(
        QRectF(QPointF(side.columnX - side.columnHalfWidth, side.topY - kColumnTopOverhang),
               QPointF(side.columnX + side.columnHalfWidth, side.groundY)),
        0));
    parts.push_back(bar(QPointF(side.columnX, armY), end, kArmWidth, 1));
    parts.push_back(
        rectangle(QRectF(QPointF(side.columnX - kCarriageHalfWidth, armY - kCarriageHalfHeight),
                         QPointF(side.columnX + kCarriageHalfWidth, armY + kCarriageHalfHeight)),
                  2));
    const double below = armY + kArmWidth / 2;
    if (robot.gripper) {
        // Two jaws hanging from a bar at the arm's end, apart as far as the
        // gripper is open.
        const double gap = gripperGap(side, pose);
        const double jaw = side.jawWidth;
        parts.push_back(rectangle(QRectF(end.x() - side.widestGripperGap / 2 - jaw, below,
                                         side.widestGripperGap + 2 * jaw, 2),
                                  3));
        parts.push_back(rectangle(QRectF(end.x() - gap / 2 - jaw, below, jaw, side.jawLength), 3));
        parts.push_back(rectangle(QRectF(end.x() + gap / 2, below, jaw, side.jawLength), 3));
    } else {
        parts.push_back(circle(QPointF(end.x(), below + kAuxiliaryMotorRadius),
                               kAuxiliaryMotorRadius, 3, QStringLiteral("M")));
    }
    return parts;
}

void draw(QPainter& painter, const RobotPart& part) {
    if (part.corners.isEmpty())
        painter.drawEllipse(part.centre, part.radius, part.radius);
    else
        painter.drawConvexPolygon(part.corners);
}

// A part of the robot: filled in its motor's colour, and while the positions
// are not sure drawn dashed and hatched, which reads without colour too.
void paintPart(QPainter& painter, const RobotPart& part, const RobotState& robot,
               const PictureStyle& style) {
    painter.setPen(QPen(style.ink, 1, robot.positionsSure ? Qt::SolidLine : Qt::DashLine));
    painter.setBrush(robot.motorsOn[part.motor] ? style.running : style.stopped);
    draw(painter, part);
    if (!robot.positionsSure) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(style.ink, Qt::BDiagPattern));
        draw(painter, part);
    }
    if (!part.label.isEmpty()) {
        painter.setPen(style.ink);
        painter.drawText(part.bounds(), Qt::AlignCenter, part.label);
    }
}

// Rectangles that cover a part tightly: a polygon's one per strip of its
// height, as wide as the polygon within that strip, so that a bar at a slant
// covers a fraction of the rectangle around it; a circle's the rectangle
// around it.
void addCoveringStrips(const RobotPart& part, std::vector<QRectF>& areas) {
    const QRectF box = part.bounds();
    if (part.corners.isEmpty()) {
        areas.push_back(box);
        return;
    }
    const QPolygonF& polygon = part.corners;
    for (double top = box.top(); top < box.bottom(); top += kStripHeight) {
        const double bottom = std::min(top + kStripHeight, box.bottom());
        double left = box.right();
        double right = box.left();
        for (qsizetype i = 0; i < polygon.size(); ++i) {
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
    return corners.isEmpty()
               ? QRectF(centre - QPointF(radius, radius), centre + QPointF(radius, radius))
               : corners.boundingRect();
}

RobotDrawing::RobotDrawing(const PictureLayout& layout, const RobotState& robot)
    : layout_(layout), robot_(robot), parts_(robotParts(layout, robot)),
      topFigures_(topFigures(robot)), sideFigures_(sideFigures(robot)) {}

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
        if (then != now || was.motorsOn[then.motor] != robot_.motorsOn[now.motor]) {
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

void RobotDrawing::paint(QPainter& painter, const std::vector<PlacedPoint>& path, ScriptMarks marks,
                         const PictureStyle& style, const QRegion& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    // What lies outside the area is not drawn at all, which saves laying out
    // its text too.
    for (const RobotPart& part : parts_)
        if (touches(area, part.bounds()))
            paintPart(painter, part, robot_, style);
    paintMarks(painter, path, marks, style, area);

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
    painter.restore();
}

} // namespace robot_view
