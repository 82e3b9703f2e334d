// Where the help window first opens: beside the main window, on its right
// where there is room, else on its left; as wide as the room there allows
// (but readable), as tall as the screen allows. On a small screen it
// overlaps the main window rather than leave the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Its size inside the frame. `mainFrame` is the main window's outer frame,
// `decoration` what the window manager adds around a window (the main
// window's frame less its inside), `room` the screen's available area.
QSize helpWindowSize(const QRect& mainFrame, QSize decoration, const QRect& room);

// The top left of its outer frame `frame`, beside `mainFrame` and on the
// screen.
QPoint helpWindowFrameTopLeft(const QRect& mainFrame, QSize frame, const QRect& room);
