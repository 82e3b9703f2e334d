/*
 * Finds how wide a window's frame is and where it stands. On X11 the margins are kept in a dynamic
 * property of the window, first filled from an estimate. Once the window is visible,
 * rememberShownFrame overwrites them with measured ones, which later frameMargins calls then
 * return.
 */
#include "ui/frame_margins.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#ifdef ARMILO_HAVE_XCB
#include "ui/x11_window_frame.h"
#endif

namespace {

constexpr const char* kRemembered = "armiloFrameMargins";

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// QRect's right and bottom lie one pixel inside the edge in both rectangles, so this cancels out:
// frame right 107 and client right 103 give 4.
QMargins between(const QRect& frame, const QRect& client) {
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

} // namespace

std::optional<QMargins> frameMargins(QWidget& window) {
    if (!onX11()) {
        // Known from the native window's making on.
        window.winId();
        // The handle may be null until winId() has made the native window.
        return window.windowHandle()->frameMargins();
    }
    if (const QVariant remembered = window.property(kRemembered); remembered.isValid())
        return remembered.value<QMargins>();
#ifdef ARMILO_HAVE_XCB
    const std::optional<QMargins> estimate = x11FrameEstimate(window);
    if (estimate)
        window.setProperty(kRemembered, QVariant::fromValue(*estimate));
    // An empty estimate was not stored, so the next call asks again.
    return estimate;
#else
    return std::nullopt;
#endif
}

std::optional<ScreenPlace> screenPlace(QWidget& window) {
    if (!window.isVisible())
        return std::nullopt;
#ifdef ARMILO_HAVE_XCB
    if (onX11())
        return x11Place(window);
#endif
    return ScreenPlace{window.geometry(), window.frameGeometry()};
}

void rememberShownFrame(QWidget& window) {
    if (const std::optional<ScreenPlace> place = screenPlace(window))
        window.setProperty(kRemembered, QVariant::fromValue(between(place->frame, place->client)));
}
