// Operating modes, the action button and the live displays.
#include "tests/app/main_window_fixture.h"
#include "ui/colours.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace {

// Checks the window against a table with one expected row for each of the modes 1 to 4. scramble
// first gives the controls values that no mode sets, a command then sets the mode, and
// expectModeRow compares what must have changed and what must not. The other tests follow the
// fixed path of open (mode 1), connect (mode 2) and home run (mode 4 while moving, then 3), and
// cover the watchdog, the position display and interface failures. Motions block until they end,
// so checks in mid-motion are queued beforehand with platform().after. The simulator supplies
// movement, the fake library chosen return values.
struct PanelRow {
    bool enabled;
    // False stands for the button face colour, which expectPanel also checks.
    bool grey;
};

struct ModeRow {
    uint8_t mode;
    const char* prgModus;
    const char* action;
    const char* ende;
    bool endeEnabled;
    // The rows are initialised by position, so their three pairs must keep this order. In mode 2
    // the pairs are {false, false}, {false, false}, {true, false}: only pnlRun is enabled, and it
    // is not grey.
    PanelRow fahren, position, run;
    bool datei;
    bool optionsEnabledNotHidden; // mode 1 enables "Optionen", the others hide it
    bool hilfe;
};

// Only mode 3 enables all three panels and turns them grey. In mode 4 the panels, cmdEnde,
// mnuDatei and mnuHilfe are off, while cmdAction, then captioned HALT, stays enabled as the way
// out.
const ModeRow kModeRows[] = {
    {1,
     "EINschalten",
     "EIN",
     "Abbrechen",
     true,
     {false, false},
     {false, false},
     {false, false},
     true,
     true,
     true},
    {2,
     "Home anfahren",
     "STARTEN",
     "ENDE",
     true,
     {false, false},
     {false, false},
     {true, false},
     true,
     false,
     true},
    {3,
     "TeachIn",
     "HOME",
     "ENDE",
     true,
     {true, true},
     {true, true},
     {true, true},
     true,
     false,
     true},
    {4,
     "RUN",
     "HALT",
     "ENDE",
     false,
     {false, false},
     {false, false},
     {false, false},
     false,
     false,
     false},
};

// Puts every control SetMode may or may not touch into a state that no mode
// sets, with the booleans at `flag`.
void scramble(const MainWindowControls& ui, bool flag) {
    for (QPushButton* button : {ui.cmdAction, ui.cmdEnde}) {
        button->setText("x");
        button->setEnabled(false);
    }
    for (BevelPanel* panel : {ui.pnlFahren, ui.pnlPosition, ui.pnlRun}) {
        panel->setColor(Qt::blue);
        // Each scrambled mode is tested with both flag values, so one of the two passes starts
        // from the opposite of what is expected. Mode 3 must enable the panels: with the flag true
        // they start disabled, and the check fails unless the mode sets them.
        panel->setEnabled(!flag);
    }
    ui.lblPrgModus->setText("x");
    ui.mnuDatei->menuAction()->setEnabled(!flag);
    ui.mnuHilfe->setEnabled(!flag);
    ui.mnuOPtionen->menuAction()->setVisible(flag);
    ui.mnuOPtionen->menuAction()->setEnabled(flag);
    ui.lstScript->setEnabled(flag);
    ui.chkWiederholen->setChecked(flag);
    ui.lblTitel->setText("title");
    ui.shpInterface->setBrushColor(Qt::magenta);
}

// The enabled state the "Optionen" menu keeps for when it is shown: Qt
// reports a hidden action as disabled, so it is read with the menu shown.
bool optionsEnabledState(const MainWindowControls& ui) {
    QAction* options = ui.mnuOPtionen->menuAction();
    const bool visible = options->isVisible();
    options->setVisible(true);
    const bool enabled = options->isEnabled();
    // Restores the visibility, so reading the state does not alter what other checks see.
    options->setVisible(visible);
    return enabled;
}

void expectPanel(const BevelPanel& panel, PanelRow row, const char* name) {
    // Lasts until the function returns, so a failure in either check names its panel.
    SCOPED_TRACE(name);
    EXPECT_EQ(panel.isEnabled(), row.enabled);
    EXPECT_EQ(panel.color(), row.grey ? colours::grey : buttonFaceColour());
}

