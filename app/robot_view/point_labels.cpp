#include "app/robot_view/point_labels.h"

#include "app/robot_view/point_grid.h"

#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

namespace robot_view {

namespace {

// Line numbers beside every point up to this many lines; beyond, only the
// first and the last are numbered.
constexpr size_t kNumberedLinesMax = 40;
// Between a point and its label: clear of the square that frames a selected
// line, and of its pen.
constexpr double kGap = kSelectedHalfSide + 2;
// No label comes nearer a point: its circle and its outline's pen.
constexpr double kPointClearance = kPointRadius + 1;
// Between two labels.
constexpr double kLabelSpacing = 1;
// Around a label's text on its plate.
constexpr double kPlatePadding = 1;
// The directions tried from a point, the preferred first, then turning away
// from it on both sides in steps of 360° / kDirections.
constexpr int kDirections = 12;

// The plate of `size` beside `point` in the direction `towards` (a unit
// vector), just outside the square of half side `gap` around the point.
QRectF plateBeside(QPointF point, QPointF towards, double gap, QSizeF size) {
    const auto along = [](double room, double component) {
        return std::abs(component) < 1e-9 ? std::numeric_limits<double>::infinity()
                                          : room / std::abs(component);
    };
    const double distance = std::min(along(gap + size.width() / 2, towards.x()),
                                     along(gap + size.height() / 2, towards.y()));
    const QPointF centre = point + towards * distance;
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

std::vector<QPointF> directionsFrom(QPointF preferred) {
    std::vector<QPointF> directions{preferred};
    for (int step = 1; step <= kDirections / 2; ++step)
        for (const int side : {-1, 1}) {
            if (step == kDirections / 2 && side > 0)
                break; // straight back, once
            const double turn = side * step * 2 * std::numbers::pi / kDirections;
            directions.emplace_back(preferred.x() * std::cos(turn) - preferred.y() * std::sin(turn),
                                    preferred.x() * std::sin(turn) +
                                        preferred.y() * std::cos(turn));
        }
    return directions;
}

struct ViewOfLabels {
    QRectF area;
    QPointF PlacedPoint::*point;
    // The direction a label goes preferably from a point.
    std::function<QPointF(QPointF)> preferred;
};

std::vector<QPointF> pointsOf(const std::vector<PlacedPoint>& path, QPointF PlacedPoint::*view) {
    std::vector<QPointF> points;
    points.reserve(path.size());
    for (const PlacedPoint& point : path)
        points.push_back(point.*view);
    return points;
}

// Inside the view, over none of the plates placed before, near no point.
bool isFree(const QRectF& plate, QPointF point, const QRectF& area, const PointGrid& points,
            const std::vector<QRectF>& placed) {
    if (!area.contains(plate))
        return false;
    const QRectF spaced =
        plate.adjusted(-kLabelSpacing, -kLabelSpacing, kLabelSpacing, kLabelSpacing);
    for (const QRectF& other : placed)
        if (spaced.intersects(other))
            return false;
    return !points.anyNear(plate, kPointClearance, point);
}

// The plate of `size` for the label of `point`, beside the plates placed before.
QRectF plateFor(QPointF point, QSizeF size, const ViewOfLabels& view, const PointGrid& points,
                const std::vector<QRectF>& placed) {
    const std::vector<QPointF> directions = directionsFrom(view.preferred(point));
    const double farthest = std::hypot(view.area.width(), view.area.height());
    // Ring by ring outwards: the nearest ring with a free place gives it,
    // one nearer its own point than any other if it has one.
    for (double gap = kGap; gap <= farthest; gap += size.height()) {
        std::optional<QRectF> free;
        for (const QPointF& towards : directions) {
            const QRectF plate = plateBeside(point, towards, gap, size);
            if (!isFree(plate, point, view.area, points, placed))
                continue;
            if (!points.anyNear(plate, distanceTo(plate, point), point))
                return plate;
            if (!free)
                free = plate;
        }
        if (free)
            return *free;
    }
    // No room anywhere: beside the point all the same, inside the view.
    QRectF plate = plateBeside(point, directions.front(), kGap, size);
    plate.moveLeft(std::clamp(plate.left(), view.area.left(),
                              std::max(view.area.left(), view.area.right() - size.width())));
    plate.moveTop(std::clamp(plate.top(), view.area.top(),
                             std::max(view.area.top(), view.area.bottom() - size.height())));
    return plate;
}

QPointF unit(QPointF vector) {
    const double length = std::hypot(vector.x(), vector.y());
    return length > 0 ? vector / length : QPointF(1, 0);
}

} // namespace

std::vector<std::pair<QPointF, QString>> lineNumbers(const std::vector<PlacedPoint>& path,
                                                     QPointF PlacedPoint::*view) {
    std::vector<const PlacedPoint*> numbered;
    if (path.size() <= kNumberedLinesMax) {
        for (const PlacedPoint& point : path)
            numbered.push_back(&point);
    } else if (!path.empty()) {
        numbered = {&path.front(), &path.back()};
    }
    std::vector<std::pair<QPointF, QString>> labels;
    for (const PlacedPoint* point : numbered) {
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

std::vector<PointLabel> placeLabels(const PictureLayout& layout,
                                    const std::vector<PlacedPoint>& path, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QPointF column = layout.top.column;
    const ViewOfLabels views[] = {
        // From above the arm reaches out from the column.
        {layout.top.area, &PlacedPoint::top, [column](QPointF at) { return unit(at - column); }},
        // From the side it comes from the column on the left, and the
        // gripper hangs below its end.
        {layout.side.area, &PlacedPoint::side, [](QPointF) { return QPointF(1, 0); }},
    };
    std::vector<PointLabel> labels;
    for (const ViewOfLabels& view : views) {
        const PointGrid points(view.area, pointsOf(path, view.point));
        std::vector<QRectF> placed;
        for (const auto& [at, text] : lineNumbers(path, view.point)) {
            const QSizeF size(metrics.horizontalAdvance(text) + 2 * kPlatePadding,
                              metrics.height());
            placed.push_back(plateFor(at, size, view, points, placed));
            labels.push_back({placed.back(), text, at});
        }
    }
    return labels;
}

} // namespace robot_view
