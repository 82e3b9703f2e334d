// The robot as drawn for one state: its parts in both views and the figures
// below them, worked out once and kept, so that a window tells at once what
// the next state changes, repaints only that, and paints it without working
// it out again.
#pragma once

#include "app/robot_view/picture_layout.h"
#include "app/robot_view/picture_painter.h"

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace robot_view {

// One part of the robot: a quadrilateral or a circle, filled in the colour
// of its motor, with a label in its middle. Made for every report, so it
// holds its corners itself.
struct RobotPart {
    bool circle = false;
    std::array<QPointF, 4> corners{}; // a quadrilateral's, in order round it
    QPointF centre;                   // a circle's
    double radius = 0;
    int axis = ColumnAxis;  // its motor's: motor n drives axis n
    const char* label = ""; // UTF-8

    QRectF bounds() const;
    // Whether it reaches into `area`, with room for its pen.
    bool touches(const QRegion& area) const;
    friend bool operator==(const RobotPart&, const RobotPart&) = default;
};

class RobotDrawing {
public:
    // Each axis's limit and where its position lies, the kind of motor 4
    // and whether it runs.
    static constexpr size_t kFigureInputCount = 2 * size_t{AxisCount} + 2;

    // `before`, the drawing of the state before, lends its figures when
    // they stay as they were.
    RobotDrawing(const PictureLayout& layout, const RobotState& robot,
                 const RobotDrawing* before = nullptr);

    const RobotState& robot() const { return robot_; }
    // The same parts in the same order for every position of a model.
    const std::vector<RobotPart>& parts() const { return parts_; }

    // The areas of the picture that differ from `before`: each part that
    // moved or whose motor started or stopped, where it was and where it is
    // (a slanting part in strips that follow it), and the figures that
    // changed; the whole picture when the limits, the kind of motor 4 or the
    // trust in the positions changed; none when nothing drawn differs.
    std::vector<QRectF> changedFrom(const RobotDrawing& before) const;

    // The robot, its figures, the script's marks and its line numbers over
    // the backdrop; only what touches `area` is drawn. It leaves the
    // painter's pen, brush and font as it last set them: it is called for
    // every report.
    void paint(QPainter& painter, const std::vector<PlacedPoint>& path,
               const std::vector<PointLabel>& labels, ScriptMarks marks, const PictureStyle& style,
               const QRegion& area) const;

private:
    PictureLayout layout_;
    RobotState robot_;
    std::vector<RobotPart> parts_;
    // What the figures depend on: the limits, which end of its range each
    // position lies beyond, the kind of motor 4 and whether it runs.
    std::array<int32_t, kFigureInputCount> figureInputs_{};
    QString topFigures_;
    QString sideFigures_;
};

} // namespace robot_view