// The window shows `row`'s mode. With `scrambledAt`, the controls were
// scrambled with the booleans at that value just before the mode was set,
// and what the table does not list must still be scrambled.
void expectModeRow(TfrmMain& window, const MainWindowControls& ui, const ModeRow& row,
                   std::optional<bool> scrambledAt) {
    EXPECT_EQ(window.state().Mode, row.mode);
    EXPECT_EQ(ui.lblPrgModus->text(), row.prgModus);
    EXPECT_EQ(ui.cmdAction->text(), row.action);
    EXPECT_TRUE(ui.cmdAction->isEnabled());
    EXPECT_EQ(ui.cmdEnde->text(), row.ende);
    EXPECT_EQ(ui.cmdEnde->isEnabled(), row.endeEnabled);
    expectPanel(*ui.pnlFahren, row.fahren, "pnlFahren");
    expectPanel(*ui.pnlPosition, row.position, "pnlPosition");
    expectPanel(*ui.pnlRun, row.run, "pnlRun");
    // A disabled panel disables what is on it.
    EXPECT_EQ(ui.cmdPosAnfugen->isEnabled(), row.position.enabled);
    EXPECT_EQ(ui.cmdScriptStarten->isEnabled(), row.run.enabled);
    EXPECT_EQ(ui.shpM1L->isEnabled(), row.fahren.enabled);
    EXPECT_EQ(ui.mnuDatei->menuAction()->isEnabled(), row.datei);
    EXPECT_EQ(ui.mnuHilfe->isEnabled(), row.hilfe);
    QAction* options = ui.mnuOPtionen->menuAction();
    if (row.optionsEnabledNotHidden) {
        // Mode 1 is the only row that gets here, and it is checked without scrambling, so value_or
        // yields true: the menu is visible in a newly opened window.
        EXPECT_EQ(options->isVisible(), scrambledAt.value_or(true)) << "visibility is not touched";
        EXPECT_TRUE(optionsEnabledState(ui));
    } else {
        EXPECT_FALSE(options->isVisible());
        // Without scrambling there is no known earlier state to compare with.
        if (scrambledAt) {
            EXPECT_EQ(optionsEnabledState(ui), *scrambledAt) << "enabled state is not touched";
        }
    }
    if (!scrambledAt)
        return;
    // Not in the table: untouched.
    const bool flag = *scrambledAt;
    EXPECT_EQ(ui.lstScript->isEnabled(), flag);
    EXPECT_EQ(ui.chkWiederholen->isChecked(), flag);
    EXPECT_EQ(ui.lblTitel->text(), "title");
    EXPECT_EQ(ui.shpInterface->brushColor(), QColor(Qt::magenta));
}

// Runs the action button's command `caption` through its clicked signal:
// the scrambled button is disabled, to see the mode enable it again.
void runAction(const MainWindowControls& ui, const char* caption) {
    ui.cmdAction->setText(QString::fromUtf8(caption));
    // click() would ignore the disabled button, so the signal is invoked by name. The direct
    // connection runs it at once in this call, so "HOME" returns only after its run has ended.
    QMetaObject::invokeMethod(ui.cmdAction, "clicked", Qt::DirectConnection);
}

} // namespace

class ModeTableTest : public MainWindowTest, public ::testing::WithParamInterface<ModeRow> {};

