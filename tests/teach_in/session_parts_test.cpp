// The session's small parts on their own, with nothing but a recording
// view: what may run in each mode and phase, and what the positions' trust
// tells the view and the picture of the robot.
#include "app/teach_in/position_reports.h"
#include "app/teach_in/robot_view_feed.h"
#include "app/teach_in/session_mode.h"
#include "state/app_state.h"
#include "tests/teach_in/fake_robot_view.h"
#include "tests/teach_in/fake_view.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// The mode, motion and phase are set up by the test; the three flags after them are the answers
// expected.
struct ModeCase {
    const char* name;
    OperatingMode mode;
    bool motion;
    SessionPhase phase;
    bool motionAllowed;
    bool scriptCommands; // also whether the program may end
    bool lineValues;
};

// The phase a case asks for, held for as long as it lives.
class PhaseFor {
public:
    // Shutting down lasts only as long as its scope object, so that is kept in a member. Ended
    // needs none because end() is final, and for Running there is nothing to do.
    PhaseFor(SessionMode& mode, SessionPhase phase) {
        if (phase == SessionPhase::ShuttingDown)
            shutdown_.emplace(mode);
        else if (phase == SessionPhase::Ended)
            mode.end();
    }

private:
    // Empty unless the case asks for ShuttingDown, and then its destructor ends the phase.
    std::optional<SessionMode::ShutdownScope> shutdown_;
};

class SessionModeTest : public ::testing::Test {
protected:
    AppState state;
    FakeView view;
    // Declared last because it is built from the two members above, and members are initialised in
    // the order of declaration.
    SessionMode mode{state, view};
};

TEST_F(SessionModeTest, WhatMayRunFollowsTheModeTheMotionsAndThePhase) {
    using M = OperatingMode;
    using P = SessionPhase;
    // A motion under way forbids everything, whatever the mode. At rest, run mode still allows
    // motion but neither script commands nor line values, and SwitchOn lacks only the line values.
    // Shutting down refuses script commands, and with them a second shutdown, but still lets the
    // robot move; once ended, nothing may run.
    const ModeCase cases[] = {
        {"switch on, at rest", M::SwitchOn, false, P::Running, true, true, false},
        {"home, at rest", M::Home, false, P::Running, true, true, true},
        {"teach-in, at rest", M::TeachIn, false, P::Running, true, true, true},
        {"teach-in, jogging", M::TeachIn, true, P::Running, false, false, false},
        {"home, a home run", M::Home, true, P::Running, false, false, false},
        {"run mode, at rest", M::Run, false, P::Running, true, false, false},
        {"run mode, a run", M::Run, true, P::Running, false, false, false},
        {"teach-in, shutting down", M::TeachIn, false, P::ShuttingDown, true, false, true},
        {"teach-in, ended", M::TeachIn, false, P::Ended, false, false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new one for each case, since an ended mode cannot be brought back for the next.
        SessionMode under{state, view};
        under.SetMode(c.mode);
        // Both this and the motion scope come after the mode they act on, so they are destroyed
        // before it at the end of the pass.
        PhaseFor phase(under, c.phase);
        // Optional, so that a case at rest holds no motion at all, while a started one lasts until
        // the checks are done.
        std::optional<MotionCounter::Scope> motion;
        if (c.motion)
            motion.emplace(under.motions());

        EXPECT_EQ(under.motionUnderWay(), c.motion);
        EXPECT_EQ(under.motionAllowed(), c.motionAllowed);
        EXPECT_EQ(under.scriptCommandsAllowed(), c.scriptCommands);
        // Ending the program is tied to the same condition as the script commands, so one column
        // serves both.
        EXPECT_EQ(under.shutDownAllowed(), c.scriptCommands);
        EXPECT_EQ(under.lineValuesAllowed(), c.lineValues);
    }
}

// The count goes to 1 with the mode, to 2 with the first motion, and to 3 only when the last
// motion is over. The nested motion adds nothing at either end, because something was under way
// before and after it.
TEST_F(SessionModeTest, TellsWhenWhatMayRunChangesAndShowsEveryModeSet) {
    int told = 0;
    mode.onAllowedChanged = [&] { ++told; };

    mode.SetMode(OperatingMode::TeachIn);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(view.modes.size(), 1u);
    EXPECT_EQ(view.modes.back(), OperatingMode::TeachIn);
    EXPECT_EQ(state.Mode, OperatingMode::TeachIn);

    {
        MotionCounter::Scope first(mode.motions());
        EXPECT_EQ(told, 2);
        // A motion started from inside the first one's pump changes nothing.
        MotionCounter::Scope nested(mode.motions());
        EXPECT_EQ(told, 2);
    }
    EXPECT_EQ(told, 3);
    EXPECT_FALSE(mode.motionUnderWay());
}

TEST_F(SessionModeTest, AShutdownLeftByAnErrorRunsOnAndAnEndedOneStaysEnded) {
    try {
        // The exception leaves this block, and the scope's destructor puts the phase back to
        // Running, so the session can be used again after a failed shutdown.
        SessionMode::ShutdownScope shutdown(mode);
        EXPECT_EQ(mode.phase(), SessionPhase::ShuttingDown);
        throw std::runtime_error("CloseInterface");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(mode.phase(), SessionPhase::Running);
    EXPECT_TRUE(mode.scriptCommandsAllowed());

    {
        SessionMode::ShutdownScope shutdown(mode);
        // Ended inside the scope: the destructor that restores Running above must leave this phase
        // alone.
        mode.end();
    }
    EXPECT_TRUE(mode.ended());
    EXPECT_FALSE(mode.motionAllowed());
}

class PositionReportsTest : public ::testing::Test {
protected:
    FakeView view;
    FakeRobotView picture;
    RobotViewFeed feed;
    PositionReports reports{view, feed};

    // The feed has to know the picture before a report is made, or the picture would record none
    // of it.
    void SetUp() override { feed.attach(picture); }
};

TEST_F(PositionReportsTest, TrustIsToldToBothOnlyWhenItChanges) {
    picture.sureShown.clear(); // what attaching told
    // The positions start out in doubt, so this is no change and neither receiver hears of it.
    reports.setPositionsSure(false);
    EXPECT_TRUE(view.sureShown.empty());
    EXPECT_TRUE(picture.sureShown.empty());

    reports.setPositionsSure(true);
    // The repeat must add no second entry to either list.
    reports.setPositionsSure(true);
    EXPECT_EQ(view.sureShown, std::vector<bool>{true});
    EXPECT_EQ(picture.sureShown, std::vector<bool>{true});
    EXPECT_TRUE(reports.positionsSure());
}

TEST_F(PositionReportsTest, EveryDoubtCountsAlsoWhileThePositionsAreInDoubtAlready) {
    reports.setPositionsSure(true);
    reports.doubtPositions();
    reports.doubtPositions();
    // The flag alone cannot show the second doubt, as it was false already; the counter can.
    EXPECT_EQ(reports.doubts(), 2u);
    EXPECT_FALSE(reports.positionsSure());
    // The second doubt changed nothing to show.
    EXPECT_EQ(view.sureShown, (std::vector<bool>{true, false}));
}

} // namespace
