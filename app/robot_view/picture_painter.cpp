#include "app/robot_view/picture_painter.h"

#include "app/teach_in/control_tags.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace robot_view {

namespace {

// Line numbers beside every point up to this many lines; beyond, only the
// first and the last are numbered.
constexpr size_t kNumberedLinesMax = 40;
constexpr double kPointRadius = 3;
constexpr double kUnderWayRadius = 7;
constexpr double kSelectedHalfSide = 7;
constexpr double kArmWidth = 8;
constexpr double kCarriageHalfWidth = 11;
constexpr double kCarriageHalfHeight = 7;
constexpr double kColumnTopOverhang = 8;
constexpr double kAuxiliaryMotorRadius = 7;

QString axisFigure(const char* name, int32_t position, int32_t limit, bool sure) {
    return QString::fromUtf8(name) + QLatin1Char(' ') + QString::number(position) +
           (sure ? QString() : QStringLiteral("?")) + QStringLiteral(" / ") +
           QString::number(limit);
}

// A part of the robot: filled in its motor's colour, and while the positions
// are not sure drawn dashed and hatched, which reads without colour too.
void paintPart(QPainter& painter, const QPainterPath& outline, bool motorRuns,
               const RobotState& robot, const PictureStyle& style) {
    painter.setPen(QPen(style.ink, 1, robot.positionsSure ? Qt::SolidLine : Qt::DashLine));
    painter.setBrush(motorRuns ? style.running : style.stopped);
    painter.drawPath(outline);
    if (!robot.positionsSure) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(style.ink, Qt::BDiagPattern));
        painter.drawPath(outline);
    }
}

QPainterPath rectangle(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A bar of `width` from `from` to `to`.
QPainterPath bar(QPointF from, QPointF to, double width) {
    const QLineF line(from, to);
    QLineF normal = line.normalVector();
    normal.setLength(width / 2);
    const QPointF across = normal.p2() - normal.p1();
    QPainterPath path;
    path.addPolygon(QPolygonF({from + across, to + across, to - across, from - across}));
    path.closeSubpath();
    return path;
}

void paintPoint(QPainter& painter, QPointF at, bool closes, const PictureStyle& style) {
    painter.setPen(QPen(style.ink, 1));
    painter.setBrush(closes ? style.ink : style.background);
    painter.drawEllipse(at, kPointRadius, kPointRadius);
}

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

// The line numbers beside the points of one view; lines that share a place
// share one label ("3, 4").
std::vector<std::pair<QPointF, QString>> numbersAt(const std::vector<const PlacedPoint*>& points,
                                                   QPointF PlacedPoint::*view) {
    std::vector<std::pair<QPointF, QString>> labels;
    for (const PlacedPoint* point : points) {
        const QPointF at = point->*view;
        const QString number = QString::number(point->row + 1);
        const auto same = std::find_if(labels.begin(), labels.end(), [&](const auto& label) {
            return QLineF(label.first, at).length() < 1;
        });
        if (same == labels.end())
            labels.emplace_back(at, number);
        else
            same->second += QStringLiteral(", ") + number;
    }
    return labels;
}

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
    painter.setPen(style.ink);
    std::vector<const PlacedPoint*> numbered;
    if (path.size() <= kNumberedLinesMax) {
        for (const PlacedPoint& point : path)
            numbered.push_back(&point);
    } else if (!path.empty()) {
        numbered = {&path.front(), &path.back()};
    }
    for (QPointF PlacedPoint::*view : {&PlacedPoint::top, &PlacedPoint::side})
        for (const auto& [at, text] : numbersAt(numbered, view))
            painter.drawText(at + QPointF(kPointRadius + 2, -kPointRadius - 1), text);
}

const PlacedPoint* pointOfRow(const std::vector<PlacedPoint>& path, int row) {
    const auto found = std::lower_bound(path.begin(), path.end(), row,
                                        [](const PlacedPoint& p, int r) { return p.row < r; });
    return found != path.end() && found->row == row ? &*found : nullptr;
}

void paintTopRobot(QPainter& painter, const TopViewFrame& top, const Pose& pose,
                   const RobotState& robot, const PictureStyle& style) {
    const QPointF end = topViewPoint(top, pose);
    paintPart(painter, circle(top.column, top.columnRadius), robot.motorsOn[0], robot, style);
    paintPart(painter, bar(top.column, end, kArmWidth), robot.motorsOn[1], robot, style);
    paintPart(painter, circle(end, kArmWidth * 0.75), robot.motorsOn[3], robot, style);
}

