// Polling for a condition up to a deadline, with the test's own events
// handled meanwhile. Waits are bounded; none lasts longer than it must.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

template <class Condition> bool waitUntil(Condition condition, int timeoutMs, int pollMs = 40) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (condition())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
}

// A short pause for X input to arrive and be handled; never used to wait
// for an outcome.
inline void settle(int ms = 150) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}
