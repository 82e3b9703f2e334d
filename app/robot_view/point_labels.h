// The numbers of the script's lines in the window "Ansicht": which lines a
// label names, and where it stands beside its point in each view. A label
// is drawn over the robot (the arm sweeps every point's surroundings in some
// pose, so no place beside a point stays clear of it), on a plate of the
// background, and is placed where it covers no other label and no point,
// inside its view, and, where the room allows, nearer its own point than
// any other.
#pragma once

#include "app/robot_view/picture_layout.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

namespace robot_view {

// The line numbers of the points of one view (PlacedPoint::top or ::side),
// 1 for the first line, at the point of the first line they name: every
// line's up to 40 lines, beyond only the first's and the last's; lines at
// one place share a label ("3, 4").
std::vector<std::pair<QPointF, QString>> lineNumbers(const std::vector<PlacedPoint>& path,
                                                     QPointF PlacedPoint::*view);

struct PointLabel {
    QRectF plate; // where it is drawn, its text centred in it
    QString text;
    QPointF point; // the point it names

    friend bool operator==(const PointLabel&, const PointLabel&) = default;
};

// The labels of both views, the view from above first, for text in `font`.
// A label goes beside its point, clear of the square of a selected line,
// preferably away from the robot's column: from above outwards, from the
// side to the right. Only where no place is free inside the view does it
// overlap.
std::vector<PointLabel> placeLabels(const PictureLayout& layout,
                                    const std::vector<PlacedPoint>& path, const QFont& font);

} // namespace robot_view
