// The script run: line after line, once or with "Wiederholen" until HALT;
// HALT ends it after the current line, Escape only the current motion, and
// the user's selection steers which line comes next.
#include "tests/teach_in/session_fixture.h"

#include <map>

namespace {

TEST_F(SessionTest, RunDrivesEveryLineInOrderAndEndsOnTheLast) {
    TeachInSession& s = ready("G");
    setScript({line(40, 20, 10, 1), line(10, 30, 0, 0), line(60, 0, 25, 1)});
    recordSelections();
    s.runScript();

    // The change to -1 is not among these rows, which is why four recorded selections stand
    // against three rows.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[0].row, -1) << "a pass starts with no line selected";
    // A line's gripper value 1 closes the gripper (0), 0 opens it (28).
    EXPECT_EQ(selections[2].truth, (Positions{40, 20, 10, 0}));
    EXPECT_EQ(selections[3].truth, (Positions{10, 30, 0, 28}));
    EXPECT_EQ(truth(), (Positions{60, 0, 25, 0}));
    EXPECT_EQ(booked(), truth());
    // LineValues keeps the fields as the script writes them: the gripper is 1 here, while truth()
    // gives 0, the position of the closed gripper.
    EXPECT_EQ(stateOf(s).LineValues, (Positions{60, 0, 25, 1}));
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(s.script().selectedRow(), 2);
    EXPECT_FALSE(motionUnderWay());
    EXPECT_TRUE(dialogs.shown().empty());
}

// With the repeat option set the run does not end at its last line; the HALT scheduled before
// runScript() is what lets the call return.
TEST_F(SessionTest, RepeatRestartsAtLineOneUntilHalt) {
    TeachInSession& s = ready("Z");
    setScript({line(20, 0, 0, 1), line(0, 20, 0, 0)});
    view.repeat = true;
    recordSelections();
    platform().after(6000, [&] { halt(); });
    s.runScript();

    const std::vector<int> rows = selectedRows();
    // Three selections are the fewest that show a restart: rows 0, 1 and then 0 again.
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], static_cast<int>(i % 2)) << "selection " << i;
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_FALSE(view.repeat);
    EXPECT_FALSE(motionUnderWay());
    // Motor 4 is left out because on kind "Z" a gripper value of 1 leaves it switched on after the
    // line, as HaltDuringRunTest checks.
    for (int motor = 1; motor <= 3; ++motor)
        EXPECT_EQ(sim().motorDirection(motor), 0) << "motor " << motor;
}

class HaltDuringRunTest : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HaltDuringRunTest, EndsAfterTheCurrentLineWithItsGripperStep) {
    const std::string robType = GetParam();
    TeachInSession& s = ready(robType.c_str());
    setScript({line(10, 0, 0, 0), line(100, 0, 0, 1), line(0, 0, 0, 0)});
    uint64_t haltAt = 0;
    QObject::connect(&s.script().selection(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex& current) {
                         if (current.row() == 1)
                             platform().after(400, [&] {
                                 haltAt = platform().nowMs();
                                 halt();
                             });
                     });
    s.runScript();

    EXPECT_EQ(s.script().selectedRow(), 1);
    EXPECT_GT(sim().truePosition(1), 10);
    EXPECT_LT(sim().truePosition(1), 100);
    EXPECT_EQ(booked()[0], sim().truePosition(1));
    EXPECT_EQ(stateOf(s).LineValues[3], 1) << "the line's gripper step ran";
    if (robType == "Z") {
        EXPECT_EQ(sim().motorDirection(4), 1) << "switched on as the line says";
        EXPECT_LT(platform().nowMs() - haltAt, 50u) << "and the pause ended at once";
    } else {
        EXPECT_EQ(sim().motorDirection(4), 0) << "started and switched off at its first poll";
        // The gripper was cut off early, so its end position is not a known number; what matters
        // is that the booking agrees with it.
        EXPECT_EQ(booked()[3], sim().truePosition(4));
    }
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_FALSE(motionUnderWay());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HaltDuringRunTest, ::testing::Values("G", "Z"));

