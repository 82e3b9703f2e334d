// Puts a top-level window's outer frame at a given place, with or without a
// window manager. A window manager adds its frame only once the window is
// shown, and until then the window system places the client area where the
// frame was asked for (so a window that saves its frame's place would creep
// up the screen by the title bar at every start). Once the frame is known,
// the window is moved once so that the frame sits where it belongs; without
// a window manager frame and client area are the same and nothing moves.
#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// `place` gives the frame's top-left corner for the frame's outer size, which
// is known only once the window manager has framed the window.
void placeFrame(QWidget& window, std::function<QPoint(QSize frameSize)> place);
