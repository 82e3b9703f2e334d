// Opening: the device data, and every way an open fails, each named in one
// line on standard error.
#include "tests/serial/serial_fixture.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <stdlib.h>
#include <sys/file.h>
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
    ASSERT_EQ(library.rbRobMotor(h, 4, 1, 7, 10), 0);
    ASSERT_TRUE(runEnds(4));
    EXPECT_EQ(library.rbGetInputs(h), 0b0100'0000) << "end switch E7 closed";
}

TEST_F(Opened, ASecondOpenFails) {
    CaptureStderr();
    EXPECT_EQ(library.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("open already"));
    EXPECT_NE(library.rbGetInputs(h), KELVIO40_FAILURE);
}

TEST_F(Opened, ThePortIsTakenForThisProgramAlone) {
    serial::SerialInterface other(settingsFor(emulator.device()));
    CaptureStderr();
    EXPECT_EQ(other.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    const std::string error = GetCapturedStderr();
    EXPECT_THAT(error, HasSubstr(emulator.device() + "): in use by another program"));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
    EXPECT_NE(library.rbGetInputs(h), KELVIO40_FAILURE) << "the first one goes on";
}

struct FailedOpen {
    const char* what;
    int32_t type;
    int32_t port;
    std::string device;
    std::string message;
};

class OpenFails : public ::testing::Test {
protected:
    // A serial device with nothing behind it: a pseudo-terminal no one answers on.
    OpenFails() : silent(posix_openpt(O_RDWR | O_NOCTTY)) {
        grantpt(silent);
        unlockpt(silent);
        silentDevice = ptsname(silent);
        std::ofstream(plainFile) << "not a tty";
    }
    ~OpenFails() override {
        ::close(silent);
        std::remove(plainFile.c_str());
    }

    int silent;
    std::string silentDevice;
    std::string plainFile = testing::TempDir() + "serial-open-plain-file";
};

TEST_F(OpenFails, NamesTheDeviceAndTheReason) {
    const FailedOpen cases[] = {
        {"USB", -1, 0, "", "serial Intelligent Interface only"},
        {"type", 60, 1, silentDevice, "type 60 is not the serial"},
        {"port 0", 10, 0, silentDevice, "no port COM0"},
        {"port 5", 10, 5, silentDevice, "no port COM5"},
        {"missing", 10, 1, "/dev/ttyNoSuchDevice9", "COM1 (/dev/ttyNoSuchDevice9): no such device"},
        {"no tty", 10, 1, plainFile, "(" + plainFile + "): not a serial device"},
        {"silent", 10, 1, silentDevice, "(" + silentDevice + "): no interface answers"},
    };
    serial::ExchangeTiming quick;
    quick.answerTimeoutMs = 20;
    for (const FailedOpen& c : cases) {
        SCOPED_TRACE(c.what);
        serial::SerialInterface library(settingsFor(c.device), quick);
        CaptureStderr();
        const int32_t result = c.type < 0 ? library.rbOpenInterfaceUSB(0, 0)
                                          : library.rbOpenInterfaceCOM(c.type, c.port, 999);
        const std::string error = GetCapturedStderr();
        EXPECT_EQ(result, KELVIO40_FAILURE);
        EXPECT_THAT(error, HasSubstr(c.message));
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST_F(OpenFails, APortLockedByAnotherProgramIsInUse) {
    const int other = ::open(silentDevice.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    serial::SerialInterface library(settingsFor(silentDevice));
    CaptureStderr();
    EXPECT_EQ(library.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("in use by another program"));
    ::close(other);
}

TEST_F(OpenFails, WithoutPermissionTheMessageNamesTheGroup) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may open every device";
    // A device no one may open: the pseudo-terminal without permissions.
    ASSERT_EQ(chmod(silentDevice.c_str(), 0), 0);
    serial::SerialInterface library(settingsFor(silentDevice));
    CaptureStderr();
    EXPECT_EQ(library.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("permission denied; members of the group '"));
}

} // namespace
