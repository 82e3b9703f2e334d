// A window manager (openbox) on the test's X server, for what only shows
// with one: the frames it puts around windows and where windows end up. It
// is stopped when the object goes, and with the test process.
#pragma once

#include <QProcess>

class WindowManager {
public:
    // Throws std::runtime_error, naming the package to install, when openbox
    // is missing or does not take charge of the screen within a few seconds.
    WindowManager();
    ~WindowManager();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    QProcess process_;
};
