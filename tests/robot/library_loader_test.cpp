/*
 * Loads real shared libraries through loadLibrary and checks what the table reports as missing,
 * what its entries answer and which reason a failed open gives. The cases go from a file that does
 * not exist, over a library without the needed functions, to the serial and the simulated library
 * from the build. The last two are looked up by builtLibrary and take settings from the
 * environment or from a file, so each test arranges these before the library's first call. Where a
 * robot is used, it runs on the loaded table with a virtual clock.
 */
#include "robot/library_failure.h"
#include "robot/library_loader.h"
#include "tests/robot/fake_connection.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The libraries are built beside the test programs or one folder up: the
// simulated one there, the serial one in serial_interface/.
fs::path builtLibrary(const fs::path& subfolder = {}) {
    // Taken from the running program itself, so the working directory does not matter.
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    for (const fs::path& folder : {exeFolder, exeFolder.parent_path()})
        if (fs::exists(folder / subfolder / kHardwareLibraryFile))
            return folder / subfolder / kHardwareLibraryFile;
    // An empty path means not built; the callers assert on it before they load anything.
    return {};
}

TEST(LibraryLoader, MissingFileLeavesEveryEntryEmptyAndTheOpenFails) {
    LoadedLibrary table = loadLibrary("/nonexistent/libkelvio40.so");
    EXPECT_NE(table.missing().find("/nonexistent/libkelvio40.so"), std::string::npos);
    // Entries without a function behind them return the failure value, so calling through an
    // unloaded table is defined and ends in the ordinary error path.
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
    // The C library loads without trouble but has none of the rb functions. This reaches the case
    // where the file is there and only its symbols are missing.
    LoadedLibrary table = loadLibrary("libc.so.6");
    for (const char* name : {"rbOpenInterfaceUSB", "rbGetInputs", "rbGetActDeviceFirmwareNr"})
        EXPECT_NE(table.missing().find(name), std::string::npos) << table.missing();
    // The optional text is not missing, and the reason is what is.
    EXPECT_EQ(table.missing().find("rbGetLastErrorText"), std::string::npos) << table.missing();
    // When something is missing, the failure text is exactly the unusable-library text; the
    // library itself is not asked.
    EXPECT_EQ(libraryFailureText(table), unusableLibraryText(table));
}

TEST(LibraryLoader, SerialLibraryNamesTheDeviceAndWhyItCannotBeOpened) {
    const fs::path path = builtLibrary("serial_interface");
    ASSERT_FALSE(path.empty()) << "serial_interface/libkelvio40.so is not built beside the tests";
    const fs::path settings = fs::temp_directory_path() / "armilo-loader-test-serial.conf";
    // The stream is a temporary: it closes, and so writes the file out, at the end of this
    // statement, before the library reads it.
    std::ofstream(settings) << "COM2 = /nonexistent/ttyArmilo\n";
    // Read at the library's first call, which comes below.
    setenv("KELVIO40_SERIAL_SETTINGS", settings.c_str(), 1);
    LoadedLibrary table = loadLibrary(path.string());
    ASSERT_EQ(table.missing(), "");

    VirtualPlatform platform;
    TKelvRobot robot(table, platform);
    ::testing::internal::CaptureStderr();
    // Port number 2 selects the COM2 line of the settings, whose device does not exist.
    EXPECT_EQ(raisedMessage([&] { robot.OpenInterfaceCOM(10, 2, 999, false); }),
              "InterfaceProblem.OpenInterface");
    ::testing::internal::GetCapturedStderr();
    unsetenv("KELVIO40_SERIAL_SETTINGS");
    fs::remove(settings);
    // The library keeps the reason of the failed open, so it can be asked for after the settings
    // are gone.
    const std::string reason = libraryFailureText(table);
    EXPECT_NE(reason.find("COM2 (/nonexistent/ttyArmilo)"), std::string::npos) << reason;
    EXPECT_NE(reason.find("no such device"), std::string::npos) << reason;
}

