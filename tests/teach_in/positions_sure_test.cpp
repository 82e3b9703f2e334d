// Whether the booked positions can be trusted: not before a completed home
// run, nor after anything that may have moved an axis uncounted, until the
// next completed home run; and what the labels and motors show after a home
// run and after a fault.
#include "state/detailed_error.h"
#include "tests/teach_in/session_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::array<bool, 4> kAllMotorsOff{};

class PositionsSureTest : public SessionTest {
public:
    // What the tables of cases below use.
    using SessionTest::booked;
    using SessionTest::driveHome;
    using SessionTest::halt;
    using SessionTest::line;
    using SessionTest::platform;
    using SessionTest::run;
    using SessionTest::setScript;
    using SessionTest::sim;
    using SessionTest::truth;
    using SessionTest::view;

    // A home run that `stop` ends short of home, 200 ms after it started.
    void homeRunStoppedBy(std::function<void()> stop) {
        platform().after(200, std::move(stop));
        driveHome();
        EXPECT_GT(truth()[0], 0) << "stopped short of home";
    }

protected:
    // A session whose positions are sure: switched on, homed, the axes out.
    TeachInSession& sureAndAway() {
        TeachInSession& s = ready();
        robotOf(s).MoveTo(40, 20, 10, NoMove);
        EXPECT_TRUE(s.positionsSure());
        return s;
    }
    // The sign the view shows now.
    bool viewShowsSure() const { return !view.sureShown.empty() && view.sureShown.back(); }
    // The labels and motors the view shows now.
    const MotionReport& shown() const {
        static const MotionReport none{};
        if (view.motions.empty()) {
            ADD_FAILURE() << "the view was never shown a position";
            return none;
        }
        return view.motions.back();
    }
};

TEST_F(PositionsSureTest, NotSureFromTheStartUntilAHomeRunCompletes) {
    TeachInSession& s = open();
    EXPECT_FALSE(s.positionsSure());
    EXPECT_EQ(view.sureShown, std::vector<bool>{false}) << "the view starts with the sign";
    connect();
    EXPECT_FALSE(s.positionsSure());
    driveHome();
    EXPECT_TRUE(s.positionsSure());
    EXPECT_EQ(view.sureShown, (std::vector<bool>{false, true})) << "told once, when it changed";
    s.jog(ColumnAxis, AxisDirection::TowardsLimit); // held to the limit
    robotOf(s).HaltRequest = false;
    s.runScript();
    EXPECT_EQ(view.sureShown, (std::vector<bool>{false, true})) << "moves that book keep it";
}

TEST_F(PositionsSureTest, NothingIsBlockedWhileTheyAreNotSure) {
    TeachInSession& s = open();
    connect();
    setScript({line(0, 0, 0, 0), line(10, 5, 0, 1)});
    s.runScript();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(s.script().selectedRow(), 1);
    EXPECT_FALSE(s.positionsSure()) << "a run before the home run does not make them sure";
}

struct DoubtCase {
    const char* name;
    // Does it, on a session whose positions are sure.
    std::function<void(PositionsSureTest&, TeachInSession&)> act;
    // The error the command leaves, if any.
    const char* error;
};

class DoubtTest : public PositionsSureTest, public ::testing::WithParamInterface<DoubtCase> {
protected:
    void act(const DoubtCase& c, TeachInSession& s) { c.act(*this, s); }
};

