#include "app/robot_view/point_grid.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace robot_view {

namespace {

// About a label's width: a search looks into a few cells.
constexpr double kCellSide = 8;
// Points nearer than this share a place, and a label.
constexpr double kSamePlace = 1;

} // namespace

double distanceTo(const QRectF& rect, QPointF point) {
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

PointGrid::PointGrid(const QRectF& area, const std::vector<QPointF>& points)
    : area_(area), columns_(std::max(1, static_cast<int>(std::ceil(area.width() / kCellSide)))),
      rows_(std::max(1, static_cast<int>(std::ceil(area.height() / kCellSide)))) {
    const auto cellOf = [this](QPointF point) {
        return static_cast<size_t>(row(point.y()) * columns_ + column(point.x()));
    };
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    for (const QPointF& point : points)
        ++cellStart_[cellOf(point) + 1];
    for (size_t cell = 0; cell < cells; ++cell)
        cellStart_[cell + 1] += cellStart_[cell];
    std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
    points_.resize(points.size());
    for (const QPointF& point : points)
        points_[static_cast<size_t>(next[cellOf(point)]++)] = point;
}

int PointGrid::column(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - area_.left()) / kCellSide)), 0,
                      columns_ - 1);
}

int PointGrid::row(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - area_.top()) / kCellSide)), 0, rows_ - 1);
}

bool PointGrid::anyNear(const QRectF& rect, double within, QPointF except) const {
    // A point outside the area lies in the nearest cell at its edge, which
    // the search reaches as long as it reaches that edge.
    const QRectF reach = rect.adjusted(-within, -within, within, within);
    for (int r = row(reach.top()); r <= row(reach.bottom()); ++r)
        for (int c = column(reach.left()); c <= column(reach.right()); ++c) {
            const size_t cell = static_cast<size_t>(r * columns_ + c);
            for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const QPointF point = points_[static_cast<size_t>(i)];
                if (distanceTo(rect, point) < within &&
                    QLineF(point, except).length() >= kSamePlace)
                    return true;
            }
        }
    return false;
}

} // namespace robot_view
