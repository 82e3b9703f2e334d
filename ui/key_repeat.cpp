#include "ui/key_repeat.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef ARMILO_HAVE_XCB
#include "ui/x11_key_state.h"
#endif

bool isAutoRepeat(const QKeyEvent& event) {
    if (event.isAutoRepeat())
        return true;
#ifdef ARMILO_HAVE_XCB
    // A release of a key that is still down is a repeat's.
    if (event.type() == QEvent::KeyRelease &&
        QGuiApplication::platformName() == QLatin1String("xcb") && event.nativeScanCode() != 0)
        return x11KeyDown(event.nativeScanCode());
#endif
    return false;
}
