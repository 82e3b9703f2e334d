// What the X server and the window manager say of a top-level window's
// frame, asked over the program's own connection to the X server. Only built
// where the X library's headers are there; used on the X11 platform only.
#pragma once

#include "ui/frame_margins.h"

#include <QMargins>
#include <optional>

class QWidget;

// The frame the window manager says it will give the window, asked for
// before the window is shown as the X11 desktop standard provides (this makes
// the window's native window). None when no window manager runs; nothing
// when the window manager cannot say.
std::optional<QMargins> x11FrameEstimate(QWidget& window);

// The window and the window on the root that holds it (the frame a window
// manager put around it, or the window itself), where the X server has them
// now. Nothing when the server does not know the window.
std::optional<ScreenPlace> x11Place(QWidget& window);
