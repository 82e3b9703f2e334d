// The real program on the serial interface library, with an emulated
// interface behind COM1: switch on, home, jog, record, run the script, and
// the positions the program booked are where the emulated axes really are.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/serial_emulator/interface_emulator.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// The four positions of a script line, or none.
std::optional<std::array<int, 4>> positionsOf(const QByteArray& line) {
    static const QRegularExpression fields(QStringLiteral("^ *(\\d+) +(\\d+) +(\\d+) +(\\d+)\\r$"));
    const auto match = fields.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    return std::array<int, 4>{match.captured(1).toInt(), match.captured(2).toInt(),
                              match.captured(3).toInt(), match.captured(4).toInt()};
}

bool emulatorAt(const emulator::InterfaceEmulator& emulator, const std::array<int, 4>& where) {
    for (int n = 1; n <= 3; ++n)
        if (emulator.truePosition(n) != where[n - 1])
            return false;
    return true;
}

// The program on the serial library, with "Intelligent IF" on COM1 and COM1
// set to `device`, the settings describing the emulated robot's contacts
// (closed half a tooth, chattering 2 ms), as a user who measured them would.
void startOnSerial(ArmiloUnderTest& armilo, const std::string& device) {
    armilo.useLibrary(QStringLiteral("serial_interface/libkelvio40.so"));
    armilo.writeFile(QStringLiteral("kelvio40-serial.conf"),
                     "COM1 = " + QByteArray::fromStdString(device) +
                         "\ncontact duty = 50\nbounce = 3\n");
    armilo.writeFile(QStringLiteral("Armilo.INI"),
                     "[Interface]\r\nName=Intelligent IF\r\nPort=COM1\r\nTyp=10\r\nNr=1\r\n");
    armilo.start({});
}

// "ENDE", answering "&Nein" where the program asks to save the script;
// true once the program has ended.
bool endWithoutSaving(UserSteps& user, const ArmiloUnderTest& armilo) {
    user.click("cmdEnde");
    return waitUntil(
        [&] {
            if (!xinput::findWindows(QStringLiteral("^Information$")).isEmpty())
                xinput::key(QStringLiteral("n")); // "&Nein"
            return !armilo.running();
        },
        10000);
}

TEST(SerialRobot, TeachAndReplayOnTheEmulatedInterface) {
    // The robot's own speed, its contacts chattering for 2 ms.
    emulator::EmulatorConfig config;
    config.bounce = std::chrono::milliseconds(2);
    emulator::InterfaceEmulator emulator(config);

    ArmiloUnderTest armilo;
    startOnSerial(armilo, emulator.device());
    UserSteps user(armilo);

    user.switchOn();
    user.driveHome();
    EXPECT_TRUE(emulatorAt(emulator, {0, 0, 0, 0})) << "home is at the end switches";
    user.jog("shpM1R", 500);
    ASSERT_TRUE(user.waitForColour(insideOf("shpSaule", {14, 21}), colour::white, 5000));
    user.jog("shpM3R", 300);
    ASSERT_TRUE(waitUntil([&] { return emulator.motorDirection(3) == 0; }, 5000));
    settle(300);
    user.click("cmdPosAnfugen");
    user.saveAs(QStringLiteral("serial"), QStringLiteral("serial.RB3"));

    const QList<QByteArray> lines = armilo.readFile(QStringLiteral("serial.RB3")).split('\n');
    ASSERT_EQ(lines.size(), 3) << armilo.readFile(QStringLiteral("serial.RB3")).toStdString();
    const auto recorded = positionsOf(lines[1]);
    ASSERT_TRUE(recorded) << lines[1].toStdString();
    EXPECT_GT((*recorded)[0], 0);
    EXPECT_GT((*recorded)[2], 0);
    EXPECT_TRUE(emulatorAt(emulator, *recorded))
        << "booked " << lines[1].toStdString() << ", true " << emulator.truePosition(1) << " "
        << emulator.truePosition(2) << " " << emulator.truePosition(3);

    // Drive to the home line and back to the recorded one, from the script.
    user.click("cmdScriptStarten");
    ASSERT_TRUE(
        waitUntil([&] { return user.inTeachIn() && emulatorAt(emulator, *recorded); }, 15000))
        << "true " << emulator.truePosition(1) << " " << emulator.truePosition(2) << " "
        << emulator.truePosition(3);
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("serial-after-run"));
    EXPECT_EQ(user.colourAt(middleOf("shpInterface")), colour::lime);

    ASSERT_TRUE(endWithoutSaving(user, armilo));
    EXPECT_EQ(armilo.exitCode(), 0);
    // Its one line on the exchange thread's priority, and nothing else.
    const QStringList libraryLines =
        armilo.errorOutput().split('\n').filter(QStringLiteral("libkelvio40"));
    EXPECT_EQ(libraryLines.size(), 1)
        << "the library reported nothing: " << armilo.errorOutput().toStdString();
    EXPECT_TRUE(libraryLines.value(0).contains(QStringLiteral("the exchange thread runs at ")))
        << libraryLines.value(0).toStdString();
    EXPECT_EQ(emulator.lastMotorByte(), 0) << "every motor off at the end";
    EXPECT_EQ(emulator.watchdogTrips(), 0);
    EXPECT_LT(emulator.longestSilence(), emulator::kWatchdog);
}

// The adapter pulled out of the USB socket while the robot stands, and
// plugged in again: the lamp turns red and lime again, nothing moves by
// itself, and the user drives on from where the robot stands.
TEST(SerialRobot, UnpluggedAndPluggedInTheLampTurnsRedAndLimeAgain) {
    emulator::EmulatorConfig config;
    config.link =
        (QDir::tempPath() + QStringLiteral("/usb-ftdi-armilo-%1").arg(getpid())).toStdString();
    emulator::InterfaceEmulator emulator(config);

    ArmiloUnderTest armilo;
    startOnSerial(armilo, config.link);
    UserSteps user(armilo);

    user.switchOn();
    user.driveHome();
    const QPoint lamp = middleOf("shpInterface");
    ASSERT_EQ(user.colourAt(lamp), colour::lime);

    emulator.unplug();
    EXPECT_TRUE(user.waitForColour(lamp, colour::red, 5000)) << "the lamp saw the adapter gone";
    EXPECT_TRUE(user.inTeachIn()) << "the mode stays";
    emulator.plugIn();
    EXPECT_TRUE(user.waitForColour(lamp, colour::lime, 5000)) << "the lamp saw it back";
    settle(500);
    EXPECT_EQ(emulator.lastMotorByte(), 0) << "nothing started by itself";
    EXPECT_TRUE(emulatorAt(emulator, {0, 0, 0, 0}));

    user.jog("shpM1R", 500);
    EXPECT_TRUE(waitUntil([&] { return emulator.truePosition(1) > 0; }, 5000))
        << "the column turns again";
    EXPECT_EQ(user.colourAt(lamp), colour::lime);

    ASSERT_TRUE(endWithoutSaving(user, armilo));
    EXPECT_EQ(armilo.exitCode(), 0);
    EXPECT_EQ(emulator.lastMotorByte(), 0) << "every motor off at the end";
}

} // namespace
