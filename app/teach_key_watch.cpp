/*
 * Filters the whole application's events and offers keys to the teaching input as KeyStroke
 * values. A press is offered only when it goes to the window or a widget in it, a release wherever
 * it goes, so that a held jog can end. A key the input declines travels on to its control.
 */
#include "app/teach_key_watch.h"

#include "app/teaching_input/teaching_input.h"
#include "ui/exception_guard.h"
#include "ui/key_repeat.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

TeachKeyWatch::TeachKeyWatch(QWidget& window, TeachingInput& input, DialogService& dialogs)
    : window_(window), input_(input), dialogs_(dialogs) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TeachKeyWatch::~TeachKeyWatch() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

KeyStroke TeachKeyWatch::strokeOf(const QKeyEvent& event) {
    KeyStroke stroke;
    stroke.key = event.key();
    stroke.modifiers = event.modifiers();
    // Without the window system's key code (offscreen) the key itself.
    stroke.physicalKey =
        event.nativeScanCode() != 0 ? event.nativeScanCode() : static_cast<quint32>(event.key());
    stroke.autoRepeat = isAutoRepeat(event);
    return stroke;
}

// The type test must come first: an application filter also sees objects that are not widgets, for
// which the cast would be invalid.
bool TeachKeyWatch::inWindow(QObject* watched) const {
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &window_;
}

bool TeachKeyWatch::eventFilter(QObject* watched, QEvent* event) {
    // Called from the event loop, like a control's handler: a jog runs in here.
    bool taken = false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (inWindow(watched))
            guarded(dialogs_,
                    [&] { taken = input_.keyPressed(strokeOf(*static_cast<QKeyEvent*>(event))); });
        break;
    case QEvent::KeyRelease:
        // keyReleased stands left of && so that it runs for releases outside the window too.
        guarded(dialogs_, [&] {
            taken =
                input_.keyReleased(strokeOf(*static_cast<QKeyEvent*>(event))) && inWindow(watched);
        });
        break;
    case QEvent::WindowDeactivate:
        // Qt passes this event on to child widgets as well; only the window's own counts.
        if (watched == &window_)
            guarded(dialogs_, [&] { input_.keyboardLost(); });
        break;
    default:
        break;
    }
    return taken;
}
