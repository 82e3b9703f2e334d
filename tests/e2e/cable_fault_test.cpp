// The cable pulled while a script runs, on the real program: the error is
// shown with the library's reason behind its details, the motors show
// stopped and the sign that the positions are not sure appears, the program
// stays responsive, HALT returns to mode 3, and the script is still there to
// be saved.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// From switching on to the pulled cable: time enough for the steps before
// the run, however slow the machine.
constexpr int kFaultAfterMs = 7000;

void dismissExceptionBox(UserSteps& user) {
    xinput::key(QStringLiteral("Return")); // "OK"
    ASSERT_TRUE(user.waitForWindowGone(captions::exceptionBox()));
}

TEST(CableFault, ErrorShownThenHaltAndTheScriptCanStillBeSaved) {
    ArmiloUnderTest armilo;
    armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("100")},
                  {QStringLiteral("KELVIO40_SIM_FAIL_AFTER_MS"), QString::number(kFaultAfterMs)}});
    UserSteps user(armilo);

    user.switchOn();
    user.driveHome();
    user.jog("shpM1R", 400);
    user.click("cmdPosAnfugen");
    // Between the home line and the recorded one, endlessly, until the fault.
    user.click("chkWiederholen");
    ASSERT_EQ(user.colourAt(middleOf("shpInterface")), colour::lime)
        << "the fault came before the run started; the machine is too slow for this test";
    EXPECT_FALSE(user.positionsSignShown()) << "sure after the home run";
    user.click("cmdScriptStarten");
    EXPECT_FALSE(user.inTeachIn()) << "the run is under way in mode 4";

    const xinput::WindowId box =
        user.waitForWindow(captions::exceptionBox(), kFaultAfterMs + 10000);
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("cable-fault-error"));
    // The box says why behind its details button: from "OK" to it, and press.
    const QRect folded = xinput::geometry(box);
    xinput::key(QStringLiteral("Tab"));
    xinput::key(QStringLiteral("space"));
    EXPECT_TRUE(
        waitUntil([&] { return xinput::geometry(box).height() > folded.height() + 40; }, 5000))
        << "the box has no details";
    settle(300);
    screen::keep(screen::grab(xinput::geometry(box)), QStringLiteral("cable-fault-details"));
    xinput::key(QStringLiteral("Escape")); // answers "OK"
    ASSERT_TRUE(user.waitForWindowGone(captions::exceptionBox()));

    // The motors show as they are, stopped; the positions are not sure.
    EXPECT_TRUE(waitUntil([&] { return user.allMotorsShownStopped(); }, 5000))
        << "a motor is still drawn running";
    EXPECT_TRUE(user.positionsSignShown());

    // Still alive: the watchdog reports the dead interface.
    EXPECT_TRUE(user.waitForColour(middleOf("shpInterface"), colour::red, 5000));
    EXPECT_FALSE(user.inTeachIn()) << "the mode stays 4 after the error";
    user.click("cmdAction"); // "HALT"
    EXPECT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 5000)) << "HALT returns to mode 3";

    user.saveAs(QStringLiteral("cable"), QStringLiteral("cable.RB3"));
    const QList<QByteArray> lines = armilo.readFile(QStringLiteral("cable.RB3")).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "     0     0     0     0\r");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ {0,5}[1-9]\\d*     0     0     0\r$"))
                    .match(QString::fromLatin1(lines[1]))
                    .hasMatch())
        << lines[1].toStdString();

    // The interface cannot be closed any more: that is reported once, and
    // the next "ENDE" ends the program.
    user.click("cmdEnde");
    user.waitForWindow(captions::exceptionBox());
    dismissExceptionBox(user);
    ASSERT_TRUE(armilo.running());
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

// Started from the desktop's menu, through the start script: the reason of
// a fault in a move is in armilo.log too, while its box is open. The
// interface then stays unplugged: the first "ENDE" says that it cannot be
// closed and that the next ends the program, which it then does, the
// settings saved.
TEST(CableFault, TheReasonIsInTheLogAndTheSecondEndeEndsTheProgram) {
    ArmiloUnderTest armilo;
    armilo.useLauncher();
    armilo.start({{QStringLiteral("KELVIO40_SIM_FAIL_AFTER_MS"), QString::number(kFaultAfterMs)}});
    UserSteps user(armilo);
    user.switchOn();
    user.driveHome();

    // Held on "Säule rechts" (240 pulses take 10 s) until the cable goes.
    xinput::moveMouse(armilo.at(middleOf("shpM1R")));
    xinput::pressButton();
    user.waitForWindow(captions::exceptionBox(), kFaultAfterMs + 10000);
    xinput::moveMouse(armilo.at(middleOf("lstScript")));
    xinput::releaseButton();
    const auto logHoldsTheReason = [&] {
        return armilo.readFile(QStringLiteral("armilo.log"))
            .contains("libkelvio40 (simulated interface): the interface does not answer: its "
                      "cable is pulled\n");
    };
    EXPECT_TRUE(waitUntil(logHoldsTheReason, 5000))
        << "armilo.log: " << armilo.readFile(QStringLiteral("armilo.log")).toStdString();
    dismissExceptionBox(user);

    user.click("cmdEnde");
    const xinput::WindowId box = user.waitForWindow(captions::exceptionBox());
    screen::keep(screen::grab(xinput::geometry(box)), QStringLiteral("cable-close-failed"));
    dismissExceptionBox(user);
    ASSERT_TRUE(armilo.running());
    EXPECT_TRUE(armilo.readFile(QStringLiteral("Armilo.INI")).startsWith("[Common]\r\n"))
        << "the settings are saved before the interface is closed";
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000)) << "the second ENDE ends the program";
    EXPECT_EQ(armilo.exitCode(), 0);
    EXPECT_EQ(armilo.readFile(QStringLiteral("armilo.log"))
                  .count("the interface does not answer: its cable is pulled"),
              1)
        << "said once: " << armilo.readFile(QStringLiteral("armilo.log")).toStdString();
}

} // namespace
