// A window manager on the test's X server, for what only shows with one:
// the frames it puts around windows and where windows end up. It is stopped
// when the object goes, and with the test process.
#pragma once

#include <QProcess>
#include <QString>

class WindowManager {
public:
    // openbox, as a desktop has it.
    static QString openbox();
    // The tests' own stand-in (stand_in_window_manager.cpp), which cannot
    // say beforehand what frame it gives and passes over a window's first move.
    static QString standIn();

    // Throws std::runtime_error, naming the package to install, when the
    // window manager is missing or does not take charge of the screen within
    // a few seconds.
    explicit WindowManager(const QString& program = openbox());
    ~WindowManager();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    QProcess process_;
};
