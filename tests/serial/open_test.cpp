// Opening: the device data, the line settings, the port held for this
// program alone, and every way an open fails, each named in one line on
// standard error.
#include "tests/serial/serial_fixture.h"

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

using Opened = SerialOnEmulator;

TEST_F(Opened, DeviceDataAndInputs) {
    EXPECT_EQ(library.rbGetActDeviceType(h), 10);
    EXPECT_EQ(library.rbGetActDeviceSerialNr(h), 0);
    EXPECT_EQ(library.rbGetActDeviceFirmwareNr(h), 0);
    // Start positions 30, 20, 10 and 5: no end switch closed; the pulse
    // switches of the odd positions are closed (inputs 8 and 2n).
    EXPECT_EQ(library.rbGetInputs(h), 0b1000'0000);
    // From position 5, ten pulses are more than the axis has before its end switch, so the switch
    // ends the run and not the count. Input 7 is bit 6, which the mask picks out whatever the
    // other inputs show.
    ASSERT_EQ(library.rbRobMotor(h, 4, 1, 7, 10), 0);
    ASSERT_TRUE(runEnds(4));
    EXPECT_EQ(library.rbGetInputs(h) & 0b0100'0000, 0b0100'0000) << "end switch E7 closed";
}

TEST_F(Opened, TheLineIs9600Baud8N1Raw) {
    termios line{};
    ASSERT_TRUE(emulator.lineSettings(line));
    EXPECT_EQ(cfgetispeed(&line), B9600);
    EXPECT_EQ(cfgetospeed(&line), B9600);
    // The mask covers size, parity, stop bits and hardware flow control, so equality with CS8 also
    // shows that the other three are off.
    EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
    // The bytes are binary: translation or XON/XOFF would alter or swallow values such as 0x0D or
    // 0x11, and IGNPAR or IGNBRK would drop the damaged bytes that the next check wants marked.
    EXPECT_EQ(line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | IGNPAR | IGNBRK), 0u);
    // A byte with a framing error, and a break, marked.
    EXPECT_EQ(line.c_iflag & (INPCK | PARMRK), static_cast<tcflag_t>(INPCK | PARMRK));
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    // With ICANON a read would wait for a line end, with ECHO the driver would send received bytes
    // back, and with ISIG a byte such as 0x03 could raise a signal.
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
}

// The exchange thread asks for a real-time priority, where it is granted,
// one that a program it starts does not inherit.
TEST_F(Opened, TheExchangeThreadRunsAtARealTimePriorityWhereGranted) {
    bool granted = false;
    // The probe gets a thread of its own, because a granted priority would otherwise stay on the
    // test's thread. The join comes before `granted` is read.
    std::thread([&] {
        sched_param param{};
        param.sched_priority = 10;
        granted = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    }).join();
    if (!granted)
        GTEST_SKIP() << "this system grants no real-time priority";
    // The thread raises its priority before its first command; the open
    // returns as soon as it is started.
    exchangesPass(1);
    bool found = false;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = tasks != nullptr ? readdir(tasks) : nullptr) {
        // The entries "." and ".." give 0, which the scheduler calls would take for the calling
        // thread, hence the test for a positive number. The policy is compared together with its
        // reset-on-fork flag, so a thread at priority 10 without that flag does not match.
        const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
        sched_param param{};
        if (tid > 0 && sched_getscheduler(tid) == (SCHED_FIFO | SCHED_RESET_ON_FORK) &&
            sched_getparam(tid, &param) == 0 && param.sched_priority == 10)
            found = true;
    }
    if (tasks != nullptr)
        closedir(tasks);
    EXPECT_TRUE(found);
}

TEST_F(Opened, ASecondOpenFails) {
    CaptureStderr();
    EXPECT_EQ(library.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("open already"));
    // The refused open must leave the first handle working.
    EXPECT_NE(library.rbGetInputs(h), KELVIO40_FAILURE);
}

