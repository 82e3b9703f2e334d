// A stop always stops. While a motion runs (a jog, a home run, a script run,
// a halted run still ending), nothing of the session opens over it: the file
// dialogs, the line dialog and "Neu" do nothing then; a box that must be
// shown stops the motion first; and a stop inside any event loop that runs
// inside the motion's wait switches the motors off within a poll, while the
// position reports go on.
#include "tests/teach_in/session_fixture.h"

#include <functional>
#include <ostream>
#include <tuple>

namespace {

struct Opener {
    const char* name;
    std::function<void(TeachInSession&)> open;
};

void PrintTo(const Opener& opener, std::ostream* out) {
    *out << opener.name;
}

const Opener kOpeners[] = {
    {"Neu", [](TeachInSession& s) { s.newScript(); }},
    {"Oeffnen", [](TeachInSession& s) { s.openScript(); }},
    {"Speichern", [](TeachInSession& s) { s.saveScript(); }},
    {"SpeichernUnter", [](TeachInSession& s) { s.saveScriptAs(); }},
    {"Zeile", [](TeachInSession& s) { s.editLine(0); }},
    {"Position", [](TeachInSession& s) { s.typePosition(); }},
};

// A motion under way, in which the test opens something 300 ms in.
enum class Motion { Jog, Run, HaltedRunEnding, HomeRun };

std::string nameOf(Motion motion) {
    switch (motion) {
    case Motion::Jog:
        return "Jog";
    case Motion::Run:
        return "Run";
    case Motion::HaltedRunEnding:
        return "HaltedRunEnding";
    case Motion::HomeRun:
        return "HomeRun";
    }
    return {};
}

class OpenerOverMotion : public SessionTest,
                         public ::testing::WithParamInterface<std::tuple<Opener, Motion>> {
protected:
    void runMotion(Motion motion, TeachInSession& s, const std::function<void()>& during) {
        switch (motion) {
        case Motion::Jog:
            platform().after(300, [&] {
                during();
                platform().after(200, [&s] { s.jogRelease(); });
            });
            s.jog(ColumnAxis, AxisDirection::TowardsLimit);
            break;
        case Motion::Run:
            platform().after(300, during);
            s.runScript();
            break;
        case Motion::HaltedRunEnding:
            // HALT has set mode 3; the halted line's gripper step still runs.
            platform().after(300, [&] {
                halt();
                during();
            });
            s.runScript();
            break;
        case Motion::HomeRun:
            robotOf(s).MoveTo(100, 50, 40, NoMove); // four seconds from home
            platform().after(300, during);
            s.homeRun();
            break;
        }
    }
};

TEST_P(OpenerOverMotion, DoesNothingAndTheMotionGoesOnToItsEnd) {
    const auto& [opener, motion] = GetParam();
    TeachInSession& s = ready("Z");
    setScript({line(40, 0, 0, 0), line(0, 30, 0, 0)});
    const QStringList lines = s.script().lines();
    const QString caption = view.caption;
    // Answers ready, should anything ask.
    dialogs.answerFile(inProgramFolder(QStringLiteral("neu.RB3")));
    bool underWay = false;
    runMotion(motion, s, [&] {
        underWay = s.motionUnderWay();
        opener.open(s);
    });

    EXPECT_TRUE(underWay);
    EXPECT_TRUE(dialogs.shown().empty()) << "nothing opened";
    EXPECT_EQ(view.lineDialogs, 0);
    EXPECT_EQ(s.script().lines(), lines);
    EXPECT_EQ(view.caption, caption);
    EXPECT_FALSE(s.motionUnderWay());
    EXPECT_EQ(booked(), truth()) << "the motion ended as it would have";
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenerOverMotion,
                         ::testing::Combine(::testing::ValuesIn(kOpeners),
                                            ::testing::Values(Motion::Jog, Motion::Run,
                                                              Motion::HaltedRunEnding,
                                                              Motion::HomeRun)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "During" +
                                    nameOf(std::get<1>(info.param));
                         });

TEST_F(SessionTest, OnceTheMotionHasEndedTheyOpenAgain) {
    TeachInSession& s = ready();
    platform().after(300, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    EXPECT_FALSE(s.motionUnderWay());
    dialogs.cancelFile();
    s.openScript();
    s.editLine(0);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(view.lineDialogs, 1);
}

// What the dialog service shows while a motion runs: the motion is stopped
// before the box is there, as HALT stops it.
class BoxOverMotion : public SessionTest {
protected:
    // Shows a box `afterMs` into the motion, as the exception guard shows
    // one for a handler that failed inside the motion's event pump.
    void showBoxDuringMotion(uint64_t afterMs) {
        platform().after(afterMs, [this] {
            atBox = truth();
            showErrorBox(dialogs, QStringLiteral("Fehler im Ereignis"));
        });
        dialogs.whileShown = [this] {
            for (int motor = 1; motor <= AxisCount; ++motor)
                motorsRunningUnderBox += sim().motorDirection(motor) != 0;
            // The box stays open a second: what still moved, moved then.
            platform().advanceMs(1000);
        };
    }

    Positions atBox{};
    int motorsRunningUnderBox = 0;
};

TEST_F(BoxOverMotion, AJogIsStoppedBeforeTheBoxShows) {
    TeachInSession& s = ready();
    showBoxDuringMotion(400);
    s.jog(ColumnAxis, AxisDirection::TowardsLimit); // the release never comes

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(motorsRunningUnderBox, 0);
    EXPECT_EQ(truth(), atBox) << "the column stands where the box came";
    EXPECT_EQ(booked(), truth());
}

TEST_F(BoxOverMotion, ARepeatedRunEndsAfterTheLineUnderWay) {
    TeachInSession& s = ready("Z");
    setScript({line(100, 0, 0, 0), line(0, 0, 0, 0)});
    view.repeat = true;
    showBoxDuringMotion(1000);
    s.runScript();

    EXPECT_EQ(motorsRunningUnderBox, 0);
    EXPECT_FALSE(view.repeat) << "as HALT unchecks it";
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(s.script().selectedRow(), 0) << "line 2 was not begun";
    EXPECT_EQ(booked(), truth());
}

TEST_F(BoxOverMotion, WithoutAMotionABoxStopsNothing) {
    TeachInSession& s = ready();
    view.repeat = true;
    showErrorBox(dialogs, QStringLiteral("Fehler"));
    EXPECT_FALSE(robotOf(s).HaltRequest);
    EXPECT_TRUE(view.repeat);
}

// The stop inside an event loop that the test opens in the motion's pump,
// as a box, a menu or a window manager's grab would hold up the wait.
enum class LoopStop { Release, Escape, Box };

std::string nameOf(LoopStop stop) {
    switch (stop) {
    case LoopStop::Release:
        return "Release";
    case LoopStop::Escape:
        return "Escape";
    case LoopStop::Box:
        return "Box";
    }
    return {};
}

class StopInNestedLoop : public SessionTest, public ::testing::WithParamInterface<LoopStop> {
protected:
    void stop(TeachInSession& s) {
        switch (GetParam()) {
        case LoopStop::Release:
            s.jogRelease();
            break;
        case LoopStop::Escape:
            platform().latchEscape();
            break;
        case LoopStop::Box:
            showErrorBox(dialogs, QStringLiteral("Fehler"));
            break;
        }
    }
};

TEST_P(StopInNestedLoop, SwitchesTheMotorsOffWithinAPollAndTheLabelsFollow) {
    TeachInSession& s = ready();
    Positions atStop{};
    int directionAfterStop = -1;
    Positions atLoopEnd{};
    size_t reportsBeforeLoop = 0;
    size_t reportsAtStop = 0;
    platform().after(400, [&] {
        reportsBeforeLoop = view.motions.size();
        platform().after(500, [&] {
            atStop = truth();
            reportsAtStop = view.motions.size();
            stop(s);
            platform().after(1, [&] { directionAfterStop = sim().motorDirection(1); });
        });
        platform().nestedLoop(1500);
        atLoopEnd = truth();
    });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);

    EXPECT_EQ(directionAfterStop, 0);
    EXPECT_EQ(atLoopEnd, atStop) << "nothing moved while the loop went on";
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(booked(), atStop);
    // About every 80 ms a report while the loop held the wait up.
    EXPECT_GE(reportsAtStop - reportsBeforeLoop, 5u);
    EXPECT_EQ(view.motions.back().positions[0], atStop[0]);
    EXPECT_FALSE(s.motionUnderWay());
}

INSTANTIATE_TEST_SUITE_P(Stops, StopInNestedLoop,
                         ::testing::Values(LoopStop::Release, LoopStop::Escape, LoopStop::Box),
                         [](const auto& info) { return nameOf(info.param); });

TEST_F(SessionTest, HaltInANestedLoopEndsARunAfterItsLine) {
    TeachInSession& s = ready("Z");
    setScript({line(100, 0, 0, 0), line(0, 0, 0, 0), line(100, 0, 0, 0)});
    view.repeat = true;
    int directionAfterHalt = -1;
    platform().after(1000, [&] {
        platform().after(300, [&] {
            halt();
            platform().after(1, [&] { directionAfterHalt = sim().motorDirection(1); });
        });
        platform().nestedLoop(1000);
    });
    s.runScript();
    EXPECT_EQ(directionAfterHalt, 0);
    EXPECT_EQ(s.script().selectedRow(), 0);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(booked(), truth());
}

} // namespace