TEST_P(DoubtTest, PutsThePositionsInDoubtUntilTheNextCompletedHomeRun) {
    const DoubtCase& c = GetParam();
    TeachInSession& s = sureAndAway();
    act(c, s);

    EXPECT_EQ(errors, c.error ? std::vector<QString>{c.error} : std::vector<QString>{});
    EXPECT_FALSE(s.positionsSure());
    EXPECT_FALSE(viewShowsSure());
    // The labels show what "Position Anfügen" would record, the motors as they are.
    EXPECT_EQ(shown().positions, booked());
    EXPECT_EQ(shown().motorRuns, kAllMotorsOff);

    // HALT where the command left mode 4, the cable back in, and home.
    sim().setCablePulled(false);
    if (s.mode() == OperatingMode::Run)
        halt();
    errors.clear();
    driveHome();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(s.positionsSure());
    EXPECT_TRUE(viewShowsSure());
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    EXPECT_EQ(shown().positions, (Positions{0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DoubtTest,
    ::testing::Values(DoubtCase{"HomeRunEndedByHalt",
                                [](PositionsSureTest& t, TeachInSession&) {
                                    t.homeRunStoppedBy([&t] { t.halt(); });
                                },
                                nullptr},
                      DoubtCase{"HomeRunEndedByEscape",
                                [](PositionsSureTest& t, TeachInSession&) {
                                    t.homeRunStoppedBy([&t] { t.platform().latchEscape(); });
                                },
                                nullptr},
                      DoubtCase{"HomeRunStoppedByAnEscapeOnlyOneLookSaw",
                                [](PositionsSureTest& t, TeachInSession&) {
                                    t.homeRunStoppedBy([&t] { t.platform().pressEscape(); });
                                },
                                nullptr},
                      DoubtCase{"CablePulledDuringAJog",
                                [](PositionsSureTest& t, TeachInSession& s) {
                                    t.platform().after(300, [&t] { t.sim().setCablePulled(true); });
                                    t.run([&] { s.jog(ColumnAxis, AxisDirection::TowardsLimit); });
                                    EXPECT_NE(t.truth()[0], t.booked()[0])
                                        << "the jog was never booked";
                                },
                                "InterfaceProblem.WaitForMotors"},
                      DoubtCase{"CablePulledDuringAScriptRun",
                                [](PositionsSureTest& t, TeachInSession& s) {
                                    t.setScript({t.line(0, 0, 0, 0), t.line(100, 50, 40, 1)});
                                    t.platform().after(1500,
                                                       [&t] { t.sim().setCablePulled(true); });
                                    t.run([&] { s.runScript(); });
                                },
                                "InterfaceProblem.WaitForMotors"},
                      DoubtCase{"CablePulledDuringTheHomeRun",
                                [](PositionsSureTest& t, TeachInSession&) {
                                    t.platform().after(200, [&t] { t.sim().setCablePulled(true); });
                                    t.driveHome();
                                },
                                "InterfaceProblem.WaitForMotors"},
                      DoubtCase{"WatchdogSawTheInterfaceFailWhileTheRobotStood",
                                [](PositionsSureTest& t, TeachInSession& s) {
                                    t.sim().setCablePulled(true);
                                    s.checkInterface();
                                    t.sim().setCablePulled(false);
                                    s.checkInterface();
                                    EXPECT_EQ(t.view.lamps, (std::vector<bool>{false, true}));
                                },
                                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A move whose booking cannot read a counter leaves that axis booked where
// it was before the move, wherever it went.
TEST_F(PositionsSureTest, AFailedCounterReadAtTheBookingPutsThemInDoubt) {
    TeachInSession& s = openOn(fake());
    connect();
    driveHome();
    ASSERT_TRUE(s.positionsSure());
    fake().setResult("rbGetCounter", KELVIO40_FAILURE);
    fake().clearCalls();
    setScript({line(10, 0, 0, 0)});
    run([&] { s.step(LineStep::Selected); });

    EXPECT_EQ(errors, std::vector<QString>{"InterfaceProblem.GetCounter"});
    EXPECT_EQ(fake().callsTo("rbRobMotor").size(), 1u) << "the column was started";
    EXPECT_FALSE(s.positionsSure());
    EXPECT_FALSE(viewShowsSure());
    EXPECT_EQ(shown().positions, (Positions{0, 0, 0, 0}));
    EXPECT_EQ(shown().motorRuns, kAllMotorsOff);
}

// Moves that end by booking where the axes stopped keep the positions sure.
TEST_F(PositionsSureTest, StoppedMovesThatBookKeepThemSure) {
    TeachInSession& s = sureAndAway();
    platform().after(300, [&] { s.jogRelease(); });
    s.jog(ArmHorizontalAxis, AxisDirection::TowardsLimit);
    platform().after(300, [&] { platform().latchEscape(); });
    s.jog(ArmVerticalAxis, AxisDirection::TowardsLimit);
    setScript({line(100, 0, 0, 0), line(0, 0, 0, 0)});
    platform().after(500, [&] { halt(); });
    s.runScript();
    setScript({line(10, 0, 0, 0), line(20, 0, 0, 0)});
    platform().after(300, [&] { platform().latchEscape(); });
    s.runScript();
    // A line that does not parse ends the command before it moves.
    setScript({line(30, 0, 0, 0), "    20   abc     0     0"});
    run([&] { s.runScript(); });
    ASSERT_EQ(errors.size(), 1u);
    halt();

    EXPECT_EQ(booked(), truth());
    EXPECT_TRUE(s.positionsSure());
    EXPECT_EQ(view.sureShown, (std::vector<bool>{false, true}));
}

// An axis the library saw move while nothing counted it (pushed by hand,
// coasting longer than it was told) puts the positions in doubt, whether the
// library says so at the end of a move or at the lamp's next tick; what it
// saw before a home run does not spoil that home run.
TEST_F(PositionsSureTest, MotionTheLibraryCouldNotCountPutsThemInDoubt) {
    TeachInSession& s = sureAndAway();
    sim().pushByHand(1, 3);
    s.checkInterface();
    EXPECT_FALSE(s.positionsSure()) << "told at the lamp's tick";
    driveHome();
    EXPECT_TRUE(s.positionsSure());

    // Seen while a jog runs, asked at its end.
    platform().after(200, [&] { sim().pushByHand(2, 1); });
    platform().after(400, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    EXPECT_FALSE(s.positionsSure()) << "told at the end of the move";

    sim().pushByHand(3, 2);
    driveHome();
    EXPECT_TRUE(s.positionsSure()) << "what moved before the home run is home now";
    s.checkInterface();
    EXPECT_TRUE(s.positionsSure());
}

// A home run during which the watchdog saw the interface fail does not make
// the positions sure, although the run itself ended: the simulated
// interface's motors stop when its cable is pulled, and a cable put back
// before the home run looks again leaves runs that seem to have ended.
TEST_F(PositionsSureTest, AHomeRunDuringWhichTheInterfaceFailedDoesNotCount) {
    TeachInSession& s = open();
    connect();
    platform().after(200, [&] {
        sim().setCablePulled(true);
        s.checkInterface();
        sim().setCablePulled(false);
    });
    driveHome();
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(truth(), (Positions{0, 0, 0, 0})) << "the axes never reached home";
    EXPECT_FALSE(s.positionsSure());
    driveHome();
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    EXPECT_TRUE(s.positionsSure());
}

// However the positions were before, a home run that completes makes them
// sure, the labels show the booked home and no motor runs.
struct HomeStart {
    const char* name;
    std::function<void(PositionsSureTest&, TeachInSession&)> arrange;
};

class HomeFromAnyStartTest : public PositionsSureTest,
                             public ::testing::WithParamInterface<HomeStart> {};

TEST_P(HomeFromAnyStartTest, ACompletedHomeRunMakesThemSureAndShowsHome) {
    TeachInSession& s = open();
    connect();
    GetParam().arrange(*this, s);
    errors.clear();
    driveHome();

    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_TRUE(s.positionsSure());
    EXPECT_TRUE(viewShowsSure());
    EXPECT_EQ(shown().positions, (Positions{0, 0, 0, 0}));
    EXPECT_EQ(shown().motorRuns, kAllMotorsOff);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, HomeFromAnyStartTest,
    ::testing::Values(
        HomeStart{"JustSwitchedOn", [](PositionsSureTest&, TeachInSession&) {}},
        HomeStart{"AfterAScriptRunBeforeAnyHomeRun",
                  [](PositionsSureTest& t, TeachInSession& s) {
                      t.setScript({t.line(50, 40, 30, 0)});
                      s.runScript();
                  }},
        HomeStart{"AtHomeAlready", [](PositionsSureTest& t, TeachInSession&) { t.driveHome(); }},
        HomeStart{"AfterAJogReleased",
                  [](PositionsSureTest& t, TeachInSession& s) {
                      t.driveHome();
                      t.platform().after(400, [&s] { s.jogRelease(); });
                      s.jog(ColumnAxis, AxisDirection::TowardsLimit);
                      ASSERT_TRUE(robotOf(s).HaltRequest) << "the release leaves it set";
                      ASSERT_FALSE(t.view.motions.empty());
                      ASSERT_GT(t.view.motions.back().positions[0], 0);
                  }},
        HomeStart{"AfterAHaltedHomeRun",
                  [](PositionsSureTest& t, TeachInSession&) {
                      t.platform().after(200, [&t] { t.halt(); });
                      t.driveHome();
                  }},
        HomeStart{"AfterAnInterfaceFault",
                  [](PositionsSureTest& t, TeachInSession& s) {
                      t.driveHome();
                      t.platform().after(300, [&t] { t.sim().setCablePulled(true); });
                      t.run([&] { s.jog(ArmHorizontalAxis, AxisDirection::TowardsLimit); });
                      t.sim().setCablePulled(false);
                      s.checkInterface();
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

using MessageAndDetails = std::pair<std::string, std::string>;

// What a command leaves with, when it leaves with an error that has details:
// its message and its details.
std::optional<MessageAndDetails> detailedError(const std::function<void()>& command) {
    try {
        command();
    } catch (const DetailedError& error) {
        return MessageAndDetails{error.what(), error.details()};
    }
    return std::nullopt;
}

// The box of a fault during a move gives the library's reason as its
// details; the box's text stays the connection's message.
TEST_F(PositionsSureTest, AFaultInAMoveLeavesWithTheLibrarysReason) {
    TeachInSession& s = ready();
    platform().after(300, [&] { sim().setCablePulled(true); });
    EXPECT_EQ(detailedError([&] { s.jog(ColumnAxis, AxisDirection::TowardsLimit); }),
              MessageAndDetails("InterfaceProblem.WaitForMotors",
                                "the interface does not answer: its cable is pulled"));
    EXPECT_FALSE(motionUnderWay());
}

TEST_F(PositionsSureTest, ALibraryWithoutReasonsLeavesTheDetailsEmpty) {
    TeachInSession& s = openOn(fake());
    connect();
    fake().queueResults("rbGetModeStatus", {1});
    fake().setResult("rbGetInputs", KELVIO40_FAILURE);
    EXPECT_EQ(detailedError([&] { s.step(LineStep::Selected); }),
              MessageAndDetails("InterfaceProblem.WaitForMotors", ""));
    EXPECT_FALSE(s.positionsSure());
    EXPECT_EQ(s.mode(), OperatingMode::Run) << "mode 4 until HALT, as for every fault";
}

} // namespace