// Each mode is reached through the commands that set it, on the simulator.
TEST_P(ModeTableTest, SetsExactlyTheListedEntries) {
    const ModeRow row = GetParam();
    if (row.mode == 1) {
        // Mode 1 is set once, when the window is created.
        TfrmMain& window = open();
        expectModeRow(window, ui, row, std::nullopt);
        return;
    }
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "flags set before" : "flags clear before");
        configureSimulator({}); // the robot away from home, the interface closed
        TfrmMain& window = open();
        bool checkedDuringTheRun = false;
        switch (row.mode) {
        case 2:
            scramble(ui, flag);
            runAction(ui, "EIN");
            break;
        case 3:
            // Mode 3 follows the home run; mode 4 is set before it.
            connect();
            // Scrambling in the middle of the run, after mode 4 has been set, leaves mode 3 as the
            // only mode that can put the controls right again.
            platform().after(100, [&] { scramble(ui, flag); });
            driveHome();
            break;
        default:
            // Mode 4 lasts while the home command's run is under way.
            connect();
            driveHome();
            // The preceding home run left the robot at home. From there the next one could end
            // before the check queued for 100 ms had its turn.
            window.robot().MoveTo(40, NoMove, NoMove, NoMove); // away from home again
            scramble(ui, flag);
            platform().after(100, [&] {
                expectModeRow(window, ui, row, flag);
                checkedDuringTheRun = true;
            });
            runAction(ui, "HOME");
            // Guards against passing without any check, should the run end before the queued
            // function is called.
            EXPECT_TRUE(checkedDuringTheRun);
            break;
        }
        // Mode 4 has already given way to mode 3 by now; its row was checked during the run.
        if (row.mode != 4)
            expectModeRow(window, ui, row, flag);
        frm.reset();
    }
}

// The name function gives endings such as Mode3. std::to_string takes the uint8_t as an integer,
// so it yields the digit and not a character.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTableTest, ::testing::ValuesIn(kModeRows),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(MainWindowTest, OpensInModeOneWithTheModelDataShown) {
    TfrmMain& window = open();
    EXPECT_EQ(window.state().Mode, 1);
    EXPECT_EQ(ui.lblTitel->text(), "Rob3 : Säulenroboter");
    EXPECT_EQ(dataLines(),
              QStringList({"Modell : Rob3", "Arbeitsraum", "Säule : 240", "ArmH : 160",
                           "ArmV : 150", "Greifer : 28", "Interface : ", "ROBO first USB"}));
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [Neu]");
    EXPECT_EQ(ui.lstScript->count(), 1);
    EXPECT_EQ(ui.lstScript->item(0)->text(), "     0     0     0     0");
    EXPECT_EQ(ui.lstScript->currentRow(), 0);
    // The single line of zeros that a new script starts with does not count as a change.
    EXPECT_FALSE(window.state().ScriptModified);
    EXPECT_FALSE(ui.tmrI->isActive());
}

TEST_F(MainWindowTest, ConnectAddsTheDeviceLinesAndStartsTheWatchdog) {
    TfrmMain& window = open();
    const QStringList before = dataLines();
    connect();
    EXPECT_EQ(dataLines(), before + QStringList({"Typ : 60", "Version 1.75.0.3"}));
    EXPECT_TRUE(window.robot().Opened);
    EXPECT_TRUE(window.robot().ProcessEvents);
    EXPECT_TRUE(static_cast<bool>(window.robot().OnPosition));
    EXPECT_TRUE(ui.tmrI->isActive());
    EXPECT_EQ(ui.tmrI->interval(), 300);
    EXPECT_FALSE(ui.mnuOPtionen->menuAction()->isVisible());
    EXPECT_TRUE(dialogs->shown().empty());
}

struct OpenCall {
    int32_t typ;
    int32_t nr;
    LibraryCall expected;
};

class ConnectCallTest : public MainWindowTest, public ::testing::WithParamInterface<OpenCall> {};

TEST_P(ConnectCallTest, OpensTheInterfaceOfTheChosenKind) {
    const OpenCall call = GetParam();
    TfrmMain& window = openOn(fake().table());
    window.state().InterfaceTyp = call.typ;
    window.state().InterfaceNr = call.nr;
    connect();
    // An ASSERT, because front() on an empty list of calls is undefined.
    ASSERT_FALSE(fake().calls().empty());
    EXPECT_EQ(fake().calls().front(), call.expected);
}

// Kinds 0 and 60 go through the USB call with type and number. Kind 10 goes through the COM call,
// which takes 999 as a third argument: {10, 3, 999}.
INSTANTIATE_TEST_SUITE_P(Kinds, ConnectCallTest,
                         ::testing::Values(OpenCall{0, 0, {"rbOpenInterfaceUSB", {0, 0}}},
                                           OpenCall{10, 3, {"rbOpenInterfaceCOM", {10, 3, 999}}},
                                           OpenCall{60, 1, {"rbOpenInterfaceUSB", {60, 1}}}));