TEST_F(SessionTest, EscapeEndsOnlyTheCurrentMotion) {
    TeachInSession& s = ready("Z");
    setScript({line(20, 0, 0, 0), line(100, 0, 0, 0), line(50, 10, 0, 0)});
    recordSelections();
    QObject::connect(&s.script().selection(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex& current) {
                         if (current.row() == 1)
                             platform().after(400, [&] { platform().pressEscape(); });
                     });
    s.runScript();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_GT(selections[3].truth[0], 20) << "line 2 stopped short";
    EXPECT_LT(selections[3].truth[0], 100);
    EXPECT_EQ(truth(), (Positions{50, 10, 0, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// As the program's own Escape latch reports it: the press stays seen until
// the wait it ended is over, and the key may still be down afterwards.
TEST_F(SessionTest, OneEscapePressEndsOnlyTheLineItCameIn) {
    TeachInSession& s = ready("Z");
    setScript({line(20, 0, 0, 0), line(100, 0, 0, 0), line(50, 10, 0, 0), line(80, 10, 0, 0),
               line(30, 0, 0, 0)});
    recordSelections();
    bool pressed = false;
    QObject::connect(&s.script().selection(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex& current) {
                         if (current.row() == 1 && !pressed) {
                             pressed = true;
                             platform().after(400, [&] { platform().latchEscape(); });
                         }
                     });
    s.runScript();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    std::map<int, Positions> reachedBefore;
    for (const Selection& selection : selections)
        reachedBefore[selection.row] = selection.truth;
    EXPECT_GT(reachedBefore[2][0], 20) << "line 2 stopped short";
    EXPECT_LT(reachedBefore[2][0], 100);
    EXPECT_EQ(reachedBefore[3], (Positions{50, 10, 0, 0})) << "line 3 driven whole";
    EXPECT_EQ(reachedBefore[4], (Positions{80, 10, 0, 0})) << "line 4 driven whole";
    EXPECT_EQ(truth(), (Positions{30, 0, 0, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_FALSE(platform().escapeLatched());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// The run goes on from the row after the selected one. The second 0 in the expected rows is the
// user's own selection; the run itself continues with row 1.
TEST_F(SessionTest, SelectingALineDuringTheRunSteersWhichLineComesNext) {
    TeachInSession& s = ready("Z");
    QStringList lines;
    for (int32_t i = 1; i <= 5; ++i)
        lines << line(10 * i, 0, 0, 0);
    setScript(lines);
    recordSelections();
    bool selected = false;
    QObject::connect(&s.script().selection(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex& current) {
                         // The run comes past row 3 a second time. Without the flag it would be
                         // sent back to row 0 again and again and never end.
                         if (current.row() == 3 && !selected) {
                             selected = true;
                             platform().after(200, [&] { s.script().select(0); });
                         }
                     });
    s.runScript();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 4}));
    EXPECT_EQ(s.script().selectedRow(), 4);
    EXPECT_EQ(truth()[0], 50);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// Row 3 appears among the rows because the user selected it, not because it was driven: the column
// stays at 100 and does not go to 30.
TEST_F(SessionTest, SelectingTheLastLineDuringTheRunEndsThePass) {
    TeachInSession& s = ready("Z");
    setScript({line(10, 0, 0, 0), line(100, 0, 0, 0), line(20, 0, 0, 0), line(30, 0, 0, 0)});
    recordSelections();
    platform().after(2000, [&] { s.script().select(3); }); // while line 2 is driven
    s.runScript();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(truth()[0], 100) << "the line under way is done, no line after it";
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

TEST_F(SessionTest, RunStopsAtALineThatDoesNotParseUntilHalt) {
    TeachInSession& s = ready("Z");
    setScript({line(10, 0, 0, 1), "    20   abc     0     0", line(30, 0, 0, 0)});
    run([&] { s.runScript(); });

    EXPECT_EQ(errors, std::vector<QString>{"'   abc' ist kein gültiger Integerwert"});
    EXPECT_EQ(stateOf(s).LineValues, (Positions{20, 0, 0, 1}))
        << "the field before the bad one is stored";
    EXPECT_EQ(truth()[0], 10) << "the bad line is not driven";
    EXPECT_EQ(s.script().selectedRow(), 1);
    EXPECT_EQ(s.mode(), OperatingMode::Run);
    EXPECT_FALSE(motionUnderWay());
    halt();
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// With no lines the highest valid index is -1, the number in the message. Both commands have
// already entered mode 4 when they fail, so each needs its own HALT before the next can start from
// TeachIn.
TEST_F(SessionTest, RunAndStepOnAnEmptyScriptStopAtTheListIndexError) {
    TeachInSession& s = ready("G");
    setScript({}, -1);
    for (int command = 0; command < 2; ++command) {
        SCOPED_TRACE(command == 0 ? "run" : "step forward");
        errors.clear();
        run([&] { command == 0 ? s.runScript() : s.step(LineStep::Forward); });
        EXPECT_EQ(errors, std::vector<QString>{"Listenindex überschreitet das Maximum (-1)"});
        EXPECT_EQ(s.mode(), OperatingMode::Run);
        halt();
        EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    }
}

TEST_F(SessionTest, InterfaceFailureDuringARunLeavesModeFourUntilHalt) {
    sim::SimConfig config;
    config.failAfterMs = 3000;
    configureSimulator(config);
    TeachInSession& s = ready("G");
    setScript({line(200, 0, 0, 0), line(0, 0, 0, 0)});
    run([&] { s.runScript(); });

    EXPECT_EQ(errors, std::vector<QString>{"InterfaceProblem.WaitForMotors"});
    EXPECT_EQ(s.mode(), OperatingMode::Run);
    EXPECT_EQ(s.script().selectedRow(), 0);
    EXPECT_FALSE(motionUnderWay());
    halt();
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

TEST_F(SessionTest, RepeatedRunOfLinesAlreadyReachedStillLetsHaltThrough) {
    // On the fake every run is over before it starts, so no wait pumps:
    // the run itself must.
    TeachInSession& s = openOn(fake());
    stateOf(s).RobType = "G";
    connect();
    setScript({line(0, 0, 0, 1)});
    view.repeat = true;
    bool spun = false;
    int statusCalls = 0;
    fake().onCall = [&](const LibraryCall& call) {
        // The count goes up only for rbGetModeStatus, since the comparison before it ends the test
        // for other calls.
        if (call.function != "rbGetModeStatus" || ++statusCalls < 100000)
            return;
        // Without a pump the run would never end: stop it and fail.
        spun = true;
        robotOf(s).HaltRequest = true;
        view.repeat = false;
    };
    // Due at once, but it runs only when something pumps; that makes it the probe for a pump
    // inside the run.
    platform().after(0, [&] { halt(); });
    s.runScript();

    EXPECT_FALSE(spun);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_FALSE(view.repeat);
}

} // namespace
