#include "app/release_watch.h"

#include <QCoreApplication>
#include <QEvent>

ReleaseWatch::ReleaseWatch(std::function<void()> onRelease) : onRelease_(std::move(onRelease)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ReleaseWatch::~ReleaseWatch() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ReleaseWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        onRelease_();
    // The release still goes where it was sent.
    return false;
}
