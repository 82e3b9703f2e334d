// The script run: line after line, once or with "Wiederholen" until HALT;
// HALT ends it after the current line, Escape only the current motion, and
// the user's selection steers which line comes next.
#include "tests/app/driving_fixture.h"

#include <map>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using Positions = std::array<int32_t, 4>;

} // namespace

TEST_F(DrivingTest, RunDrivesEveryLineInOrderAndEndsOnTheLast) {
    TfrmMain& window = ready("G");
    // The gripper values alternate 1, 0, 1, so that each line after the first has to move axis 4
    // as well.
    setScript({line(40, 20, 10, 1), line(10, 30, 0, 0), line(60, 0, 25, 1)});
    recordSelections();
    ui.cmdScriptStarten->click();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
    // Four entries: -1 for the start of the pass, then rows 0, 1 and 2. Each holds the position
    // before its own line is driven, so entry 2, the selection of row 1, shows where row 0 ended.
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[0].row, -1) << "a pass starts with no line selected";
    // A line's gripper value 1 closes the gripper (0), 0 opens it (28).
    EXPECT_EQ(selections[2].truth, (Positions{40, 20, 10, 0}));
    EXPECT_EQ(selections[3].truth, (Positions{10, 30, 0, 28}));
    // No selection follows the last line, so its result is read after the run.
    EXPECT_EQ(truth(), (Positions{60, 0, 25, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(window.state().LineValues, (Positions{60, 0, 25, 1}));
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(ui.lstScript->currentRow(), 2);
    EXPECT_EQ(window.motionDepth(), 0);
    EXPECT_TRUE(dialogs->shown().empty());
}

// With repeat on, only HALT ends the run, so the click is scheduled before the start button, whose
// click does not return until then.
TEST_F(DrivingTest, RepeatRestartsAtLineOneUntilHalt) {
    TfrmMain& window = ready("Z");
    setScript({line(20, 0, 0, 1), line(0, 20, 0, 0)});
    ui.chkWiederholen->setChecked(true);
    recordSelections();
    platform().after(6000, [&] { clickHalt(); });
    ui.cmdScriptStarten->click();

    const std::vector<int> rows = selectedRows();
    // Three selections are the fewest that show a restart: 0, 1, then 0 again.
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], static_cast<int>(i % 2)) << "selection " << i;
    EXPECT_EQ(window.state().Mode, 3);
    // HALT also takes the repeat mark away.
    EXPECT_FALSE(ui.chkWiederholen->isChecked());
    EXPECT_EQ(window.motionDepth(), 0);
    // Motor 4 is left out: as an auxiliary motor it may rightly be on, depending on the line at
    // which HALT came.
    for (int motor = 1; motor <= 3; ++motor)
        EXPECT_EQ(sim().motorDirection(motor), 0) << "motor " << motor;
}

struct HaltCase {
    const char* robType;
};

// Run for both kinds because the gripper step differs: a gripper has to travel, while an auxiliary
// motor is switched and then waited for.
class HaltDuringRunTest : public DrivingTest, public ::testing::WithParamInterface<HaltCase> {};

