#include "serial_interface/serial_port.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace serial {

namespace {

// The group that owns the device, which is the one that grants access to it.
std::string owningGroup(const std::string& device) {
    struct stat status {};
    if (::stat(device.c_str(), &status) == 0) {
        group entry{};
        group* found = nullptr;
        char buffer[1024];
        if (getgrgid_r(status.st_gid, &entry, buffer, sizeof buffer, &found) == 0 &&
            found != nullptr && found->gr_gid != 0)
            return found->gr_name;
    }
    return "dialout";
}

std::string openFailure(const std::string& device, int error) {
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return "no such device";
    case EACCES:
    case EPERM: {
        const std::string group = owningGroup(device);
        return "permission denied; members of the group '" + group +
               "' may use serial ports (sudo adduser $USER " + group + ", then log in again)";
    }
    case EBUSY:
        return "in use by another program";
    default:
        return std::strerror(error);
    }
}

bool configure(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, B9600) != 0 || cfsetospeed(&settings, B9600) != 0)
        return false;
    if (tcsetattr(fd, TCSANOW, &settings) != 0)
        return false;
    tcflush(fd, TCIOFLUSH);
    return true;
}

} // namespace

std::unique_ptr<SerialPort> SerialPort::open(const std::string& device, std::string& reason) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = openFailure(device, errno);
        return nullptr;
    }
    std::unique_ptr<SerialPort> port(new SerialPort(fd));
    if (!isatty(fd)) {
        reason = "not a serial device";
        return nullptr;
    }
    // The lock keeps out every program that asks for it, and the exclusive
    // mode every later open but root's.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = errno == EWOULDBLOCK ? "in use by another program" : std::strerror(errno);
        return nullptr;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        reason = std::string("cannot take it for this program alone: ") + std::strerror(errno);
        return nullptr;
    }
    if (!configure(fd)) {
        reason = std::string("cannot set 9600 baud, 8N1: ") + std::strerror(errno);
        return nullptr;
    }
    return port;
}

SerialPort::~SerialPort() {
    // The exclusive mode stays with the device, not with this descriptor.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

bool SerialPort::write(const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd_, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd wait{fd_, POLLOUT, 0};
        if (poll(&wait, 1, 100) <= 0)
            return false;
    }
    return true;
}

std::optional<uint8_t> SerialPort::readByte(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // An answer is never there at once: wait first, then read.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd_, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)) + 1);
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        uint8_t byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1)
            return byte;
        // Nothing to read though poll said so: the line hung up.
        const bool hungUp = got == 0 && ready > 0;
        if (hungUp || (got < 0 && errno != EAGAIN && errno != EINTR) || left.count() <= 0)
            return std::nullopt;
    }
}

void SerialPort::discardInput() {
    tcflush(fd_, TCIFLUSH);
}

} // namespace serial
