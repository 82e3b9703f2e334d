// The sign that the positions are not sure, on the real program: there from
// the start, still there after a home run ended by HALT or by Escape, gone
// once a home run completes; and the labels then show the booked home.
#include "app/teach_in/teach_in_session.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/support_qt/find_control.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Mode 4: the driving panel is not grey while the home run is under way.
bool homeRunUnderWay(const UserSteps& user) {
    return waitUntil([&] { return !user.inTeachIn(); }, 10000);
}

// HALT shows mode 3 before the halted run has returned: the sign must still
// be there a while later, when the run has surely returned.
bool signStays(const UserSteps& user) {
    return !waitUntil([&] { return !user.positionsSignShown(); }, 1500);
}

TEST(PositionsSign, ShownUntilAHomeRunCompletesAndAfterOneStoppedShort) {
    ArmiloUnderTest armilo;
    // Far from home: the home run takes eight seconds at the robot's speed.
    armilo.start({{QStringLiteral("KELVIO40_SIM_START"), QStringLiteral("200,100,80,20")}});
    UserSteps user(armilo);
    EXPECT_TRUE(user.positionsSignShown()) << "before switching on";
    user.switchOn();
    EXPECT_TRUE(user.positionsSignShown()) << "switched on, not yet home";

    // "STARTEN", then HALT while the home run is under way (X delivers the
    // two clicks in order; the run takes seconds).
    user.click("cmdAction");
    user.click("cmdAction"); // "HALT"
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    EXPECT_TRUE(signStays(user)) << "after a home run ended by HALT";
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("positions-not-sure"));

    // "HOME", then Escape while it is under way.
    user.click("cmdAction");
    ASSERT_TRUE(homeRunUnderWay(user));
    xinput::key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    EXPECT_TRUE(signStays(user)) << "after a home run ended by Escape";

    // A jog, and then a home run that completes.
    const QRect label = clientRect("lblM1Pos");
    user.jog("shpM1R", 400);
    ASSERT_TRUE(user.waitForColour(insideOf("shpSaule", {14, 21}), colour::white, 10000))
        << "the jog ends at the release";
    const QImage labelAfterJog = user.grabClient(label);
    user.click("cmdAction"); // "HOME"
    ASSERT_TRUE(homeRunUnderWay(user));
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 30000));
    EXPECT_FALSE(user.positionsSignShown()) << "after a completed home run";
    EXPECT_TRUE(user.allMotorsShownStopped());
    const QImage labelAtHome = user.grabClient(label);
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("positions-sure"));

    // The label shows "0" as the same window drawn here does after its home
    // run, and no longer the jog's number.
    TwinWindow twin({armilo.clientArea().right() + 40, 40});
    auto& action = control<QPushButton>(twin.window(), "cmdAction");
    action.click(); // "EIN"
    action.click(); // "STARTEN"
    ASSERT_EQ(twin.window().session().mode(), OperatingMode::TeachIn);
    const QImage zero = twin.grabClient(label);
    EXPECT_EQ(differingPixels(labelAtHome, zero), 0) << "the column's label shows 0";
    EXPECT_GT(differingPixels(labelAfterJog, zero), 0) << "the jog's number was shown before";

    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

} // namespace
