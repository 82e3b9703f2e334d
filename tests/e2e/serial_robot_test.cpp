// The real program on the serial interface library, with an emulated
// interface behind COM1: switch on, home, jog, record, run the script, and
// the positions the program booked are where the emulated axes really are.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/serial_emulator/interface_emulator.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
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
// (closed half a tooth, chattering 2 ms) as a user who measured them would
// write them: a little under half a tooth, since the library samples a state
// a few tenths of a millisecond shorter than it is and names a contact
// shorter than the settings say.
// `moreSettings` are further lines of the settings file.
void startOnSerial(ArmiloUnderTest& armilo, const std::string& device,
                   const QByteArray& moreSettings = {}) {
    armilo.useLibrary(QStringLiteral("serial_interface/libkelvio40.so"));
    armilo.writeFile(QStringLiteral("kelvio40-serial.conf"),
                     "COM1 = " + QByteArray::fromStdString(device) +
                         "\ncontact duty = 45\nbounce = 3\n" + moreSettings + "\n");
    armilo.writeFile(QStringLiteral("Armilo.INI"),
                     "[Interface]\r\nName=Intelligent IF\r\nPort=COM1\r\nTyp=10\r\nNr=1\r\n");
    armilo.start({});
}

// An adapter behind a link like those under /dev/serial/by-id/, which names
// it again once it is plugged in again; the link's name is the test's own.
emulator::EmulatorConfig behindALink(const char* name) {
    emulator::EmulatorConfig config;
    config.link =
        (QDir::tempPath() + QStringLiteral("/%1-%2").arg(QLatin1String(name)).arg(getpid()))
            .toStdString();
    return config;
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

// A box of the default exception handler is open.
bool errorBoxShown() {
    return !xinput::findWindows(captions::exceptionBox()).isEmpty();
}

// Holds the mouse on a jog symbol until the emulated axis has moved at
// least `pulses`, lets it go over the script list, and waits until the
// program has booked the jog: the interface's motor is off, the position
// label shows another number than before, and every motor is drawn stopped,
// as only the report after the booking draws them. However busy the
// machine, the jog is as long as it should be and ends before the next
// click; an error box instead fails at once, with the library's reason.
void jogAndWaitForTheBooking(UserSteps& user, ArmiloUnderTest& armilo,
                             const emulator::InterfaceEmulator& emulator, const char* symbol,
                             int axis, const char* label, int pulses) {
    const QImage labelBefore = user.grabClient(clientRect(label));
    xinput::moveMouse(armilo.at(middleOf(symbol)));
    xinput::pressButton();
    const bool moved =
        waitUntil([&] { return errorBoxShown() || emulator.truePosition(axis) >= pulses; }, 30000);
    xinput::moveMouse(armilo.at(middleOf("lstScript")));
    xinput::releaseButton();
    ASSERT_TRUE(moved) << "axis " << axis << " does not move";
    const bool booked = waitUntil(
        [&] {
            return errorBoxShown() ||
                   (emulator.motorDirection(axis) == 0 && user.allMotorsShownStopped() &&
                    differingPixels(user.grabClient(clientRect(label)), labelBefore) > 0);
        },
        30000);
    if (errorBoxShown()) {
        // The library's line on the fault may still be on its way.
        waitUntil([&] { return armilo.errorOutput().contains(QStringLiteral("motor off")); }, 3000);
        const QString picture = screen::keep(
            screen::grab(QGuiApplication::primaryScreen()->geometry()), "serial-jog-error");
        FAIL() << "the jog ended with an error, shown in " << picture.toStdString() << ": "
               << armilo.errorOutput().toStdString();
    }
    ASSERT_TRUE(booked) << "axis " << axis << " still runs, or its jog is not booked";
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
    jogAndWaitForTheBooking(user, armilo, emulator, "shpM1R", 1, "lblM1Pos", 10);
    jogAndWaitForTheBooking(user, armilo, emulator, "shpM3R", 3, "lblM3Pos", 6);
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

    // Drive to the home line and back to the recorded one, from the script:
    // the robot stands at home while the gripper opens, then goes back.
    user.click("cmdScriptStarten");
    ASSERT_TRUE(waitUntil(
        [&] {
            return emulatorAt(emulator, {0, 0, 0, 0});
        },
        30000))
        << "the run does not reach the home line";
    ASSERT_TRUE(
        waitUntil([&] { return user.inTeachIn() && emulatorAt(emulator, *recorded); }, 30000))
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

// The adapter pulled out of the USB socket while the column turns: the box
// says why, the motors show stopped, and the sign says that the positions
// are not sure, also once the adapter is back; a completed home run makes
// them sure again.
TEST(SerialRobot, UnpluggedDuringAMoveThePositionsAreNotSureUntilHome) {
    const emulator::EmulatorConfig config = behindALink("usb-ftdi-armilo-move");
    emulator::InterfaceEmulator emulator(config);

    ArmiloUnderTest armilo;
    startOnSerial(armilo, config.link);
    UserSteps user(armilo);
    user.switchOn();
    user.driveHome();
    EXPECT_FALSE(user.positionsSignShown()) << "sure after the home run";

    // Held on "Säule rechts" until the adapter is gone and the box is there.
    xinput::moveMouse(armilo.at(middleOf("shpM1R")));
    xinput::pressButton();
    ASSERT_TRUE(waitUntil([&] { return emulator.truePosition(1) >= 3; }, 10000))
        << "the column does not turn";
    emulator.unplug();
    const xinput::WindowId box = user.waitForWindow(captions::exceptionBox());
    xinput::moveMouse(armilo.at(middleOf("lstScript")));
    xinput::releaseButton();
    screen::keep(screen::grab(xinput::geometry(box)), QStringLiteral("serial-unplugged-in-a-move"));
    xinput::key(QStringLiteral("Return")); // "OK"
    ASSERT_TRUE(user.waitForWindowGone(captions::exceptionBox()));

    EXPECT_TRUE(waitUntil([&] { return user.allMotorsShownStopped(); }, 5000))
        << "a motor is still drawn running";
    EXPECT_TRUE(user.positionsSignShown());
    EXPECT_TRUE(armilo.errorOutput().contains(QStringLiteral("libkelvio40")))
        << "the library said why: " << armilo.errorOutput().toStdString();

    emulator.plugIn();
    const QPoint lamp = middleOf("shpInterface");
    EXPECT_TRUE(user.waitForColour(lamp, colour::lime, 10000)) << "the lamp saw it back";
    EXPECT_TRUE(user.positionsSignShown()) << "back, but the positions are still not sure";
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("serial-back-not-sure"));

    // HOME: the sign goes once the home run has completed.
    user.click("cmdAction");
    EXPECT_TRUE(waitUntil([&] { return errorBoxShown() || !user.positionsSignShown(); }, 30000))
        << "still not sure after HOME";
    EXPECT_FALSE(errorBoxShown()) << armilo.errorOutput().toStdString();
    EXPECT_TRUE(user.inTeachIn());
    EXPECT_TRUE(emulatorAt(emulator, {0, 0, 0, 0}));

    ASSERT_TRUE(endWithoutSaving(user, armilo));
    EXPECT_EQ(emulator.lastMotorByte(), 0) << "every motor off at the end";
}

// Shift with a jog key moves the axis by one pulse per press, held however
// long with the key's auto-repeat on; the booked position is where the
// emulated axis really is.
TEST(SerialRobot, AShiftStepMovesOnePulse) {
    emulator::EmulatorConfig config;
    config.bounce = std::chrono::milliseconds(2);
    emulator::InterfaceEmulator emulator(config);
    ArmiloUnderTest armilo;
    ASSERT_TRUE(xinput::autoRepeatOn());
    startOnSerial(armilo, emulator.device());
    UserSteps user(armilo);
    user.switchOn();
    user.driveHome();
    user.giveKeyboard();

    for (int press = 1; press <= 2; ++press) {
        xinput::keyDown(QStringLiteral("shift+KP_6"));
        settle(1200); // beyond the repeat's delay
        xinput::keyUp(QStringLiteral("shift+KP_6"));
        ASSERT_TRUE(waitUntil([&] { return emulator.truePosition(1) == press; }, 5000))
            << "true " << emulator.truePosition(1);
        settle(300);
        EXPECT_EQ(emulator.truePosition(1), press) << "one pulse per press";
    }
    user.click("cmdPosAnfugen");
    user.saveAs(QStringLiteral("schritt"), QStringLiteral("schritt.RB3"));
    const QList<QByteArray> lines = armilo.readFile(QStringLiteral("schritt.RB3")).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "     2     0     0     0\r") << "booked where the axis is";
    EXPECT_TRUE(emulatorAt(emulator, {2, 0, 0, 0}));

    ASSERT_TRUE(endWithoutSaving(user, armilo));
    EXPECT_EQ(emulator.lastMotorByte(), 0);
}