// The serial library as a user installs it: in a folder of its own with the
// settings file the install ships, to which the user appended a COM1 line
// for an adapter. Its first call reads the file and names the line that the
// appended one overrides; it offers the optional rbGetUncountedMotion.
TEST(LibraryLoader, SerialLibraryNamesTheSettingsLineAnAppendedOneOverrides) {
    const fs::path built = builtLibrary("serial_interface");
    ASSERT_FALSE(built.empty());
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("armilo-loader-settings-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy_file(built, folder / kHardwareLibraryFile, fs::copy_options::overwrite_existing);
    const fs::path settings = folder / "kelvio40-serial.conf";
    fs::copy_file(ARMILO_SOURCE_DIR "/user_install/kelvio40-serial.conf", settings,
                  fs::copy_options::overwrite_existing);
    // Read before the extra line is appended, so the text is the file as shipped and its length
    // marks where the new line starts.
    std::ifstream shipped(settings, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(shipped)),
                           std::istreambuf_iterator<char>());
    const auto lineOf = [&](size_t at) {
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') +
                              1);
    };
    std::ofstream(settings, std::ios::app) << "COM1 = /dev/ttyUSB0\n";
    // With the variable unset, the library takes the settings file that lies beside it, which is
    // the copy in this folder.
    unsetenv("KELVIO40_SERIAL_SETTINGS");

    LoadedLibrary table = loadLibrary((folder / kHardwareLibraryFile).string());
    ASSERT_EQ(table.missing(), "");
    ::testing::internal::CaptureStderr();
    // Being the first call, this one reads the settings and so prints the message about the
    // overridden line. It fails in itself because nothing has been opened.
    EXPECT_EQ(table.rbGetUncountedMotion(1), KELVIO40_FAILURE) << "no interface is open";
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Comes before the check so that the folder is removed even if the message differs. The loaded
    // library stays usable, as Linux keeps a mapped file until it is unmapped.
    fs::remove_all(folder);
    // The search starts at a line end, and the + 1 steps over it to the first character of the
    // COM1 line. The offset text.size() lies behind the last shipped line, so a file of 10
    // complete lines gives 11 for the appended one.
    EXPECT_EQ(said, "libkelvio40 (serial interface): " + settings.string() + ": line " +
                        lineOf(text.find("\nCOM1 =") + 1) + " ignored: COM1 is set again in line " +
                        lineOf(text.size()) + ", which is used\n");
}

TEST(LibraryLoader, SimulatedLibraryDrivesTheRobot) {
    const fs::path path = builtLibrary();
    ASSERT_FALSE(path.empty()) << "libkelvio40.so is not built beside the tests";
    // These variables would change how the simulation behaves, so values from the caller's
    // environment are removed before the library is loaded.
    for (const char* name : {"KELVIO40_SIM_SPEED", "KELVIO40_SIM_START", "KELVIO40_SIM_CYCLE_US",
                             "KELVIO40_SIM_FAIL_AFTER_MS"})
        unsetenv(name);

    LoadedLibrary table = loadLibrary(path.string());
    ASSERT_EQ(table.missing(), "");

    VirtualPlatform platform; // the library keeps real time; nothing here waits
    TKelvRobot robot(table, platform);
    ::testing::internal::CaptureStderr();
    // The simulation refuses device 1, which gives a failed open with a reason of the library's
    // own.
    EXPECT_EQ(raisedMessage([&] { robot.OpenInterfaceUSB(0, 1, false); }),
              "InterfaceProblem.OpenInterface");
    const std::string stderrLine = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(libraryFailureText(table).find("device 1"), std::string::npos)
        << libraryFailureText(table);
    // The line the program prints for the failed open contains the same reason that can be read
    // from the library afterwards.
    EXPECT_NE(stderrLine.find(libraryFailureText(table)), std::string::npos) << stderrLine;
    // The same robot object opens normally after the failed attempt.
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
