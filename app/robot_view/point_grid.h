// The points of one view sorted into the cells of a grid, so that the points
// near a place are found without going through all of them: a script may
// have 100,000 lines.
#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

namespace robot_view {

class PointGrid {
public:
    PointGrid(const QRectF& area, const std::vector<QPointF>& points);

    // Whether a point nearer than `within` to `rect` lies there, other than
    // the points at `except` (those that share its label).
    bool anyNear(const QRectF& rect, double within, QPointF except) const;

private:
    int column(double x) const;
    int row(double y) const;

    QRectF area_;
    int columns_ = 1;
    int rows_ = 1;
    // The points cell by cell, row by row: cell i's are
    // points_[cellStart_[i] .. cellStart_[i + 1]).
    std::vector<int> cellStart_;
    std::vector<QPointF> points_;
};

// The distance from `point` to the nearest point of `rect`; 0 inside it.
double distanceTo(const QRectF& rect, QPointF point);

} // namespace robot_view
