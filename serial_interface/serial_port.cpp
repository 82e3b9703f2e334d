#include "serial_interface/serial_port.h"

#include "serial_interface/port_holders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace serial {

namespace {

// How long a write waits for room in the device's output queue before it gives up.
constexpr int kWriteRoomWaitMs = 100;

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

std::string holdersOf(const std::string& device, int ownDescriptor) {
    struct stat status {};
    if (::stat(device.c_str(), &status) != 0 || !S_ISCHR(status.st_mode))
        return inUseBy({});
    return inUseBy(portHolders(status.st_rdev, ownDescriptor));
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
        return holdersOf(device, -1);
    default:
        return std::strerror(error);
    }
}

// 9600 baud 8N1, raw, read back: a driver may take a setting only in part.
// A byte received with a framing error, and a break, is marked (INPCK and
// PARMRK), so that noise that hit a stop bit is never read as an answer.
bool configure(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &=
        ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | IGNPAR | IGNBRK | BRKINT | ISTRIP);
    settings.c_iflag |= INPCK | PARMRK;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, B9600) != 0 || cfsetospeed(&settings, B9600) != 0)
        return false;
    if (tcsetattr(fd, TCSANOW, &settings) != 0)
        return false;
    termios taken{};
    if (tcgetattr(fd, &taken) != 0 || cfgetispeed(&taken) != B9600 ||
        cfgetospeed(&taken) != B9600 || (taken.c_cflag & (CSIZE | PARENB)) != CS8 ||
        (taken.c_iflag & (INPCK | PARMRK | IGNPAR)) != (INPCK | PARMRK))
        return false;
    tcflush(fd, TCIOFLUSH);
    return true;
}

bool deadDevice(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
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
    // Held exclusively by another descriptor: root gets past that mode, but
    // the port is not free, and the mode is not this port's to clear.
    int exclusive = 0;
    if (ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
        reason = holdersOf(device, fd);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = errno == EWOULDBLOCK ? holdersOf(device, fd) : std::strerror(errno);
        return nullptr;
    }
    // A program that holds the port without a lock is found by its descriptor.
    struct stat status {};
    if (fstat(fd, &status) == 0) {
        const std::vector<PortHolder> holders = portHolders(status.st_rdev, fd);
        if (!holders.empty()) {
            reason = inUseBy(holders);
            return nullptr;
        }
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        reason = std::string("cannot take it for this program alone: ") + std::strerror(errno);
        return nullptr;
    }
    port->exclusive_ = true;
    if (!configure(fd)) {
        reason = std::string("cannot set 9600 baud, 8N1: ") + std::strerror(errno);
        return nullptr;
    }
    port->requestLowLatency();
    return port;
}

void SerialPort::requestLowLatency() {
    // USB-serial drivers hand on received bytes at once with this flag (an
    // FTDI adapter sets its latency timer to 1 ms) instead of holding them
    // back up to 16 ms. Drivers without it refuse, and the exchange is slower.
    serial_struct info{};
    if (ioctl(fd_, TIOCGSERIAL, &info) != 0)
        return;
    info.flags |= ASYNC_LOW_LATENCY;
    lowLatency_ = ioctl(fd_, TIOCSSERIAL, &info) == 0 && ioctl(fd_, TIOCGSERIAL, &info) == 0 &&
                  (info.flags & ASYNC_LOW_LATENCY) != 0;
}

SerialPort::~SerialPort() {
    // The exclusive mode stays with the device, not with this descriptor.
    if (exclusive_)
        ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

bool SerialPort::write(const uint8_t* bytes, size_t count) {
    while (count > 0 && !hungUp_) {
        const ssize_t written = ::write(fd_, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && deadDevice(errno))
            hungUp_ = true;
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd wait{fd_, POLLOUT, 0};
        if (poll(&wait, 1, kWriteRoomWaitMs) <= 0)
            return false;
        hungUp_ = (wait.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
    return count == 0;
}

size_t SerialPort::unmark(const uint8_t* raw, size_t count, uint8_t* into, size_t& damaged) {
    size_t out = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t byte = raw[i];
        switch (mark_) {
        case Mark::None:
            if (byte == 0xFF)
                mark_ = Mark::Escape;
            else
                into[out++] = byte;
            break;
        case Mark::Escape:
            // \377 \377 is a true \377; \377 \0 marks the byte that follows.
            if (byte == 0x00) {
                mark_ = Mark::Damaged;
                break;
            }
            into[out++] = byte;
            damaged += byte == 0xFF ? 0 : 1;
            mark_ = Mark::None;
            break;
        case Mark::Damaged:
            into[out++] = byte;
            ++damaged;
            mark_ = Mark::None;
            break;
        }
    }
    return out;
}

SerialPort::Received SerialPort::read(uint8_t* into, size_t room,
                                      std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // An answer is never there at once: wait first, then read.
    for (;;) {
        const auto left = duration_cast<microseconds>(deadline - steady_clock::now());
        const auto wait = std::max<int64_t>(left.count(), 0);
        const timespec timeout{static_cast<time_t>(wait / 1000000),
                               static_cast<long>(wait % 1000000) * 1000};
        pollfd ready{fd_, POLLIN, 0};
        const int events = ppoll(&ready, 1, &timeout, nullptr);
        if (events < 0 && errno != EINTR)
            return {0, hungUp_ = deadDevice(errno)};
        if (events > 0) {
            // With VMIN and VTIME 0 a read returns 0 when nothing is there,
            // so a hang-up shows only in the poll's events.
            uint8_t raw[64];
            const ssize_t got = ::read(fd_, raw, std::min(room, sizeof raw));
            if (got > 0) {
                Received received;
                received.count = unmark(raw, static_cast<size_t>(got), into, received.damaged);
                // Only the start of a marked byte: the rest is on its way.
                if (received.count > 0)
                    return received;
                continue;
            }
            if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || got == 0 ||
                (got < 0 && deadDevice(errno)))
                return {0, hungUp_ = true};
        }
        if (left.count() <= 0)
            return {};
    }
}

SerialPort::Received SerialPort::drop() {
    // A hang-up shows in the next write or wait; here only what is there counts.
    Received dropped;
    uint8_t raw[64];
    uint8_t bytes[64];
    for (;;) {
        const ssize_t got = ::read(fd_, raw, sizeof raw);
        if (got > 0) {
            dropped.count += unmark(raw, static_cast<size_t>(got), bytes, dropped.damaged);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        dropped.hungUp = hungUp_ = got < 0 && deadDevice(errno);
        return dropped;
    }
}

} // namespace serial