// The adapter pulled out of the USB socket while the robot stands, and
// plugged in again: the lamp turns red and lime again, nothing moves by
// itself, and the user drives on from where the robot stands.
TEST(SerialRobot, UnpluggedAndPluggedInTheLampTurnsRedAndLimeAgain) {
    const emulator::EmulatorConfig config = behindALink("usb-ftdi-armilo");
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

// The adapter pulled out and left out: the first "ENDE" cannot close the
// interface and says that the next ends the program, which it then does,
// the settings saved.
TEST(SerialRobot, UnpluggedForGoodTheSecondEndeEndsTheProgram) {
    const emulator::EmulatorConfig config = behindALink("usb-ftdi-armilo-gone");
    emulator::InterfaceEmulator emulator(config);

    ArmiloUnderTest armilo;
    startOnSerial(armilo, config.link);
    UserSteps user(armilo);
    user.switchOn();
    user.driveHome();
    emulator.unplug();
    ASSERT_TRUE(user.waitForColour(middleOf("shpInterface"), colour::red, 5000));

    user.click("cmdEnde");
    user.waitForWindow(captions::exceptionBox());
    xinput::key(QStringLiteral("Escape")); // answers "OK"
    ASSERT_TRUE(user.waitForWindowGone(captions::exceptionBox()));
    ASSERT_TRUE(armilo.running());
    EXPECT_TRUE(armilo.readFile(QStringLiteral("Armilo.INI")).contains("[Common]\r\nLeft="))
        << "the settings are saved before the interface is closed";
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000)) << "the second ENDE ends the program";
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

} // namespace

