/*
 * Tells by event-loop depth whether an event came from the connection's own pump or from a loop
 * opened inside it. processEvents records the current level; the event filter latches Escape only
 * at that level, and the timer polls only at deeper ones. With a pump at level 1, a message box
 * runs at level 2, so Escape there is ignored while polling goes on.
 */
#include "ui/qt_platform_services.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <chrono>
#include <utility>

namespace {

// As often as a wait polls the simulated interface, and more often than the
// serial one answers.
constexpr int kNestedPollMs = 1;

} // namespace

QtPlatformServices::QtPlatformServices(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    nestedTimer_.setTimerType(Qt::PreciseTimer);
    nestedTimer_.setInterval(kNestedPollMs);
    connect(&nestedTimer_, &QTimer::timeout, this, [this] {
        // Only from a loop deeper than the pump's: in the pump's own turn the
        // wait polls by itself.
        if (nestedPoll_ && pumpLoopLevel_ >= 0 &&
            QThread::currentThread()->loopLevel() > pumpLoopLevel_)
            nestedPoll_();
    });
}

QtPlatformServices::~QtPlatformServices() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// Wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction of two ticks stays right across
// the wrap.
uint32_t QtPlatformServices::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void QtPlatformServices::sleep(uint32_t ms) {
    QThread::msleep(ms);
}

bool QtPlatformServices::escapePressed() {
    return escapeLatched_;
}

void QtPlatformServices::discardEscape() {
    escapeLatched_ = false;
}

void QtPlatformServices::processEvents() {
    // Pumps can nest: the outer level is put back afterwards, and -1 once the outermost ends.
    const int outerPump = std::exchange(pumpLoopLevel_, QThread::currentThread()->loopLevel());
    QCoreApplication::processEvents();
    pumpLoopLevel_ = outerPump;
}

void QtPlatformServices::watchNestedLoops(std::function<void()> poll) {
    nestedPoll_ = std::move(poll);
    // An empty function ends the watch.
    if (nestedPoll_)
        nestedTimer_.start();
    else
        nestedTimer_.stop();
}

bool QtPlatformServices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && pumpLoopLevel_ >= 0 &&
            QThread::currentThread()->loopLevel() == pumpLoopLevel_)
            escapeLatched_ = true;
    }
    // The latch only observes; the key still reaches its widget.
    return QObject::eventFilter(watched, event);
}
