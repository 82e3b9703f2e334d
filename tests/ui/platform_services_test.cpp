#include "ui/qt_platform_services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
