// A virtual X server of the test's own, on a display number it picks itself
// (-displayfd), so that tests running side by side never share one. It is
// stopped when the object goes and, should the test process die first, by
// the kernel (parent-death signal).
#pragma once

#include <QString>
#include <sys/types.h>

class XvfbServer {
public:
    // Throws std::runtime_error, naming the package to install, when Xvfb is
    // missing or does not come up within a few seconds. Its output goes to
    // `logPath`, which is kept only when it did not come up.
    XvfbServer(const QString& screenSize, const QString& logPath);
    ~XvfbServer();

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const QString& display() const { return display_; }

private:
    void stop();

    pid_t pid_ = -1;
    QString display_;
    QString logPath_;
};
