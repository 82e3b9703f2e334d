// The program's platform services: steady-clock tick, sleep, Qt's event pump
// and an application-wide latch of Escape presses.
#pragma once

#include "robot/platform_services.h"

#include <QObject>

class QtPlatformServices : public QObject, public PlatformServices {
    Q_OBJECT
public:
    // Installs the Escape latch on the application.
    explicit QtPlatformServices(QObject* parent = nullptr);
    ~QtPlatformServices() override;

    uint32_t tickCount() override;
    void sleep(uint32_t ms) override;
    bool escapePressed() override;
    void processEvents() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool escapeDown_ = false;
    bool escapeLatched_ = false;
};
