/*
 * Finds controls by name in kMainWindowPlaces and turns their parent-relative rectangles into
 * client-area ones, from which the two point helpers start.
 */
#include "tests/e2e/layout_places.h"

#include "tests/app/main_window_places.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

const Place& place(const char* name) {
    for (const Place& candidate : kMainWindowPlaces)
        if (std::strcmp(candidate.name, name) == 0)
            return candidate;
    throw std::invalid_argument(std::string("no control ") + name + " in the layout");
}

} // namespace

QRect clientRect(const char* name) {
    const Place& control = place(name);
    if (std::strcmp(control.parent, "client") == 0)
        return control.geometry;
    // Climbs parent by parent until "client", adding each offset: a control at (5,6) in a panel at
    // (100,40) comes out at (105,46), its size unchanged. A parent absent from the table throws.
    return control.geometry.translated(clientRect(control.parent).topLeft());
}

QPoint middleOf(const char* name) {
    // QRect::center() rounds down; a 17-pixel square has its middle at 8.
    const QRect rect = clientRect(name);
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

QPoint insideOf(const char* name, QPoint offset) {
    return clientRect(name).topLeft() + offset;
}
