/*
 * Runs ActDevice on the recording library, setting the raw answers and comparing the resulting
 * DeviceData, then checks the table from type code to name directly. ActDevice makes three library
 * calls and turns their numbers into a name, a serial number and a dotted firmware text.
 */
#include "contract/interface_types.h"
#include "tests/robot/fake_connection.h"

namespace {

TEST_F(FakeConnection, ActDeviceReadsTypeSerialAndFirmware) {
    open();
    library.setResult("rbGetActDeviceType", 60);
    library.setResult("rbGetActDeviceSerialNr", 123456);
    // The firmware number is printed byte by byte, highest first: 0x01020304 becomes 1.2.3.4.
    library.setResult("rbGetActDeviceFirmwareNr", 0x01020304);
    const DeviceData data = robot.ActDevice();
    EXPECT_EQ(data.DeviceName, "ROBO IF USB");
    EXPECT_EQ(data.DeviceType, 60);
    EXPECT_EQ(data.SerialNr, 123456);
    EXPECT_EQ(data.Firmware, "1.2.3.4");
    EXPECT_EQ(library.functions(),
              (std::vector<std::string>{"rbGetActDeviceType", "rbGetActDeviceSerialNr",
                                        "rbGetActDeviceFirmwareNr"}));
}

TEST_F(FakeConnection, ActDeviceTakesWhateverTheLibraryAnswers) {
    open();
    library.setResult("rbGetActDeviceType", KELVIO40_FAILURE);
    // The top bit is set, so the value is negative as an int32_t. Each byte must still come out
    // between 0 and 255: FF 00 FE 01 reads as 255.0.254.1.
    library.setResult("rbGetActDeviceFirmwareNr", static_cast<int32_t>(0xFF00FE01u));
    const DeviceData data = robot.ActDevice();
    EXPECT_EQ(data.DeviceName, "Unknown");
    EXPECT_EQ(data.Firmware, "255.0.254.1");
}

TEST(DeviceName, ByTypeCode) {
    const std::pair<int32_t, const char*> cases[] = {
        {10, "Intelligent IF"},
        {20, "Intelligent IF Slave"},
        {50, "ROBO IF IIM"},
        {60, "ROBO IF USB"},
        {70, "ROBO IF COM"},
        {80, "ROBO IF Over RF"},
        {90, "ROBO IO Extension"},
        {110, "ROBO RF Datalink"},
        {0, "Unknown"},
        {61, "Unknown"},
        {-10, "Unknown"},
        {100, "Unknown"},
    };
    // Only exact codes match: 61, one above a known code, is Unknown.
    for (const auto& [type, name] : cases)
        EXPECT_EQ(kelvio40::deviceNameForType(type), name) << "type " << type;
}

} // namespace