TEST_P(HaltDuringRunTest, EndsAfterTheCurrentLineWithItsGripperStep) {
    const char* robType = GetParam().robType;
    TfrmMain& window = ready(robType);
    // The middle line is long enough, 10 to 100, for HALT to come while axis 1 is moving. The
    // third line would bring the axis back to 0, so a position between 10 and 100 also shows it
    // was not driven.
    setScript({line(10, 0, 0, 0), line(100, 0, 0, 1), line(0, 0, 0, 0)});
    uint64_t haltAt = 0;
    // The delay counts from the selection of row 1, so it does not depend on how long the first
    // line took.
    QObject::connect(ui.lstScript, &QListWidget::currentRowChanged, &window, [&](int row) {
        if (row == 1)
            platform().after(400, [&] {
                haltAt = platform().nowMs();
                clickHalt();
            });
    });
    ui.cmdScriptStarten->click();

    EXPECT_EQ(ui.lstScript->currentRow(), 1);
    EXPECT_GT(sim().truePosition(1), 10);
    EXPECT_LT(sim().truePosition(1), 100);
    EXPECT_EQ(booked()[0], sim().truePosition(1));
    EXPECT_EQ(window.state().LineValues[3], 1) << "the line's gripper step ran";
    if (std::string(robType) == "Z") {
        EXPECT_EQ(sim().motorDirection(4), 1) << "switched on as the line says";
        // An uninterrupted switch waits more than 500 ms, so ending within 50 ms of the click
        // shows that the pause was cut short.
        EXPECT_LT(platform().nowMs() - haltAt, 50u) << "and the pause ended at once";
    } else {
        EXPECT_EQ(sim().motorDirection(4), 0) << "started and switched off at its first poll";
        EXPECT_EQ(booked()[3], sim().truePosition(4));
    }
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(window.motionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HaltDuringRunTest, ::testing::Values(HaltCase{"G"}, HaltCase{"Z"}),
                         [](const auto& info) { return std::string(info.param.robType); });

// Unlike HALT, Escape gives up one motion and the run goes on with the next line.
TEST_F(DrivingTest, EscapeEndsOnlyTheCurrentMotion) {
    TfrmMain& window = ready("Z");
    setScript({line(20, 0, 0, 0), line(100, 0, 0, 0), line(50, 10, 0, 0)});
    recordSelections();
    QObject::connect(ui.lstScript, &QListWidget::currentRowChanged, &window, [&](int row) {
        if (row == 1)
            platform().after(400, [&] { platform().pressEscape(); });
    });
    ui.cmdScriptStarten->click();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(selections.size(), 4u);
    // Entry 3 is the selection of row 2, so it holds the point where row 1 was stopped, somewhere
    // between its start at 20 and its target of 100.
    EXPECT_GT(selections[3].truth[0], 20) << "line 2 stopped short";
    EXPECT_LT(selections[3].truth[0], 100);
    // The last line reaches its target in full, although it starts from wherever the stopped line
    // left the axis.
    EXPECT_EQ(truth(), (Positions{50, 10, 0, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(window.state().Mode, 3);
}

// As the program's own Escape latch reports it: the press stays seen until
// the wait it ended is over, and the key may still be down afterwards.
TEST_F(DrivingTest, OneEscapePressEndsOnlyTheLineItCameIn) {
    TfrmMain& window = ready("Z");
    // Two more lines follow the one after the stop, so a press that stayed in force would show as
    // a line cut short.
    setScript({line(20, 0, 0, 0), line(100, 0, 0, 0), line(50, 10, 0, 0), line(80, 10, 0, 0),
               line(30, 0, 0, 0)});
    recordSelections();
    bool pressed = false;
    QObject::connect(window.findChild<QListWidget*>("lstScript"), &QListWidget::currentRowChanged,
                     &window, [&](int row) {
                         // Only the first visit to row 1 schedules the press, so exactly one is
                         // made.
                         if (row == 1 && !pressed) {
                             pressed = true;
                             platform().after(400, [&] { platform().latchEscape(); });
                         }
                     });
    window.findChild<QPushButton*>("cmdScriptStarten")->click();

    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Keyed by the row being selected, so reachedBefore[3] is where the line in row 2 ended. The
    // last line has no successor and is checked through truth().
    std::map<int, Positions> reachedBefore;
    for (const Selection& selection : selections)
        reachedBefore[selection.row] = selection.truth;
    EXPECT_GT(reachedBefore[2][0], 20) << "line 2 stopped short";
    EXPECT_LT(reachedBefore[2][0], 100);
    EXPECT_EQ(reachedBefore[3], (Positions{50, 10, 0, 0})) << "line 3 driven whole";
    EXPECT_EQ(reachedBefore[4], (Positions{80, 10, 0, 0})) << "line 4 driven whole";
    EXPECT_EQ(truth(), (Positions{30, 0, 0, 0}));
    EXPECT_EQ(booked(), truth());
    // The latch has to be released by the end, or the press would still count for a later motion.
    EXPECT_FALSE(platform().escapeLatched());
    EXPECT_EQ(window.state().Mode, 3);
}

TEST_F(DrivingTest, SelectingALineDuringTheRunSteersWhichLineComesNext) {
    TfrmMain& window = ready("Z");
    QStringList lines;
    // Five lines at 10, 20, 30, 40 and 50, so the final position tells which line was driven last.
    for (int32_t i = 1; i <= 5; ++i)
        lines << line(10 * i, 0, 0, 0);
    setScript(lines);
    recordSelections();
    bool clicked = false;
    QObject::connect(ui.lstScript, &QListWidget::currentRowChanged, &window, [&](int row) {
        // The flag lets the click happen once. Row 3 is reached again after the jump back, and a
        // click on each visit would keep the run from ending.
        if (row == 3 && !clicked) {
            clicked = true;
            // Delayed so that the click arrives while the run is driving row 3, not inside the
            // selection signal itself.
            platform().after(200, [&] {
                QListWidget* list = ui.lstScript;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(0)).center());
            });
        }
    });
    ui.cmdScriptStarten->click();

    // The second 0 is the user's click. The run then takes the row after it, 1, and goes on to the
    // end.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 4}));
    EXPECT_EQ(ui.lstScript->currentRow(), 4);
    EXPECT_EQ(truth()[0], 50);
    EXPECT_EQ(window.state().Mode, 3);
}

TEST_F(DrivingTest, RunStopsAtALineThatDoesNotParseUntilHalt) {
    TfrmMain& window = ready("Z");
    // Fields are six characters wide, so the second one is "   abc", and the message quotes it
    // with its blanks.
    setScript({line(10, 0, 0, 1), "    20   abc     0     0", line(30, 0, 0, 0)});
    ui.cmdScriptStarten->click();

    EXPECT_EQ(dialogs->messageTexts(),
              std::vector<QString>{"'   abc' ist kein gültiger Integerwert."});
    // Only axis 1 has the bad line's 20; the other three values are still those of the first line.
    EXPECT_EQ(window.state().LineValues, (Positions{20, 0, 0, 1}))
        << "the field before the bad one is stored";
    EXPECT_EQ(truth()[0], 10) << "the bad line is not driven";
    EXPECT_EQ(ui.lstScript->currentRow(), 1);
    // The error leaves the program in mode 4 with no motion under way, and HALT is what brings it
    // back to mode 3.
    EXPECT_EQ(window.state().Mode, 4);
    EXPECT_EQ(window.motionDepth(), 0);
    clickHalt();
    EXPECT_EQ(window.state().Mode, 3);
}

TEST_F(DrivingTest, RunAndStepOnAnEmptyScriptStopAtTheListIndexError) {
    TfrmMain& window = ready("G");
    // An empty list has no row to select, hence -1, the number the message also reports.
    setScript({}, -1);
    for (QPushButton* command : {ui.cmdScriptStarten, ui.cmdVor}) {
        SCOPED_TRACE(command->objectName().toStdString());
        // Cleared for each command, so that the second one has to produce its own message. The
        // HALT at the end of each round restores mode 3 for the next.
        dialogs->clear();
        command->click();

        EXPECT_EQ(dialogs->messageTexts(),
                  std::vector<QString>{"Listenindex überschreitet das Maximum (-1)"});
        EXPECT_EQ(window.state().Mode, 4);
        clickHalt();
        EXPECT_EQ(window.state().Mode, 3);
    }
}

TEST_F(DrivingTest, InterfaceFailureDuringARunIsShownAndHaltRecovers) {
    sim::SimConfig config;
    // Late enough for the home run to finish and early enough to hit the long move to 200.
    config.failAfterMs = 3000;
    configureSimulator(config);
    TfrmMain& window = ready("G");
    setScript({line(200, 0, 0, 0), line(0, 0, 0, 0)});
    ui.cmdScriptStarten->click();

    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"InterfaceProblem.WaitForMotors."});
    EXPECT_EQ(window.state().Mode, 4);
    // The run must not go on to the next line after the failure, so the selection stays on the
    // line that failed.
    EXPECT_EQ(ui.lstScript->currentRow(), 0);
    EXPECT_EQ(window.motionDepth(), 0);
    clickHalt();
    EXPECT_EQ(window.state().Mode, 3);
}

