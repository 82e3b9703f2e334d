// An adapter unplugged and plugged in again: the device hangs up and
// disappears, the library lets go of it and the calls fail; once the device
// is back (under its /dev/serial/by-id/ link, or under the same name) it is
// opened again, held for this program alone, and the calls work. Nothing
// starts by itself, and the run that was under way is over.
#include "tests/serial/serial_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Waits (bounded) until `done`, looking again every time the thread is
// scheduled.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    const auto end = Clock::now() + bound;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Whether this process has a descriptor of `device` open.
bool holding(const std::string& device) {
    DIR* folder = opendir("/proc/self/fd");
    bool found = false;
    while (dirent* entry = folder != nullptr ? readdir(folder) : nullptr) {
        char target[256] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) > 0 &&
            std::string(target).rfind(device, 0) == 0)
            found = true;
    }
    if (folder != nullptr)
        closedir(folder);
    return found;
}

class Replug : public ::testing::Test {
protected:
    static emulator::EmulatorConfig linked(const std::string& link) {
        emulator::EmulatorConfig config = emulatorAt(25);
        config.link = link;
        return config;
    }
    static LibraryOptions robotSpeed() {
        LibraryOptions options;
        options.pulsesPerSecond = 25;
        return options;
    }

    explicit Replug(bool byLink = true)
        : link(testing::TempDir() + "usb-ftdi-" + std::to_string(getpid())), emulator(linked(link)),
          environment(environmentOf(emulator, linked(link))),
          library(settingsFor(byLink ? link : emulator.device(), robotSpeed()),
                  timingFor(emulator::Clock::Line), environment) {
        h = library.rbOpenInterfaceCOM(10, 1, 999);
    }

    void SetUp() override { ASSERT_NE(h, KELVIO40_FAILURE); }

    // Unplugs the adapter while motor 1 runs: the calls fail, and the
    // library lets go of the device.
    void unplugWhileRunning() {
        ASSERT_EQ(library.rbRobMotor(h, 1, 2, 7, 1000), 0);
        ASSERT_TRUE(emulator.waitForExchanges(emulator.exchanges() + 5));
        before = emulator.device();
        testing::internal::CaptureStderr();
        emulator.unplug();
        ASSERT_TRUE(waitUntil([&] { return library.rbGetModeStatus(h, 1) == KELVIO40_FAILURE; }));
        EXPECT_EQ(library.rbGetInputs(h), KELVIO40_FAILURE);
        EXPECT_TRUE(waitUntil([&] { return !holding(before); })) << "the dead device let go";
    }

    // Plugged in again, the calls work within a second, nothing runs.
    void answersAgain() {
        const auto back = Clock::now();
        ASSERT_TRUE(waitUntil([&] { return library.rbGetInputs(h) != KELVIO40_FAILURE; }));
        EXPECT_LT(Clock::now() - back, std::chrono::seconds(1));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("went away"), std::string::npos) << said;
        EXPECT_NE(said.find("open again"), std::string::npos) << said;
        EXPECT_EQ(library.rbGetModeStatus(h, 1), 0) << "the run is over";
        EXPECT_EQ(library.rbGetMotors(h), 0) << "nothing starts by itself";
        ASSERT_TRUE(emulator.waitForExchanges(emulator.exchanges() + 5));
        EXPECT_EQ(emulator.lastMotorByte(), 0);
        EXPECT_TRUE(heldAlone(emulator.device())) << "for this program alone again";
        const int32_t from = emulator.truePosition(2);
        ASSERT_EQ(library.rbRobMotor(h, 2, 2, 7, 3), 0) << "and it drives again";
        ASSERT_TRUE(waitUntil([&] { return library.rbGetModeStatus(h, 2) == 0; }));
        EXPECT_EQ(emulator.truePosition(2), from + 3 - library.rbGetCounter(h, 4));
    }

    std::string link;
    emulator::InterfaceEmulator emulator;
    std::shared_ptr<TestEnvironment> environment;
    serial::SerialInterface library;
    int32_t h = 0;
    std::string before;
};

TEST_F(Replug, ByItsLinkTheDeviceIsOpenedAgain) {
    unplugWhileRunning();
    emulator.plugIn();
    answersAgain();
}

class ReplugByName : public Replug {
protected:
    ReplugByName() : Replug(false) {}
};

TEST_F(ReplugByName, UnderTheSameNameTheDeviceIsOpenedAgain) {
    unplugWhileRunning();
    emulator.plugIn();
    if (emulator.device() != before) {
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "another program took " << before << " in the meantime";
    }
    answersAgain();
}

TEST_F(Replug, ClosedWhileUnpluggedItOpensAgainLater) {
    unplugWhileRunning();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(library.rbCloseInterface(h), KELVIO40_FAILURE) << "no answer to the last 'all off'";
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no such device"), std::string::npos);
    emulator.plugIn();
    const int32_t again = library.rbOpenInterfaceCOM(10, 1, 999);
    ASSERT_NE(again, KELVIO40_FAILURE);
    EXPECT_EQ(library.rbGetMotors(again), 0);
}

} // namespace
