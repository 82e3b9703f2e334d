// The robot as drawn for one state: its parts in both views and the figures
// below them, worked out once and kept, so that a window tells at once what
// the next state changes, repaints only that, and paints it without working
// it out again.
#pragma once

#include "app/robot_view/picture_layout.h"
#include "app/robot_view/picture_painter.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <vector>

class QPainter;

namespace robot_view {

// One part of the robot: a convex polygon or a circle, filled in the colour
// of its motor, with a label in its middle.
struct RobotPart {
    QPolygonF corners; // a polygon's; empty for a circle
    QPointF centre;    // a circle's
    double radius = 0;
    size_t motor = 0; // 0-3: motors 1 to 4
    QString label;

    QRectF bounds() const;
    friend bool operator==(const RobotPart&, const RobotPart&) = default;
};

class RobotDrawing {
public:
    RobotDrawing(const PictureLayout& layout, const RobotState& robot);

    const RobotState& robot() const { return robot_; }
    // The same parts in the same order for every position of a model.
    const std::vector<RobotPart>& parts() const { return parts_; }

    // The areas of the picture that differ from `before`: each part that
    // moved or whose motor started or stopped, where it was and where it is
    // (a slanting part in strips that follow it), and the figures that
    // changed; the whole picture when the limits, the kind of motor 4 or the
    // trust in the positions changed; none when nothing drawn differs.
    std::vector<QRectF> changedFrom(const RobotDrawing& before) const;

    // The robot, its figures and the script's marks over the backdrop; only
    // what touches `area` is drawn.
    void paint(QPainter& painter, const std::vector<PlacedPoint>& path, ScriptMarks marks,
               const PictureStyle& style, const QRegion& area) const;

private:
    PictureLayout layout_;
    RobotState robot_;
    std::vector<RobotPart> parts_;
    QString topFigures_;
    QString sideFigures_;
};

} // namespace robot_view