TEST_F(DrivingTest, RepeatedRunOfLinesAlreadyReachedStillLetsHaltThrough) {
    // On the fake every run is over before it starts, so no wait pumps:
    // the run itself must.
    TfrmMain& window = openOn(fake().table());
    window.state().RobType = "G";
    connect();
    // All axes are at 0 already and 1 means closed, so no line of any pass has a distance to
    // drive.
    setScript({line(0, 0, 0, 1)});
    ui.chkWiederholen->setChecked(true);
    bool spun = false;
    int statusCalls = 0;
    fake().onCall = [&](const LibraryCall& call) {
        // Other calls return before the counter is raised, so only status calls count towards the
        // bound of 100000.
        if (call.function != "rbGetModeStatus" || ++statusCalls < 100000)
            return;
        // Without a pump the run would never end: stop it and fail.
        spun = true;
        // Both are needed to get out: the request stops the current pass, and the cleared box
        // prevents another.
        window.robot().HaltRequest = true;
        ui.chkWiederholen->setChecked(false);
    };
    // Due at once, but delivered only when the run pumps events. HALT getting through therefore
    // proves the pumping.
    platform().after(0, [&] { clickHalt(); });
    ui.cmdScriptStarten->click();

    EXPECT_FALSE(spun);
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_FALSE(ui.chkWiederholen->isChecked());
}
