#include "ui/qt_platform_services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <chrono>

QtPlatformServices::QtPlatformServices(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QtPlatformServices::~QtPlatformServices() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

uint32_t QtPlatformServices::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void QtPlatformServices::sleep(uint32_t ms) {
    QThread::msleep(ms);
}

bool QtPlatformServices::escapePressed() {
    const bool pressed = escapeDown_ || escapeLatched_;
    escapeLatched_ = false;
    return pressed;
}

void QtPlatformServices::processEvents() {
    QCoreApplication::processEvents();
}

bool QtPlatformServices::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escapeDown_ = escapeLatched_ = true;
        break;
    case QEvent::KeyRelease: {
        // Auto-repeat sends releases while the key is still held.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat())
            escapeDown_ = false;
        break;
    }
    case QEvent::ApplicationStateChange:
        // The release goes to another program: do not keep the key down for ever.
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive)
            escapeDown_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