// Axes that coast for longer than the settings say go on moving after the
// library has stopped counting them, past the end switch after a home run
// too: the program learns of it from the library and shows the sign, and the
// library's line says how long the axis ran on, which is what the setting
// should say. With the setting as long as the coasting, a home run makes the
// positions sure and a jog books where the axis stands.
TEST(SerialRobot, AnAxisCoastingLongerThanTheSettingsSayShowsTheSign) {
    emulator::EmulatorConfig config;
    config.bounce = std::chrono::milliseconds(2);
    config.coasting = std::chrono::milliseconds(300);
    config.startPositions = {20, 0, 0, 0};
    emulator::InterfaceEmulator emulator(config);

    for (const int settingMs : {50, 400}) {
        SCOPED_TRACE(settingMs);
        ArmiloUnderTest armilo;
        startOnSerial(armilo, emulator.device(), "coasting = " + QByteArray::number(settingMs));
        UserSteps user(armilo);
        user.switchOn();
        user.driveHome();
        // Home is where the axes came to stand, past their end switches.
        emulator.markHome();
        jogAndWaitForTheBooking(user, armilo, emulator, "shpM1R", 1, "lblM1Pos", 6);
        if (settingMs < 300) {
            EXPECT_TRUE(waitUntil([&] { return user.positionsSignShown(); }, 5000))
                << "the column ran on uncounted, and nothing says so";
            screen::keep(screen::grab(armilo.windowRect()),
                         QStringLiteral("serial-coasted-not-sure"));
            EXPECT_TRUE(armilo.errorOutput().contains(QStringLiteral("after")))
                << armilo.errorOutput().toStdString();
        } else {
            // Recorded where the column stands, and still sure after the
            // lamp has asked the library a few times meanwhile.
            user.click("cmdPosAnfugen");
            user.saveAs(QStringLiteral("coasted"), QStringLiteral("coasted.RB3"));
            const QList<QByteArray> lines =
                armilo.readFile(QStringLiteral("coasted.RB3")).split('\n');
            ASSERT_EQ(lines.size(), 3);
            const auto recorded = positionsOf(lines[1]);
            ASSERT_TRUE(recorded) << lines[1].toStdString();
            EXPECT_TRUE(emulatorAt(emulator, *recorded))
                << "booked " << lines[1].toStdString() << ", true " << emulator.truePosition(1);
            EXPECT_FALSE(user.positionsSignShown()) << armilo.errorOutput().toStdString();
        }
        ASSERT_TRUE(endWithoutSaving(user, armilo));
    }
}
