// Operating modes, switching on, the home command, HALT, the watchdog and
// what every move reports.
#include "tests/teach_in/session_fixture.h"

namespace {

using Mode = OperatingMode;

TEST_F(SessionTest, StartsInModeOneWithTheModelDataShown) {
    TeachInSession& s = open();
    EXPECT_EQ(s.mode(), Mode::SwitchOn);
    EXPECT_EQ(view.modes, std::vector<Mode>{Mode::SwitchOn});
    EXPECT_EQ(view.title, "Rob3 : Säulenroboter");
    EXPECT_EQ(view.modelData,
              QStringList({"Modell : Rob3", "Arbeitsraum", "Säule : 240", "ArmH : 160",
                           "ArmV : 150", "Greifer : 28", "Interface : ", "ROBO first USB"}));
    EXPECT_EQ(view.caption, "Armilo für Industry Robots [Neu]");
    // A new script already holds one line: four zeros, right-aligned in fields six characters
    // wide. That line alone does not count as a modification.
    EXPECT_EQ(s.script().lines(), QStringList{"     0     0     0     0"});
    EXPECT_EQ(s.script().selectedRow(), 0);
    EXPECT_FALSE(stateOf(s).ScriptModified);
    EXPECT_FALSE(view.watchdogRunning);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The expected list reads in call order: open gives SwitchOn, connect gives Home, then driveHome
// and the gripper command add a Run and TeachIn pair apiece. The script run adds Run, then TeachIn
// twice. A command that reports one mode more or less shifts the entries after it.
TEST_F(SessionTest, ModesFollowTheCommands) {
    TeachInSession& s = open();
    connect();
    driveHome();
    run([&] { s.gripper(GripperCommand::Open); });
    // Queued before the run starts, because runScript() returns once the run has ended and the
    // halt has to arrive inside it.
    platform().after(100, [&] { halt(); });
    setScript({line(100, 0, 0, 0)});
    run([&] { s.runScript(); });
    EXPECT_EQ(view.modes,
              (std::vector<Mode>{Mode::SwitchOn, Mode::Home, Mode::Run, Mode::TeachIn, Mode::Run,
                                 Mode::TeachIn, Mode::Run, Mode::TeachIn, Mode::TeachIn}))
        << "HALT sets mode 3, and the halted run sets it again when it returns";
    EXPECT_EQ(s.mode(), Mode::TeachIn);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SessionTest, SwitchingOnAddsTheDeviceLinesAndStartsTheWatchdog) {
    TeachInSession& s = open();
    // Taken before connect(), so the comparison below shows that switching on appends its two
    // lines and leaves the earlier ones as they were.
    const QStringList before = view.modelData;
    connect();
    EXPECT_EQ(view.modelData, before + QStringList({"Typ : 60", "Version 1.75.0.3"}));
    EXPECT_TRUE(robotOf(s).Opened);
    EXPECT_TRUE(robotOf(s).ProcessEvents);
    EXPECT_TRUE(static_cast<bool>(robotOf(s).OnPosition));
    EXPECT_TRUE(view.watchdogRunning);
    EXPECT_TRUE(dialogs.shown().empty());
}

struct OpenCall {
    int32_t typ;
    int32_t nr;
    LibraryCall expected;
};

// TEST_P needs a fixture with a parameter interface, and SessionTest has none because the TEST_F
// tests use it directly.
class SwitchOnCallTest : public SessionTest, public ::testing::WithParamInterface<OpenCall> {};

TEST_P(SwitchOnCallTest, OpensTheInterfaceOfTheChosenKind) {
    const OpenCall call = GetParam();
    TeachInSession& s = openOn(fake());
    // Set between opening the session and connecting, since switching on reads both values to
    // choose the library call and its arguments.
    stateOf(s).InterfaceTyp = call.typ;
    stateOf(s).InterfaceNr = call.nr;
    connect();
    ASSERT_FALSE(fake().calls().empty());
    EXPECT_EQ(fake().calls().front(), call.expected);
}

// Types 0 and 60 open over USB with type and number passed on unchanged, while type 10 goes to the
// COM call, which takes a third argument.
INSTANTIATE_TEST_SUITE_P(Kinds, SwitchOnCallTest,
                         ::testing::Values(OpenCall{0, 0, {"rbOpenInterfaceUSB", {0, 0}}},
                                           OpenCall{10, 3, {"rbOpenInterfaceCOM", {10, 3, 999}}},
                                           OpenCall{60, 1, {"rbOpenInterfaceUSB", {60, 1}}}));

TEST_F(SessionTest, SwitchOnFailureShowsTheErrorAndEndsTheProgram) {
    // The failure has to be in place before switchOn(), which makes the open call.
    fake().setResult("rbOpenInterfaceUSB", KELVIO40_FAILURE);
    TeachInSession& s = openOn(fake());
    stateOf(s).InterfaceName = "ROBO first USB";
    s.switchOn();

    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Fehler");
    EXPECT_EQ(boxes[0].text, "Inpterfaceproblem mit : ROBO first USB");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(view.focusRequests, 1);
    EXPECT_EQ(view.closeRequests, 1);
    EXPECT_TRUE(s.ended());
    EXPECT_TRUE(folder.readIni().startsWith("[Common]"))
        << "the shutdown sequence saved the settings";
}

TEST_F(SessionTest, HomeCommandDrivesHomeAndZeroesTheLineValues) {
    TeachInSession& s = open();
    connect();
    // The order matters: connect() leaves the session in Home, and the first home run ends in
    // TeachIn, which is the mode the second pass asserts at its start.
    for (Mode from : {Mode::Home, Mode::TeachIn}) {
        SCOPED_TRACE(static_cast<int>(from));
        ASSERT_EQ(s.mode(), from);
        // Nonzero in all four places, so the zeros expected below can come from the home run
        // alone.
        stateOf(s).LineValues = {7, 8, 9, 1};
        driveHome();
        EXPECT_EQ(s.mode(), Mode::TeachIn);
        EXPECT_EQ(stateOf(s).LineValues, (Positions{0, 0, 0, 0}));
        EXPECT_EQ(booked(), (Positions{0, 0, 0, 0}));
        EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
        for (int motor = 1; motor <= 4; ++motor)
            EXPECT_EQ(sim().motorDirection(motor), 0) << "motor " << motor;
        EXPECT_FALSE(motionUnderWay());
    }
}

TEST_F(SessionTest, HaltStopsTheHomeRun) {
    TeachInSession& s = open();
    connect();
    view.repeat = true;
    // A start value other than the expected Run, so the check below fails if the callback did not
    // get to run.
    Mode modeInMotion = Mode::Creating;
    platform().after(100, [&] {
        modeInMotion = s.mode();
        halt();
    });
    driveHome();

    EXPECT_EQ(modeInMotion, Mode::Run);
    EXPECT_EQ(s.mode(), Mode::TeachIn);
    EXPECT_FALSE(view.repeat);
    // The simulated column still stands short of home, yet the robot's own count below reads 0 on
    // all axes. After a halted home run the two differ, so a zero count does not prove that home
    // was reached.
    EXPECT_GT(sim().truePosition(1), 0) << "stopped before reaching home";
    for (int axis = 1; axis <= 4; ++axis) {
        EXPECT_EQ(sim().motorDirection(axis), 0) << "motor " << axis;
        EXPECT_EQ(robotOf(s).AxisPos(axis), 0);
    }
}

// Four ticks, good, failing, failing, good, give four lamp entries: a repeated failure is reported
// again, not just the change. Focus is requested on the two failing ticks, and the count stays at
// 2 after the recovery.
TEST_F(SessionTest, WatchdogTurnsRedAndLimeAgain) {
    TeachInSession& s = openOn(fake());
    connect();
    s.checkInterface();
    fake().setResult("rbGetInputs", KELVIO40_FAILURE);
    s.checkInterface();
    s.checkInterface();
    EXPECT_EQ(view.focusRequests, 2) << "every failing tick";
    fake().setResult("rbGetInputs", 0);
    s.checkInterface();

    EXPECT_EQ(view.lamps, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(view.focusRequests, 2);
    EXPECT_EQ(view.modes.back(), Mode::Home) << "the mode stays";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SessionTest, WatchdogSeesTheSimulatedInterfaceFail) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    TeachInSession& s = open();
    connect();
    s.checkInterface();
    // 60 ms takes the simulated clock past the 50 ms limit, so the first check finds the interface
    // working and the second finds it failed.
    platform().advanceMs(60);
    s.checkInterface();
    EXPECT_EQ(view.lamps, (std::vector<bool>{true, false}));
}

TEST_F(SessionTest, EveryMoveReportsItsPositionsAndRunningMotors) {
    TeachInSession& s = ready();
    // Empty until the callback fills it, so the assertion below tells a missing report from a
    // wrong one and guards the dereferences.
    std::optional<MotionReport> whileMoving;
    platform().after(400, [&] { whileMoving = view.motions.back(); });
    robotOf(s).MoveTo(40, NoMove, NoMove, NoMove);

    ASSERT_TRUE(whileMoving);
    EXPECT_TRUE(whileMoving->motorRuns[0]);
    EXPECT_GT(whileMoving->positions[0], 0);
    EXPECT_LT(whileMoving->positions[0], 40);
    EXPECT_EQ(view.motions.back().positions, (Positions{40, 0, 0, 0}));
    // The value-initialised array is all false, so the last report must come after the motors are
    // off; otherwise the view would go on showing a running motor.
    EXPECT_EQ(view.motions.back().motorRuns, (std::array<bool, 4>{}));
}

TEST_F(SessionTest, EachMotorRunsByItsOutputBits) {
    TeachInSession& s = openOn(fake());
    connect();
    struct Case {
        int32_t outputs;
        std::array<bool, 4> runs;
    };
    // Two neighbouring bits belong to a motor, and either one counts as running. 0x20 is bit 5,
    // the upper bit of the third pair, so the entry at index 2 is true.
    const Case cases[] = {{0x00, {false, false, false, false}}, {0x01, {true, false, false, false}},
                          {0x02, {true, false, false, false}},  {0x04, {false, true, false, false}},
                          {0x08, {false, true, false, false}},  {0x10, {false, false, true, false}},
                          {0x20, {false, false, true, false}},  {0x40, {false, false, false, true}},
                          {0x80, {false, false, false, true}},  {0xFF, {true, true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputs);
        fake().setResult("rbGetMotors", c.outputs);
        // Calls the position callback directly, without a move. The running flags must then come
        // from rbGetMotors and the positions from the arguments, a negative one included.
        robotOf(s).OnPosition(robotOf(s), 12, -3, 80, 5);
        EXPECT_EQ(view.motions.back().motorRuns, c.runs);
        EXPECT_EQ(view.motions.back().positions, (Positions{12, -3, 80, 5}));
    }
}

TEST_F(SessionTest, InterfaceFailureDuringTheHomeRunLeavesModeFourUntilHalt) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    TeachInSession& s = open();
    connect();
    driveHome();

    EXPECT_EQ(errors, std::vector<QString>{"InterfaceProblem.WaitForMotors"});
    // The failed home run does not get as far as setting TeachIn, so the mode stays Run although
    // no motion is under way. Mode and motion state are separate, and HALT brings the mode back
    // even with nothing left to stop.
    EXPECT_EQ(s.mode(), Mode::Run);
    EXPECT_FALSE(motionUnderWay());
    halt();
    EXPECT_EQ(s.mode(), Mode::TeachIn);
}

} // namespace
