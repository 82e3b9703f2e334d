#include "ui/qt_platform_services.h"

#include <QCoreApplication>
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

class EscapeLatch : public testing::Test {
protected:
    QtPlatformServices services;
    KeyCounter widget;
};

TEST_F(EscapeLatch, APressIsReportedOnceAfterTheKeyIsUp) {
    EXPECT_FALSE(services.escapePressed());
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_TRUE(services.escapePressed());
    EXPECT_FALSE(services.escapePressed());
    EXPECT_EQ(widget.presses, 1);
    EXPECT_EQ(widget.releases, 1);
}

TEST_F(EscapeLatch, AHeldKeyIsReportedUntilReleased) {
    QTest::keyPress(&widget, Qt::Key_Escape);
    EXPECT_TRUE(services.escapePressed());
    EXPECT_TRUE(services.escapePressed());
    // Auto-repeat releases come while the key is still held.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeatRelease);
    EXPECT_TRUE(services.escapePressed());
    QTest::keyRelease(&widget, Qt::Key_Escape);
    EXPECT_FALSE(services.escapePressed());
}

TEST_F(EscapeLatch, OtherKeysAreNoEscape) {
    QTest::keyClick(&widget, Qt::Key_Space);
    QTest::keyClick(&widget, Qt::Key_Q);
    EXPECT_FALSE(services.escapePressed());
}

TEST_F(EscapeLatch, LeavingTheApplicationReleasesAHeldKey) {
    QTest::keyPress(&widget, Qt::Key_Escape);
    EXPECT_TRUE(services.escapePressed());
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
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
