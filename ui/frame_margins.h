// The frame a window manager puts around a top-level window, known before
// the window is on the screen, so that the window can be placed and sized
// by its outer frame from its first showing on, and where the window and its
// frame really are once it is shown.
#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

// The frame's width on each side of the window's client area. On X11 a
// window's frame is known only while it is on the screen: there it is the
// frame the window had when it was last shown or, before its first showing,
// what the window manager says it will give it (which makes the window's
// native window); none when no window manager runs, nothing when the window
// manager cannot say. Elsewhere the window system knows it from the making
// of the window's native window on (which this makes).
std::optional<QMargins> frameMargins(QWidget& window);

// The window's client area and outer frame on the screen as the window
// system has them now. On X11 they are asked of the X server, which knows of
// a window manager's moves (or of moves it passed over) before the program's
// own idea of the window does. Nothing for a window not on the screen.
struct ScreenPlace {
    QRect client;
    QRect frame;
};
std::optional<ScreenPlace> screenPlace(QWidget& window);

// Keeps the frame the window has on the screen now for its next showing.
void rememberShownFrame(QWidget& window);