TEST_F(MainWindowTest, ConnectFailureShowsTheErrorAndEndsTheProgram) {
    fake().setResult("rbOpenInterfaceUSB", KELVIO40_FAILURE);
    TfrmMain& window = openOn(fake().table());
    window.state().InterfaceName = "ROBO first USB";
    ui.cmdAction->click();

    const auto boxes = dialogs->messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Fehler");
    EXPECT_EQ(boxes[0].text, "Inpterfaceproblem mit : ROBO first USB");
    EXPECT_EQ(boxes[0].buttons, QStringList({"OK"}));
    EXPECT_TRUE(programEnded());
    EXPECT_TRUE(readIni().startsWith("[Common]")) << "the shutdown sequence saved the settings";
}

TEST_F(MainWindowTest, HomeCommandDrivesHomeAndZeroesTheLineValues) {
    TfrmMain& window = open();
    connect();
    // Both captions lead to the same command: the button says STARTEN in mode 2, and HOME in mode
    // 3 once the first pass has driven home.
    for (const char* caption : {"STARTEN", "HOME"}) {
        SCOPED_TRACE(caption);
        // Values other than zero, so that the reset by the home run can be seen.
        window.state().LineValues = {7, 8, 9, 1};
        ASSERT_EQ(ui.cmdAction->text(), caption);
        driveHome();
        EXPECT_EQ(window.state().Mode, 3);
        EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{0, 0, 0, 0}));
        for (int axis = 1; axis <= 4; ++axis) {
            EXPECT_EQ(window.robot().AxisPos(axis), 0);
            EXPECT_EQ(sim().truePosition(axis), 0) << "axis " << axis;
            EXPECT_EQ(sim().motorDirection(axis), 0) << "motor " << axis;
        }
        EXPECT_EQ(window.motionDepth(), 0);
    }
}

TEST_F(MainWindowTest, HaltStopsTheHomeRun) {
    TfrmMain& window = open();
    connect();
    ui.chkWiederholen->setChecked(true);
    // No mode has the number 0, so the check for 4 fails if the queued function did not run.
    uint8_t modeInMotion = 0;
    platform().after(100, [&] {
        modeInMotion = window.state().Mode;
        ui.cmdAction->click(); // "HALT"
    });
    driveHome();

    EXPECT_EQ(modeInMotion, 4);
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(ui.cmdAction->text(), "HOME");
    EXPECT_FALSE(ui.chkWiederholen->isChecked());
    EXPECT_GT(sim().truePosition(1), 0) << "stopped before reaching home";
    for (int axis = 1; axis <= 4; ++axis) {
        EXPECT_EQ(sim().motorDirection(axis), 0) << "motor " << axis;
        // After HALT the robot reports 0 although axis 1 is still short of home, as the check
        // above shows. AxisPos agrees with the arm again only after a home run that is not halted.
        EXPECT_EQ(window.robot().AxisPos(axis), 0);
    }
}

TEST_F(MainWindowTest, WatchdogTurnsRedAndLimeAgain) {
    TfrmMain& window = openOn(fake().table());
    connect();
    ui.tmrI->stop(); // ticks are run by hand below
    EXPECT_EQ(ui.shpInterface->brushColor(), colours::midGrey);

    ui.tick();
    EXPECT_EQ(ui.shpInterface->brushColor(), colours::lime);
    EXPECT_EQ(ui.lblPrgModus->text(), "Home anfahren");

    fake().setResult("rbGetInputs", KELVIO40_FAILURE);
    for (int tick = 0; tick < 2; ++tick) {
        // Takes the focus away from cmdAction, so each failing tick, not just the first, has to
        // bring it back.
        ui.lstScript->setFocus();
        ui.tick();
        EXPECT_EQ(ui.shpInterface->brushColor(), colours::red);
        EXPECT_EQ(ui.lblPrgModus->text(), "Interface defekt");
        EXPECT_EQ(window.focusWidget(), ui.cmdAction);
    }
    EXPECT_EQ(window.state().Mode, 2);

    fake().setResult("rbGetInputs", 0);
    ui.tick();
    EXPECT_EQ(ui.shpInterface->brushColor(), colours::lime);
    EXPECT_EQ(ui.lblPrgModus->text(), "Interface defekt") << "kept until the next mode";
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(MainWindowTest, WatchdogSeesTheSimulatedInterfaceFail) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    open();
    connect();
    ui.tmrI->stop();
    ui.tick();
    EXPECT_EQ(ui.shpInterface->brushColor(), colours::lime);
    // The failure is set for 50 ms, so another 60 ms passes that point however little time
    // connecting took.
    platform().advanceMs(60);
    ui.tick();
    EXPECT_EQ(ui.shpInterface->brushColor(), colours::red);
}

