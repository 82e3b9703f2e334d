#include "robot/library_failure.h"
#include "robot/library_loader.h"
#include "tests/robot/fake_connection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The libraries are built beside the test programs or one folder up: the
// simulated one there, the serial one in serial_interface/.
fs::path builtLibrary(const fs::path& subfolder = {}) {
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    for (const fs::path& folder : {exeFolder, exeFolder.parent_path()})
        if (fs::exists(folder / subfolder / kHardwareLibraryFile))
            return folder / subfolder / kHardwareLibraryFile;
    return {};
}

TEST(LibraryLoader, MissingFileLeavesEveryEntryEmptyAndTheOpenFails) {
    LoadedLibrary table = loadLibrary("/nonexistent/libkelvio40.so");
    EXPECT_NE(table.missing().find("/nonexistent/libkelvio40.so"), std::string::npos);
    EXPECT_EQ(table.rbOpenInterfaceUSB(0, 0), KELVIO40_FAILURE);
    EXPECT_EQ(table.rbGetActDeviceFirmwareNr(1), KELVIO40_FAILURE);

    VirtualPlatform platform;
    TKelvRobot robot(table, platform);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(raisedMessage([&] { robot.OpenInterfaceCOM(10, 1, 999, true); }),
              "InterfaceProblem.OpenInterface");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("/nonexistent/libkelvio40.so"),
              std::string::npos);
    EXPECT_EQ(robot.Handle, KELVIO40_FAILURE);
    EXPECT_FALSE(robot.CheckInterface());
}

TEST(LibraryLoader, LibraryWithoutTheContractNamesEveryMissingSymbol) {
    LoadedLibrary table = loadLibrary("libc.so.6");
    for (const char* name : {"rbOpenInterfaceUSB", "rbGetInputs", "rbGetActDeviceFirmwareNr"})
        EXPECT_NE(table.missing().find(name), std::string::npos) << table.missing();
    // The optional text is not missing, and the reason is what is.
    EXPECT_EQ(table.missing().find("rbGetLastErrorText"), std::string::npos) << table.missing();
    EXPECT_EQ(libraryFailureText(table), unusableLibraryText(table));
}

TEST(LibraryLoader, SerialLibraryNamesTheDeviceAndWhyItCannotBeOpened) {
    const fs::path path = builtLibrary("serial_interface");
    ASSERT_FALSE(path.empty()) << "serial_interface/libkelvio40.so is not built beside the tests";
    const fs::path settings = fs::temp_directory_path() / "armilo-loader-test-serial.conf";
    std::ofstream(settings) << "COM2 = /nonexistent/ttyArmilo\n";
    // Read at the library's first call, which comes below.
    setenv("KELVIO40_SERIAL_SETTINGS", settings.c_str(), 1);
    LoadedLibrary table = loadLibrary(path.string());
    ASSERT_EQ(table.missing(), "");

    VirtualPlatform platform;
    TKelvRobot robot(table, platform);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(raisedMessage([&] { robot.OpenInterfaceCOM(10, 2, 999, false); }),
              "InterfaceProblem.OpenInterface");
    ::testing::internal::GetCapturedStderr();
    unsetenv("KELVIO40_SERIAL_SETTINGS");
    fs::remove(settings);
    const std::string reason = libraryFailureText(table);
    EXPECT_NE(reason.find("COM2 (/nonexistent/ttyArmilo)"), std::string::npos) << reason;
    EXPECT_NE(reason.find("no such device"), std::string::npos) << reason;
}

TEST(LibraryLoader, SimulatedLibraryDrivesTheRobot) {
    const fs::path path = builtLibrary();
    ASSERT_FALSE(path.empty()) << "libkelvio40.so is not built beside the tests";
    for (const char* name : {"KELVIO40_SIM_SPEED", "KELVIO40_SIM_START", "KELVIO40_SIM_CYCLE_US",
                             "KELVIO40_SIM_FAIL_AFTER_MS"})
        unsetenv(name);

    LoadedLibrary table = loadLibrary(path.string());
    ASSERT_EQ(table.missing(), "");

    VirtualPlatform platform; // the library keeps real time; nothing here waits
    TKelvRobot robot(table, platform);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(raisedMessage([&] { robot.OpenInterfaceUSB(0, 1, false); }),
              "InterfaceProblem.OpenInterface");
    const std::string stderrLine = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(libraryFailureText(table).find("device 1"), std::string::npos)
        << libraryFailureText(table);
    EXPECT_NE(stderrLine.find(libraryFailureText(table)), std::string::npos) << stderrLine;
    robot.OpenInterfaceUSB(0, 0, false);
    const DeviceData device = robot.ActDevice();
    EXPECT_EQ(device.DeviceType, 60);
    EXPECT_EQ(device.DeviceName, "ROBO IF USB");
    EXPECT_EQ(robot.Outputs(), 0);
    EXPECT_TRUE(robot.CheckInterface());
    robot.CloseInterface();
    EXPECT_FALSE(robot.Opened);
}

} // namespace
