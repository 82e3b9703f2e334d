#include "ui/qt_platform_services.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Counts the Escape presses that reach it: the latch must not eat them.
class KeyCounter : public QWidget {
public:
    int presses = 0;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            ++presses;
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            ++releases;
    }
};

// The services of a program that has already run motions: the pump has run
// and returned, so that its level is back to "no motion" rather than never
// having been set.
class EscapeLatch : public testing::Test {
protected:
    EscapeLatch() {
        services.processEvents();
        services.discardEscape();
    }

    // Delivers a key event the way the window system does: queued, and taken
    // by whichever event loop or pump runs next.
    void postKey(QEvent::Type type, bool autoRepeat = false) {
        QCoreApplication::postEvent(
            &widget, new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat));
    }
    // A press that the connection's pump delivers, as during a motion.
    void pressDuringMotion() {
        postKey(QEvent::KeyPress);
        services.processEvents();
    }

    QtPlatformServices services;
    KeyCounter widget;
};

TEST_F(EscapeLatch, APressDuringAMotionCountsUntilTheWaitUsesItUp) {
    EXPECT_FALSE(services.escapePressed());
    pressDuringMotion();
    // Every sample of the wait sees it...
    EXPECT_TRUE(services.escapePressed());
    EXPECT_TRUE(services.escapePressed());
    // ...until the wait it ended is over; the key still held stops nothing.
    services.discardEscape();
    EXPECT_FALSE(services.escapePressed());
    postKey(QEvent::KeyRelease, true);
    postKey(QEvent::KeyPress, true);
    services.processEvents();
    EXPECT_FALSE(services.escapePressed()) << "auto-repeat of a held key";
    postKey(QEvent::KeyRelease);
    services.processEvents();
    EXPECT_FALSE(services.escapePressed());
    // The latch does not eat the key.
    EXPECT_EQ(widget.presses, 2);
    EXPECT_EQ(widget.releases, 2);
    // The next press counts again.
    pressDuringMotion();
    EXPECT_TRUE(services.escapePressed());
}

TEST_F(EscapeLatch, APressMadeWhileNoMotionRunsStopsNothing) {
    QTest::keyClick(&widget, Qt::Key_Escape);
    postKey(QEvent::KeyPress);
    QCoreApplication::processEvents(); // the idle event loop, not the connection's pump
    EXPECT_EQ(widget.presses, 2);
    EXPECT_FALSE(services.escapePressed());
}

TEST_F(EscapeLatch, APressThatClosesADialogOpenedDuringAMotionStopsNothing) {
    // A modal loop run from inside the pump, as a message box or menu is.
    QMetaObject::invokeMethod(
        &widget,
        [this] {
            QEventLoop modal;
            postKey(QEvent::KeyPress);
            QMetaObject::invokeMethod(&modal, &QEventLoop::quit, Qt::QueuedConnection);
            modal.exec();
        },
        Qt::QueuedConnection);
    services.processEvents();
    EXPECT_EQ(widget.presses, 1);
    EXPECT_FALSE(services.escapePressed());
}

TEST_F(EscapeLatch, OtherKeysAreNoEscape) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Q})
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    services.processEvents();
    EXPECT_FALSE(services.escapePressed());
}

TEST(QtPlatformServicesPump, RunsPendingEvents) {
    QtPlatformServices services;
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    services.processEvents();
    EXPECT_TRUE(ran);
}

// A motion's watch over the event loops that start inside its pump: driven
// by a timer, so that whatever loop runs there polls it.
class NestedLoopWatchTest : public testing::Test {
protected:
    // A loop that runs until `quit` is called; it sets `quit` before it runs.
    using NestedLoop = std::function<void(std::function<void()>& quit)>;

    // Runs `loop` from inside the pump, as a box or a menu opened in an
    // event would, and ends it at the watch's `polls`th poll.
    void runInsidePump(const NestedLoop& loop, int polls) {
        std::function<void()> quit;
        services.watchNestedLoops([&] {
            if (++polled == polls && quit)
                quit();
        });
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { loop(quit); }, Qt::QueuedConnection);
        services.processEvents();
        services.watchNestedLoops({});
    }

    QtPlatformServices services;
    int polled = 0;
};

TEST_F(NestedLoopWatchTest, PollsFromEveryLoopThatRunsInsideThePump) {
    // Each also ends after 10 s, so that a watch that never polls fails
    // rather than hangs.
    const std::pair<const char*, NestedLoop> loops[] = {
        {"event loop",
         [](std::function<void()>& quit) {
             QEventLoop nested;
             quit = [&] { nested.quit(); };
             QTimer::singleShot(10000, &nested, &QEventLoop::quit);
             nested.exec();
             quit = nullptr;
         }},
        {"modal dialog",
         [](std::function<void()>& quit) {
             QDialog box;
             quit = [&] { box.reject(); };
             QTimer::singleShot(10000, &box, &QDialog::reject);
             box.exec();
             quit = nullptr;
         }},
        {"menu",
         [](std::function<void()>& quit) {
             QMenu menu;
             menu.addAction(QStringLiteral("item"));
             quit = [&] { menu.close(); };
             QTimer::singleShot(10000, &menu, &QMenu::close);
             menu.exec(QPoint(10, 10));
             quit = nullptr;
         }},
    };
    for (const auto& [name, loop] : loops) {
        SCOPED_TRACE(name);
        polled = 0;
        QElapsedTimer took;
        took.start();
        runInsidePump(loop, 5);
        EXPECT_EQ(polled, 5);
        EXPECT_LT(took.elapsed(), 5000) << "the loop ended by the fifth poll, not by its time";
    }
}

TEST_F(NestedLoopWatchTest, NeverPollsFromThePumpsOwnTurnNorOnceEnded) {
    int ticks = 0;
    QTimer beside;
    beside.setTimerType(Qt::PreciseTimer);
    beside.setInterval(1);
    QObject::connect(&beside, &QTimer::timeout, [&] { ++ticks; });
    beside.start();
    services.watchNestedLoops([&] { ++polled; });
    // A timer as often as the watch's fires meanwhile: time has come for it.
    while (ticks < 20)
        services.processEvents();
    EXPECT_EQ(polled, 0) << "the wait polls by itself there";

    services.watchNestedLoops({});
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            QEventLoop nested;
            ticks = 0;
            QObject::connect(&beside, &QTimer::timeout, &nested, [&] {
                if (ticks >= 20)
                    nested.quit();
            });
            nested.exec();
        },
        Qt::QueuedConnection);
    services.processEvents();
    EXPECT_EQ(polled, 0) << "no motion watched";
}

} // namespace
