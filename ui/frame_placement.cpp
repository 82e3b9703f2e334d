#include "ui/frame_placement.h"

#include "ui/frame_margins.h"

#include <QElapsedTimer>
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
    // A window manager takes a moment to carry out a move, or to pass over
    // it: until then the window's frame is not judged again.
    static constexpr int MoveSettleMs = 100;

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
        // The frame is there once the window is on the screen.
        if (done_ || !window_.isVisible() || !native_ || !native_->isExposed())
            return;
        if (moves_ > 0 && sinceMove_.elapsed() < MoveSettleMs)
            return;
        // Where the window system has the frame, not where the program asked
        // it to be: a window manager may have passed over the last move.
        const std::optional<ScreenPlace> place = screenPlace(window_);
        if (!place || place->frame == place->client)
            return; // no frame (yet)
        rememberShownFrame(window_);
        const QPoint wanted = place_(place->frame.size());
        if (place->frame.topLeft() == wanted) {
            finish();
            return;
        }
        // A window manager still placing the window may pass over a move:
        // look again until the frame is there.
        if (++moves_ > MaxMoves) {
            finish();
            return;
        }
        // Moved through its native window, whose idea of the place follows the
        // window system's; the widget's may still hold a move passed over.
        native_->setPosition(wanted + place->client.topLeft() - place->frame.topLeft());
        sinceMove_.restart();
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
    QElapsedTimer sinceMove_;
    bool done_ = false;
};

} // namespace

void placeFrame(QWidget& window, std::function<QPoint(QSize frameSize)> place) {
    // A window placed again (a dialog shown once more) has one watcher only.
    delete window.findChild<QObject*>(QString::fromLatin1(FramePlacer::Name),
                                      Qt::FindDirectChildrenOnly);
    // The window is placed by its client area, which a window manager leaves
    // where it is asked to be and frames where it stands: with the frame
    // known beforehand the frame lands at its place at once. The size goes
    // first, since the frame a window manager gives depends on it (a window
    // of fixed size has no handle to resize it by).
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QMargins frame = frameMargins(window).value_or(QMargins());
    const QSize frameSize = window.size().grownBy(frame);
    window.setGeometry(QRect(place(frameSize) + QPoint(frame.left(), frame.top()), window.size()));
    // On X11 a window manager may frame the window otherwise than it said,
    // or pass over the place asked for: the window is moved once its frame
    // is known.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new FramePlacer(window, std::move(place));
}
