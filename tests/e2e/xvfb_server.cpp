/*
 * Runs a private Xvfb for as long as the object lives. The constructor forks, the child becomes
 * Xvfb through runXvfb(), and the parent waits in readDisplayNumber() for the display number that
 * Xvfb chose and writes into a pipe. stop() ends and reaps the child, both after a failed start
 * and from the destructor.
 */
#include "tests/e2e/xvfb_server.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int kDisplayFd = 3;
constexpr int kStartTimeoutMs = 15000;

[[noreturn]] void runXvfb(int displayPipe, const std::string& screen, const std::string& log) {
    // Die with the test process, whatever ends it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // dup2 onto the same descriptor does nothing and would leave close-on-exec set, so in that
    // case the flag is cleared by hand. With a pipe of 3 and 4, the write end 4 is copied over 3.
    if (displayPipe == kDisplayFd)
        fcntl(kDisplayFd, F_SETFD, 0);
    else
        dup2(displayPipe, kDisplayFd); // the copy does not close on exec
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    const std::string fd = std::to_string(kDisplayFd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    // Reached only if exec fails. _exit skips the exit handlers and stream buffers copied from the
    // test process; the pipe closes, and the parent reads end of file.
    _exit(127);
}

// Reads the display number Xvfb writes once it accepts clients.
std::string readDisplayNumber(int fd) {
    std::string text;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd wait{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to give up.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {}; // Xvfb ended before it was ready
        text.append(buffer, static_cast<size_t>(got));
    }
    // The number may arrive in pieces; "99\n" gives "99", and the display becomes ":99".
    return text.substr(0, text.find('\n'));
}

} // namespace

XvfbServer::XvfbServer(const QString& screenSize, const QString& logPath) : logPath_(logPath) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    const std::string screen = screenSize.toStdString();
    const std::string log = logPath.toStdString();
    pid_ = fork();
    if (pid_ == 0)
        runXvfb(fds[1], screen, log);
    // While the parent held its own write end, a dead Xvfb would never show as end of file.
    close(fds[1]);
    const std::string number = pid_ > 0 ? readDisplayNumber(fds[0]) : std::string();
    close(fds[0]);
    if (number.empty()) {
        // The destructor does not run after a throw here, so the child is stopped explicitly, and
        // the log stays for the message to point to.
        stop();
        throw std::runtime_error("Xvfb did not start (is the package xvfb installed? `make test` "
                                 "installs it); its output is in " +
                                 log);
    }
    display_ = QStringLiteral(":") + QString::fromStdString(number);
}

XvfbServer::~XvfbServer() {
    stop();
    QFile::remove(logPath_);
}

void XvfbServer::stop() {
    // kill() with 0 or -1 would signal whole groups of processes, so this guard must come first;
    // it also makes a second call harmless.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    // Allows 100 times 20 ms, about 2 s, for an orderly end; waitpid returns 0 while the child
    // still runs.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
