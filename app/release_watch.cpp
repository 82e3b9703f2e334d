#include "app/release_watch.h"

#include "ui/exception_guard.h"

#include <QCoreApplication>
#include <QEvent>

ReleaseWatch::ReleaseWatch(DialogService& dialogs, std::function<void()> onRelease)
    : dialogs_(dialogs), onRelease_(std::move(onRelease)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ReleaseWatch::~ReleaseWatch() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ReleaseWatch::eventFilter(QObject*, QEvent* event) {
    // Called from the event loop, like a control's handler.
    if (event->type() == QEvent::MouseButtonRelease)
        guarded(dialogs_, onRelease_);
    // The release still goes where it was sent.
    return false;
}
