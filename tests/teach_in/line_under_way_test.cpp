// The line under way: the line a run or a step is driving, which the window
// "Ansicht" marks. It is the selected line when its motion starts and stays
// that line while the user selects another; no line is under way between
// motions, during a jog or a home run, nor after a motion ended by an error.
#include "tests/teach_in/session_fixture.h"

namespace {

class LineUnderWayTest : public SessionTest {
protected:
    // Every change, in order.
    void recordChanges(TeachInSession& s) {
        QObject::connect(&s.script(), &ScriptModel::lineUnderWayChanged,
                         [this](int row) { changes.push_back(row); });
    }
    // What is under way once a motion has run for a while.
    void lookAfter(uint64_t ms, TeachInSession& s) {
        platform().after(ms, [this, &s] {
            seen.push_back({s.script().lineUnderWay(), s.script().selectedRow()});
        });
    }

    std::vector<int> changes;
    std::vector<std::pair<int, int>> seen; // under way, selected
};

TEST_F(LineUnderWayTest, ARunMarksEachLineWhileItIsDriven) {
    TeachInSession& s = ready("G");
    setScript({line(40, 0, 0, 1), line(0, 40, 0, 0), line(0, 0, 40, 1)});
    recordChanges(s);
    // Each line takes 1.6 s at 25 pulses a second, then its gripper moves.
    lookAfter(800, s);
    lookAfter(3500, s);
    s.runScript();

    EXPECT_EQ(changes, (std::vector<int>{0, -1, 1, -1, 2, -1}));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(s.script().lineUnderWay(), -1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LineUnderWayTest, StaysTheDrivenLineWhileTheUserSelectsAnother) {
    TeachInSession& s = ready("Z");
    setScript({line(10, 0, 0, 0), line(50, 0, 0, 0), line(0, 0, 0, 0), line(30, 0, 0, 0)});
    QObject::connect(
        &s.script().selection(), &QItemSelectionModel::currentRowChanged,
        [&](const QModelIndex& current) {
            if (current.row() == 1 && seen.empty())
                platform().after(500, [&] {
                    s.script().select(3);
                    seen.push_back({s.script().lineUnderWay(), s.script().selectedRow()});
                });
        });
    recordChanges(s);
    s.runScript();

    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}}));
    // Selecting the last line ends the pass after the line under way.
    EXPECT_EQ(changes, (std::vector<int>{0, -1, 1, -1}));
}

TEST_F(LineUnderWayTest, AStepMarksItsLine) {
    TeachInSession& s = ready("G");
    setScript({line(0, 0, 0, 0), line(40, 30, 0, 1), line(10, 0, 20, 0)}, 0);
    recordChanges(s);
    lookAfter(500, s);
    s.step(LineStep::Forward);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(changes, (std::vector<int>{1, -1}));
}

TEST_F(LineUnderWayTest, NoLineIsUnderWayDuringAJogOrAHomeRun) {
    TeachInSession& s = ready("G");
    recordChanges(s);
    lookAfter(300, s);
    platform().after(600, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    s.homeRun();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{-1, 0}}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(LineUnderWayTest, ALineThatDoesNotReadLeavesNoLineUnderWay) {
    TeachInSession& s = ready("G");
    setScript({line(20, 0, 0, 0), QStringLiteral("    1x     0     0     0")});
    recordChanges(s);
    run([&] { s.runScript(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.mode(), OperatingMode::Run) << "the run stopped at the line";
    EXPECT_EQ(s.script().lineUnderWay(), -1);
    EXPECT_EQ(changes, (std::vector<int>{0, -1, 1, -1}));
}

TEST_F(LineUnderWayTest, AnInterfaceFaultLeavesNoLineUnderWay) {
    TeachInSession& s = ready("G");
    setScript({line(100, 0, 0, 0)});
    platform().after(500, [&] { sim().setCablePulled(true); });
    run([&] { s.runScript(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.script().lineUnderWay(), -1);
}

} // namespace
