#include "app/help_window_place.h"

#include <algorithm>

namespace {

// Wide enough for the guide's tables, and no taller than a 1024 x 768
// screen leaves below a main window at the top.
constexpr QSize kPreferred{560, 680};
// Narrower it does not get to fit beside the main window; it overlaps it
// instead.
constexpr int kNarrowest = 400;
constexpr QSize kSmallest{320, 240};
// Between the main window's frame and this window's, side by side.
constexpr int kGap = 8;

int rightOf(const QRect& mainFrame) {
    return mainFrame.right() + 1 + kGap;
}

// The outer widths free on either side of the main window.
int roomRight(const QRect& mainFrame, const QRect& room) {
    return room.right() + 1 - rightOf(mainFrame);
}
int roomLeft(const QRect& mainFrame, const QRect& room) {
    return mainFrame.left() - kGap - room.left();
}

} // namespace

QSize helpWindowSize(const QRect& mainFrame, QSize decoration, const QRect& room) {
    const int right = roomRight(mainFrame, room) - decoration.width();
    const int left = roomLeft(mainFrame, room) - decoration.width();
    const int width = right >= kNarrowest ? right : std::max(right, left);
    const int belowTop = room.bottom() + 1 - std::max(mainFrame.top(), room.top());
    const QSize size(std::clamp(width, kNarrowest, kPreferred.width()),
                     std::min(kPreferred.height(), belowTop - decoration.height()));
    return size.boundedTo(room.size() - decoration).expandedTo(kSmallest);
}

QPoint helpWindowFrameTopLeft(const QRect& mainFrame, QSize frame, const QRect& room) {
    const int right = roomRight(mainFrame, room);
    const int left = roomLeft(mainFrame, room);
    int x = 0;
    if (right >= frame.width())
        x = rightOf(mainFrame);
    else if (left >= frame.width())
        x = mainFrame.left() - kGap - frame.width();
    else
        x = right >= left ? room.right() + 1 - frame.width() : room.left();
    const int y = std::min(mainFrame.top(), room.bottom() + 1 - frame.height());
    return {std::max(room.left(), x), std::max(room.top(), y)};
}
