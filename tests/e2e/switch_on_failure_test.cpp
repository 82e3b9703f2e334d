// Switching on fails, on the real program: the box keeps its text, its
// details (behind Qt's own, German button) say why, standard error says it
// too, and the program ends once the box is closed.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"

#include <gtest/gtest.h>

namespace {

TEST(SwitchOnFailure, TheBoxGivesTheReasonOnRequestAndTheProgramEnds) {
    ArmiloUnderTest armilo;
    // A type the simulated interface is not: its open is refused.
    armilo.writeFile(QStringLiteral("Armilo.INI"),
                     "[Interface]\r\nName=ROBO IF USB\r\nPort=USB\r\nTyp=60\r\nNr=0\r\n");
    armilo.start({});
    UserSteps user(armilo);
    user.click("cmdAction"); // "EIN"

    const QString caption = QStringLiteral("^Fehler$");
    const xinput::WindowId box = user.waitForWindow(caption);
    settle(300);
    const QRect folded = xinput::geometry(box);
    screen::keep(screen::grab(folded), QStringLiteral("switch-on-failure"));
    // From "OK", which has the focus, to the button that shows the details.
    xinput::key(QStringLiteral("Tab"));
    xinput::key(QStringLiteral("space"));
    QRect unfolded;
    EXPECT_TRUE(waitUntil(
        [&] {
            unfolded = xinput::geometry(box);
            return unfolded.height() > folded.height() + 40;
        },
        5000))
        << "the details do not unfold";
    settle(300);
    screen::keep(screen::grab(xinput::geometry(box)), QStringLiteral("switch-on-failure-details"));

    xinput::key(QStringLiteral("Escape")); // answers "OK"
    EXPECT_TRUE(user.waitForWindowGone(caption));
    ASSERT_TRUE(armilo.waitForExit(10000)) << "the program ends after the box";
    EXPECT_EQ(armilo.exitCode(), 0);
    EXPECT_TRUE(armilo.errorOutput().contains(QStringLiteral("not type 60, device 0")))
        << armilo.errorOutput().toStdString();
}

} // namespace

namespace {

// Started from the desktop's menu, through the start script: the reason is in
// armilo.log while the box is still open and the program still runs, not only
// once the program has ended.
TEST(SwitchOnFailure, TheLogHoldsTheReasonWhileTheBoxIsOpen) {
    ArmiloUnderTest armilo;
    armilo.writeFile(QStringLiteral("Armilo.INI"),
                     "[Interface]\r\nName=ROBO IF USB\r\nPort=USB\r\nTyp=60\r\nNr=0\r\n");
    armilo.useLauncher();
    armilo.start({});
    UserSteps user(armilo);
    user.click("cmdAction"); // "EIN"

    const QString caption = QStringLiteral("^Fehler$");
    user.waitForWindow(caption);
    const auto logHoldsTheReason = [&] {
        return armilo.readFile(QStringLiteral("armilo.log"))
            .contains(
                "on USB only \"ROBO first USB\" (type 0, device 0) is simulated, not type 60");
    };
    EXPECT_TRUE(waitUntil(logHoldsTheReason, 10000))
        << "armilo.log: " << armilo.readFile(QStringLiteral("armilo.log")).toStdString();
    EXPECT_TRUE(armilo.running());
    EXPECT_FALSE(xinput::findWindows(caption).isEmpty()) << "the box is still open";

    xinput::key(QStringLiteral("Escape")); // answers "OK"
    ASSERT_TRUE(armilo.waitForExit(10000)) << "the program ends after the box";
    EXPECT_EQ(armilo.exitCode(), 0);
    EXPECT_TRUE(logHoldsTheReason());
}

} // namespace
