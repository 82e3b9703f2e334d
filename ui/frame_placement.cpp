#include "ui/frame_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// Watches the window until its frame is known and at its place, moving it
// there, then goes; from then on the window is wherever the user puts it.
class FramePlacer : public QObject {
public:
    static constexpr const char* Name = "armiloFramePlacer";
    static constexpr int PollMs = 25;
    static constexpr int GiveUpMs = 3000;
    static constexpr int MaxMoves = 5;

    FramePlacer(QWidget& window, std::function<QPoint(QSize)> place)
        : QObject(&window), window_(window), place_(std::move(place)) {
        setObjectName(QString::fromLatin1(Name));
        // The frame may become known with no event to the window at all (the
        // window manager only announces its size): look for a while.
        poll_.setInterval(PollMs);
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (++ticks_ * PollMs > GiveUpMs)
                poll_.stop();
            correct();
        });
        window_.installEventFilter(this);
        watchNativeWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == &window_) {
                watchNativeWindow();
                ticks_ = 0;
                poll_.start();
            }
            break;
        case QEvent::Expose:
        case QEvent::Move:
            // The native window takes the expose after its filters have seen it.
            QTimer::singleShot(0, this, [this] { correct(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The frame is known only after the window is mapped, which its native
    // window learns first (expose), often without any move.
    void watchNativeWindow() {
        if (QWindow* native = window_.windowHandle(); native && native != native_) {
            native_ = native;
            native->installEventFilter(this);
        }
    }

    void correct() {
        // Asked before the window manager has framed the window, the window
        // system answers "no frame" and keeps that answer: ask only once the
        // window is on the screen.
        if (done_ || !window_.isVisible() || !native_ || !native_->isExposed())
            return;
        const QRect frame = window_.frameGeometry();
        if (frame == window_.geometry())
            return; // no frame (yet)
        const QPoint wanted = place_(frame.size());
        if (frame.topLeft() == wanted) {
            finish();
            return;
        }
        // A window manager still placing the window may pass over a move:
        // look again until the frame is there.
        if (++moves_ > MaxMoves) {
            finish();
            return;
        }
        window_.move(wanted);
    }

    void finish() {
        done_ = true;
        poll_.stop();
        window_.removeEventFilter(this);
        if (native_)
            native_->removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    std::function<QPoint(QSize)> place_;
    QPointer<QWindow> native_;
    QTimer poll_;
    int ticks_ = 0;
    int moves_ = 0;
    bool done_ = false;
};

} // namespace

void placeFrame(QWidget& window, std::function<QPoint(QSize frameSize)> place) {
    // Where the frame goes if the window has none, or has it already. On X11
    // a window's frame is unknown until the window manager has framed it,
    // and a frame asked for earlier is taken as none for good: a window not
    // yet on the screen there is given its client area's place, so that
    // nothing asks for its frame before it has one.
    const bool frameUnknownUntilShown = QGuiApplication::platformName() == QLatin1String("xcb") &&
                                        !window.testAttribute(Qt::WA_WState_Created);
    if (frameUnknownUntilShown) {
        if (!window.testAttribute(Qt::WA_Resized))
            window.adjustSize();
        window.setGeometry(QRect(place(window.size()), window.size()));
    } else {
        window.move(place(window.frameGeometry().size()));
    }
    // A window placed again (a dialog shown once more) has one watcher only.
    delete window.findChild<QObject*>(QString::fromLatin1(FramePlacer::Name),
                                      Qt::FindDirectChildrenOnly);
    if (frameUnknownUntilShown)
        new FramePlacer(window, std::move(place));
}