TEST_F(Opened, AnotherOpenFailsAndLeavesTheHoldAlone) {
    ASSERT_TRUE(heldAlone(emulator.device()));
    // This second library object lives in the same process, so the holder named in the message is
    // the test program itself, with its own pid.
    serial::SerialInterface other(settingsFor(emulator.device()));
    CaptureStderr();
    EXPECT_EQ(other.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    const std::string error = GetCapturedStderr();
    EXPECT_THAT(error, HasSubstr(emulator.device() + "): in use by another program (pid " +
                                 std::to_string(getpid()) + ", test_serial)"));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
    EXPECT_TRUE(heldAlone(emulator.device())) << "the failed open released the first one's hold";
    EXPECT_NE(library.rbGetInputs(h), KELVIO40_FAILURE) << "the first one goes on";
}

// A second process with the device open, locked or not, until it is ended.
class OtherProcess {
public:
    // A forked copy of this program that opens the device and locks it.
    static OtherProcess locking(const std::string& device) {
        // The child reports through this pipe whether it has the lock, so the caller cannot go on
        // before the device is really held.
        int ready[2];
        if (pipe(ready) != 0)
            return OtherProcess(-1);
        // A fork without an exec keeps the program's name, which is why the message about this
        // holder is expected to say test_serial.
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            const char result = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &result, 1);
            // The descriptor, and the lock with it, lasts as long as the process, so the child
            // sleeps here until it is killed. Should a signal handler ever wake it, _exit ends it
            // without running the test program's exit handlers.
            pause();
            _exit(0);
        }
        ::close(ready[1]);
        char result = 'n';
        // The parent has closed its own write end, so a child that dies early gives an end of file
        // here instead of a read that never returns.
        const bool locked = ::read(ready[0], &result, 1) == 1 && result == 'y';
        ::close(ready[0]);
        // A child that did not get the lock is kept as its negated pid: 4242 becomes -4242, so
        // running() is false, yet the destructor can still find the process and end it.
        return OtherProcess(locked ? pid : -pid);
    }
    // `sleep` with the device as its standard input, without a lock.
    static OtherProcess sleeping(const std::string& device) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The open happens in the new process, as descriptor 0. The exec then changes the process
        // name to sleep, which the test looks for in the message.
        posix_spawn_file_actions_addopen(&actions, 0, device.c_str(), O_RDWR | O_NOCTTY, 0);
        pid_t pid = -1;
        char name[] = "sleep";
        char seconds[] = "60";
        char* argv[] = {name, seconds, nullptr};
        const int failed = posix_spawnp(&pid, "sleep", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        return OtherProcess(failed == 0 ? pid : -1);
    }

    // The source gives up its pid, so that only one destructor kills and reaps the process.
    OtherProcess(OtherProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    ~OtherProcess() {
        const pid_t pid = pid_ < 0 ? -pid_ : pid_;
        // A stored -1, from a process never started or an object moved from, becomes 1 here and is
        // passed over. Waiting after the kill reaps the child, and by then its hold on the device
        // is gone.
        if (pid > 1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

private:
    explicit OtherProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_;
};

// Provides a device that can be opened but stays silent, and a plain file that is no terminal.
// Both exist before a test body runs and are removed after it.
class OpenFails : public ::testing::Test {
protected:
    // A serial device with nothing behind it: a pseudo-terminal no one answers on.
    OpenFails() : silent(posix_openpt(O_RDWR | O_NOCTTY)) {
        grantpt(silent);
        unlockpt(silent);
        // The slave side can be opened only after grantpt and unlockpt. ptsname returns a static
        // buffer, so its text is copied at once.
        silentDevice = ptsname(silent);
        std::ofstream(plainFile) << "not a tty";
    }
    ~OpenFails() override {
        ::close(silent);
        std::remove(plainFile.c_str());
    }

    // Makes one open with a fresh library object, checks that it fails, and returns what it wrote
    // to standard error. The object is gone on return, so nothing it held outlasts the call.
    std::string openError(const std::string& device) {
        serial::SerialInterface library(settingsFor(device));
        CaptureStderr();
        EXPECT_EQ(library.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
        return GetCapturedStderr();
    }

    // The master side stays open for the whole test: once it is closed, the slave reports a
    // hang-up instead of mere silence.
    int silent;
    std::string silentDevice;
    std::string plainFile = testing::TempDir() + "serial-open-plain-file";
};

// One refused open. A negative `type` selects the USB call, which does not use `port`; `message`
// need only be a part of the error line.
struct FailedOpen {
    const char* what;
    int32_t type;
    int32_t port;
    std::string device;
    std::string message;
};

TEST_F(OpenFails, NamesTheDeviceAndTheReason) {
    // The type and port cases use a device that does exist, so the message can only come from the
    // argument under test. If the open got as far as the device, the error would be that of the
    // last case.
    const FailedOpen cases[] = {
        {"USB", -1, 0, "", "serial Intelligent Interface only"},
        {"type", 60, 1, silentDevice, "type 60 is not the serial"},
        {"port 0", 10, 0, silentDevice, "no port COM0"},
        {"port 5", 10, 5, silentDevice, "no port COM5"},
        {"missing", 10, 1, "/dev/ttyNoSuchDevice9", "COM1 (/dev/ttyNoSuchDevice9): no such device"},
        {"no tty", 10, 1, plainFile, "(" + plainFile + "): not a serial device"},
        {"silent", 10, 1, silentDevice, "(" + silentDevice + "): no interface answers"},
    };
    for (const FailedOpen& c : cases) {
        SCOPED_TRACE(c.what);
        serial::SerialInterface library(settingsFor(c.device));
        CaptureStderr();
        const int32_t result = c.type < 0 ? library.rbOpenInterfaceUSB(0, 0)
                                          : library.rbOpenInterfaceCOM(c.type, c.port, 999);
        const std::string error = GetCapturedStderr();
        EXPECT_EQ(result, KELVIO40_FAILURE);
        EXPECT_THAT(error, HasSubstr(c.message));
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST_F(OpenFails, APortAnotherProcessHoldsWithALockIsInUseByIt) {
    const OtherProcess other = OtherProcess::locking(silentDevice);
    ASSERT_TRUE(other.running());
    EXPECT_THAT(openError(silentDevice), HasSubstr("in use by another program (pid " +
                                                   std::to_string(other.pid()) + ", test_serial)"));
}

TEST_F(OpenFails, APortAnotherProcessHoldsWithoutALockIsInUseByIt) {
    // This holder takes no flock, so a lock attempt alone would succeed; the open has to notice in
    // another way that the device is in use.
    const OtherProcess other = OtherProcess::sleeping(silentDevice);
    ASSERT_TRUE(other.running());
    const std::string error = openError(silentDevice);
    EXPECT_THAT(error, HasSubstr("in use by another program (pid " + std::to_string(other.pid()) +
                                 ", sleep)"));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

TEST_F(OpenFails, WithoutPermissionTheMessageNamesTheGroup) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may open every device";
    // A device no one may open: the pseudo-terminal without permissions.
    ASSERT_EQ(chmod(silentDevice.c_str(), 0), 0);
    // The expected text stops at the quote because the group's name depends on the system.
    EXPECT_THAT(openError(silentDevice), HasSubstr("permission denied; members of the group '"));
}

} // namespace
