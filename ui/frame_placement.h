// Puts a top-level window's outer frame at a given place, with or without a
// window manager, from the window's first showing on. On X11 a window manager
// adds its frame only once the window is shown; the frame it will add is
// asked for beforehand (see frame_margins.h), so that the window appears
// with its frame at its place. Should the window manager frame it otherwise
// or pass over the place asked for, the window is moved there once its frame
// is known, a few times if need be; without a window manager frame and
// client area are the same and nothing moves.
#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// `place` gives the frame's top-left corner for the frame's outer size, which
// is known only once the window manager has framed the window.
void placeFrame(QWidget& window, std::function<QPoint(QSize frameSize)> place);