TEST_F(MainWindowTest, PositionsAndMotorColoursFollowAMove) {
    TfrmMain& window = open();
    connect();
    driveHome();
    // A default QColor is invalid and equals no real colour, so the check for lime fails if the
    // queued function did not run.
    QColor columnWhileMoving;
    QString labelWhileMoving;
    platform().after(400, [&] {
        columnWhileMoving = ui.shpSaule->brushColor();
        labelWhileMoving = ui.lblM1Pos->text();
    });
    window.robot().MoveTo(40, NoMove, NoMove, NoMove);

    EXPECT_EQ(columnWhileMoving, colours::lime);
    EXPECT_GT(labelWhileMoving.toInt(), 0);
    EXPECT_LT(labelWhileMoving.toInt(), 40);
    EXPECT_EQ(ui.lblM1Pos->text(), "40");
    EXPECT_EQ(ui.shpSaule->brushColor(), colours::white);
}

TEST_F(MainWindowTest, ShowPositionsColoursEachMotorFromItsOutputBits) {
    TfrmMain& window = openOn(fake().table());
    connect();
    struct Case {
        int32_t outputs;
        bool saule, armH, armV, zusatz;
    };
    // Two neighbouring bits belong to each shape, and either one turns it lime: 0x04 and 0x08 both
    // light shpArmH alone. 0x00 lights none, and 0xFF all four.
    const Case cases[] = {{0x00, false, false, false, false}, {0x01, true, false, false, false},
                          {0x02, true, false, false, false},  {0x04, false, true, false, false},
                          {0x08, false, true, false, false},  {0x10, false, false, true, false},
                          {0x20, false, false, true, false},  {0x40, false, false, false, true},
                          {0x80, false, false, false, true},  {0xFF, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputs);
        fake().setResult("rbGetMotors", c.outputs);
        // Calls the window's handler directly, with no motion. The colours come from what
        // rbGetMotors returns, so that result has to be set first; the labels come from the
        // arguments.
        window.robot().OnPosition(window.robot(), 12, -3, 80, 5);
        const auto colour = [](bool on) { return on ? colours::lime : colours::white; };
        EXPECT_EQ(ui.shpSaule->brushColor(), colour(c.saule));
        EXPECT_EQ(ui.shpArmH->brushColor(), colour(c.armH));
        EXPECT_EQ(ui.shpArmV->brushColor(), colour(c.armV));
        EXPECT_EQ(ui.shpZusatz->brushColor(), colour(c.zusatz));
    }
    EXPECT_EQ(ui.lblM1Pos->text(), "12");
    EXPECT_EQ(ui.lblM2Pos->text(), "-3");
    EXPECT_EQ(ui.lblM3Pos->text(), "80");
}

TEST_F(MainWindowTest, InterfaceFailureDuringTheHomeRunIsShownAndModeFourLastsUntilHalt) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    TfrmMain& window = open();
    connect();
    driveHome();

    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"InterfaceProblem.WaitForMotors."});
    // The error leaves the home command before mode 3 is set, so the window stays in mode 4 until
    // HALT is clicked.
    EXPECT_EQ(window.state().Mode, 4);
    // The count of running motions goes back to 0 even when a motion ends with an error.
    EXPECT_EQ(window.motionDepth(), 0);
    ui.cmdAction->click(); // "HALT"
    EXPECT_EQ(window.state().Mode, 3);
}
