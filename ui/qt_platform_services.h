// The program's platform services: steady-clock tick, sleep, Qt's event pump
// and an application-wide latch of Escape presses. Only a press that arrives
// while the connection pumps events (a motion is under way or starting)
// counts, and it counts until the connection uses it up: a press made while
// idle, in a menu, file dialog or message box, and a key held or repeating
// after its press ended a motion, stop nothing.
//
// A motion's watch over nested event loops runs from a timer, which fires
// in whatever event loop runs: a modal box, a menu's, one Qt opens itself.
#pragma once

#include "platform/platform_services.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QtPlatformServices : public QObject, public PlatformServices {
    Q_OBJECT
public:
    // Installs the Escape latch on the application.
    explicit QtPlatformServices(QObject* parent = nullptr);
    ~QtPlatformServices() override;

    uint32_t tickCount() override;
    void sleep(uint32_t ms) override;
    bool escapePressed() override;
    void discardEscape() override;
    void processEvents() override;
    void watchNestedLoops(std::function<void()> poll) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool escapeLatched_ = false;
    // The event-loop level of the pump under way, -1 while none runs; a
    // modal loop opened inside the pump has a deeper level.
    int pumpLoopLevel_ = -1;
    std::function<void()> nestedPoll_;
    QTimer nestedTimer_;
};
