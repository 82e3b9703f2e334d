#include "robot/library_loader.h"
#include "tests/robot/fake_connection.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The simulated library is built beside the test programs or one folder up.
fs::path simulatedLibrary() {
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    for (const fs::path& folder : {exeFolder, exeFolder.parent_path()})
        if (fs::exists(folder / kHardwareLibraryFile))
            return folder / kHardwareLibraryFile;
    return {};
}

TEST(LibraryLoader, MissingFileLeavesEveryEntryEmptyAndTheOpenFails) {
    const LibraryTable table = loadLibraryTable("/nonexistent/libkelvio40.so");
    EXPECT_FALSE(table.complete());
    EXPECT_NE(table.missing.find("/nonexistent/libkelvio40.so"), std::string::npos);
    EXPECT_EQ(table.rbOpenInterfaceUSB, nullptr);
    EXPECT_EQ(table.rbGetActDeviceFirmwareNr, nullptr);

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
    const LibraryTable table = loadLibraryTable("libc.so.6");
    EXPECT_FALSE(table.complete());
    for (const char* name : {"rbOpenInterfaceUSB", "rbGetInputs", "rbGetActDeviceFirmwareNr"})
        EXPECT_NE(table.missing.find(name), std::string::npos) << table.missing;
}

TEST(LibraryLoader, SimulatedLibraryDrivesTheRobot) {
    const fs::path path = simulatedLibrary();
    ASSERT_FALSE(path.empty()) << "libkelvio40.so is not built beside the tests";
    for (const char* name : {"KELVIO40_SIM_SPEED", "KELVIO40_SIM_START", "KELVIO40_SIM_CYCLE_US",
                             "KELVIO40_SIM_FAIL_AFTER_MS"})
        unsetenv(name);

    const LibraryTable table = loadLibraryTable(path);
    ASSERT_TRUE(table.complete()) << table.missing;

    VirtualPlatform platform; // the library keeps real time; nothing here waits
    TKelvRobot robot(table, platform);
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