void paintSideRobot(QPainter& painter, const SideViewFrame& side, const Pose& pose,
                    const RobotState& robot, const PictureStyle& style) {
    const QPointF end = sideViewPoint(side, pose);
    const double armY = end.y();
    paintPart(painter,
              rectangle(QRectF(
                  QPointF(side.columnX - side.columnHalfWidth, side.topY - kColumnTopOverhang),
                  QPointF(side.columnX + side.columnHalfWidth, side.groundY))),
              robot.motorsOn[0], robot, style);
    paintPart(painter, bar(QPointF(side.columnX, armY), end, kArmWidth), robot.motorsOn[1], robot,
              style);
    paintPart(
        painter,
        rectangle(QRectF(QPointF(side.columnX - kCarriageHalfWidth, armY - kCarriageHalfHeight),
                         QPointF(side.columnX + kCarriageHalfWidth, armY + kCarriageHalfHeight))),
        robot.motorsOn[2], robot, style);
    const double below = armY + kArmWidth / 2;
    if (robot.gripper) {
        // Two jaws hanging from the arm's end, apart as far as the gripper is open.
        const double gap = gripperGap(side, pose);
        const double jaw = side.jawWidth;
        QPainterPath jaws;
        jaws.addRect(QRectF(end.x() - gap / 2 - jaw, below, jaw, side.jawLength));
        jaws.addRect(QRectF(end.x() + gap / 2, below, jaw, side.jawLength));
        jaws.addRect(QRectF(end.x() - side.widestGripperGap / 2 - jaw, below,
                            side.widestGripperGap + 2 * jaw, 2));
        paintPart(painter, jaws, robot.motorsOn[3], robot, style);
        return;
    }
    const QPointF motor(end.x(), below + kAuxiliaryMotorRadius);
    paintPart(painter, circle(motor, kAuxiliaryMotorRadius), robot.motorsOn[3], robot, style);
    painter.setPen(style.ink);
    painter.drawText(QRectF(motor - QPointF(kAuxiliaryMotorRadius, kAuxiliaryMotorRadius),
                            QSizeF(2 * kAuxiliaryMotorRadius, 2 * kAuxiliaryMotorRadius)),
                     Qt::AlignCenter, QStringLiteral("M"));
}

void paintMarks(QPainter& painter, const std::vector<PlacedPoint>& path, ScriptMarks marks,
                const PictureStyle& style) {
    if (const PlacedPoint* underWay = pointOfRow(path, marks.rowUnderWay)) {
        painter.setPen(QPen(style.ink, 2));
        painter.setBrush(style.underWay);
        for (QPointF at : {underWay->top, underWay->side})
            painter.drawEllipse(at, kUnderWayRadius, kUnderWayRadius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.ink);
        for (QPointF at : {underWay->top, underWay->side})
            painter.drawEllipse(at, kPointRadius - 1, kPointRadius - 1);
    }
    if (const PlacedPoint* selected = pointOfRow(path, marks.selectedRow)) {
        painter.setPen(QPen(style.ink, 2));
        painter.setBrush(Qt::NoBrush);
        const QPointF corner(kSelectedHalfSide, kSelectedHalfSide);
        for (QPointF at : {selected->top, selected->side})
            painter.drawRect(QRectF(at - corner, at + corner));
    }
}

} // namespace

bool gripperValueCloses(int32_t value, bool gripper) {
    // A gripper shuts on "+" alone; an auxiliary motor runs on any direction.
    return gripper ? value == GripperClose : value != GripperOpen;
}

QString topFigures(const RobotState& robot) {
    return axisFigure("Säule", robot.positions[0], robot.limits[0], robot.positionsSure) +
           QStringLiteral("    ") +
           axisFigure("ArmH", robot.positions[1], robot.limits[1], robot.positionsSure);
}

QString sideFigures(const RobotState& robot) {
    const QString vertical =
        axisFigure("ArmV", robot.positions[2], robot.limits[2], robot.positionsSure);
    const QString motor4 =
        robot.gripper
            ? axisFigure("Greifer", robot.positions[3], robot.limits[3], robot.positionsSure)
            : (robot.motorsOn[3] ? QStringLiteral("Zusatz an") : QStringLiteral("Zusatz aus"));
    return vertical + QStringLiteral("    ") + motor4;
}

QString notSureSign() {
    return QStringLiteral("Positionen nicht sicher");
}

void paintBackdrop(QPainter& painter, const PictureLayout& layout,
                   const std::vector<PlacedPoint>& path, bool gripper, const PictureStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    painter.fillRect(QRectF(QPointF(0, 0), layout.size), style.background);
    painter.setPen(style.ink);
    painter.drawText(layout.topTitle, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Von oben"));
    painter.drawText(layout.sideTitle, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Von der Seite"));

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

void paintRobot(QPainter& painter, const PictureLayout& layout, const RobotState& robot,
                const std::vector<PlacedPoint>& path, ScriptMarks marks,
                const PictureStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    const Pose pose = poseAt(robot.positions, robot.limits);
    paintTopRobot(painter, layout.top, pose, robot, style);
    paintSideRobot(painter, layout.side, pose, robot, style);
    paintMarks(painter, path, marks, style);

    painter.setPen(style.ink);
    painter.drawText(layout.topFigures, Qt::AlignLeft | Qt::AlignVCenter, topFigures(robot));
    painter.drawText(layout.sideFigures, Qt::AlignLeft | Qt::AlignVCenter, sideFigures(robot));
    if (!robot.positionsSure) {
        QFont bold = style.font;
        bold.setBold(true);
        painter.setFont(bold);
        for (const QRectF& title : {layout.topTitle, layout.sideTitle})
            painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter, notSureSign());
    }
    painter.restore();
}

} // namespace robot_view
