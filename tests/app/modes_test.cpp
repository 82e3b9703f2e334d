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

namespace {

struct PanelRow {
    bool enabled;
    bool grey;
};

struct ModeRow {
    uint8_t mode;
    const char* prgModus;
    const char* action;
    const char* ende;
    bool endeEnabled;
    PanelRow fahren, position, run;
    bool datei;
    bool optionsEnabledNotHidden; // mode 1 enables "Optionen", the others hide it
    bool hilfe;
};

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
void scramble(TfrmMain& frm, bool flag) {
    for (QPushButton* button : {frm.cmdAction, frm.cmdEnde}) {
        button->setText("x");
        button->setEnabled(false);
    }
    for (BevelPanel* panel : {frm.pnlFahren, frm.pnlPosition, frm.pnlRun}) {
        panel->setColor(Qt::blue);
        panel->setEnabled(!flag);
    }
    frm.lblPrgModus->setText("x");
    frm.mnuDatei->menuAction()->setEnabled(!flag);
    frm.mnuHilfe->setEnabled(!flag);
    frm.mnuOPtionen->menuAction()->setVisible(flag);
    frm.mnuOPtionen->menuAction()->setEnabled(flag);
    frm.lstScript->setEnabled(flag);
    frm.chkWiederholen->setChecked(flag);
    frm.lblTitel->setText("title");
    frm.shpInterface->setBrushColor(Qt::magenta);
}

// The enabled state the "Optionen" menu keeps for when it is shown: Qt
// reports a hidden action as disabled, so it is read with the menu shown.
bool optionsEnabledState(TfrmMain& frm) {
    QAction* options = frm.mnuOPtionen->menuAction();
    const bool visible = options->isVisible();
    options->setVisible(true);
    const bool enabled = options->isEnabled();
    options->setVisible(visible);
    return enabled;
}

void expectPanel(const BevelPanel& panel, PanelRow row, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(panel.isEnabled(), row.enabled);
    EXPECT_EQ(panel.color(), row.grey ? colours::grey : buttonFaceColour());
}

} // namespace

class ModeTableTest : public MainWindowTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(ModeTableTest, SetsExactlyTheListedEntries) {
    const ModeRow row = GetParam();
    TfrmMain& window = open();
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "flags set before" : "flags clear before");
        scramble(window, flag);
        window.SetMode(row.mode);

        EXPECT_EQ(window.state().Mode, row.mode);
        EXPECT_EQ(window.lblPrgModus->text(), row.prgModus);
        EXPECT_EQ(window.cmdAction->text(), row.action);
        EXPECT_TRUE(window.cmdAction->isEnabled());
        EXPECT_EQ(window.cmdEnde->text(), row.ende);
        EXPECT_EQ(window.cmdEnde->isEnabled(), row.endeEnabled);
        expectPanel(*window.pnlFahren, row.fahren, "pnlFahren");
        expectPanel(*window.pnlPosition, row.position, "pnlPosition");
        expectPanel(*window.pnlRun, row.run, "pnlRun");
        // A disabled panel disables what is on it.
        EXPECT_EQ(window.cmdPosAnfugen->isEnabled(), row.position.enabled);
        EXPECT_EQ(window.cmdScriptStarten->isEnabled(), row.run.enabled);
        EXPECT_EQ(window.shpM1L->isEnabled(), row.fahren.enabled);
        EXPECT_EQ(window.mnuDatei->menuAction()->isEnabled(), row.datei);
        EXPECT_EQ(window.mnuHilfe->isEnabled(), row.hilfe);
        QAction* options = window.mnuOPtionen->menuAction();
        if (row.optionsEnabledNotHidden) {
            EXPECT_EQ(options->isVisible(), flag) << "visibility is not touched";
            EXPECT_TRUE(optionsEnabledState(window));
        } else {
            EXPECT_FALSE(options->isVisible());
            EXPECT_EQ(optionsEnabledState(window), flag) << "enabled state is not touched";
        }

        // Not in the table: untouched.
        EXPECT_EQ(window.lstScript->isEnabled(), flag);
        EXPECT_EQ(window.chkWiederholen->isChecked(), flag);
        EXPECT_EQ(window.lblTitel->text(), "title");
        EXPECT_EQ(window.shpInterface->brushColor(), QColor(Qt::magenta));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTableTest, ::testing::ValuesIn(kModeRows),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(MainWindowTest, OpensInModeOneWithTheModelDataShown) {
    TfrmMain& window = open();
    EXPECT_EQ(window.state().Mode, 1);
    EXPECT_EQ(window.lblTitel->text(), "Rob3 : Säulenroboter");
    EXPECT_EQ(dataLines(),
              QStringList({"Modell : Rob3", "Arbeitsraum", "Säule : 240", "ArmH : 160",
                           "ArmV : 150", "Greifer : 28", "Interface : ", "ROBO first USB"}));
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [Neu]");
    EXPECT_EQ(window.lstScript->count(), 1);
    EXPECT_EQ(window.lstScript->item(0)->text(), "     0     0     0     0");
    EXPECT_EQ(window.lstScript->currentRow(), 0);
    EXPECT_FALSE(window.state().ScriptModified);
    EXPECT_FALSE(window.tmrI->isActive());
}

TEST_F(MainWindowTest, ConnectAddsTheDeviceLinesAndStartsTheWatchdog) {
    TfrmMain& window = open();
    const QStringList before = dataLines();
    connect();
    EXPECT_EQ(dataLines(), before + QStringList({"Typ : 60", "Version 1.75.0.3"}));
    EXPECT_TRUE(window.robot().Opened);
    EXPECT_TRUE(window.robot().ProcessEvents);
    EXPECT_TRUE(static_cast<bool>(window.robot().OnPosition));
    EXPECT_TRUE(window.tmrI->isActive());
    EXPECT_EQ(window.tmrI->interval(), 300);
    EXPECT_FALSE(window.mnuOPtionen->menuAction()->isVisible());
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
    ASSERT_FALSE(fake().calls().empty());
    EXPECT_EQ(fake().calls().front(), call.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConnectCallTest,
                         ::testing::Values(OpenCall{0, 0, {"rbOpenInterfaceUSB", {0, 0}}},
                                           OpenCall{10, 3, {"rbOpenInterfaceCOM", {10, 3, 999}}},
                                           OpenCall{60, 1, {"rbOpenInterfaceUSB", {60, 1}}}));

TEST_F(MainWindowTest, ConnectFailureShowsTheErrorAndEndsTheProgram) {
    fake().setResult("rbOpenInterfaceUSB", KELVIO40_FAILURE);
    TfrmMain& window = openOn(fake().table());
    window.state().InterfaceName = "ROBO first USB";
    window.cmdAction->click();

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
    for (const char* caption : {"STARTEN", "HOME"}) {
        SCOPED_TRACE(caption);
        window.state().LineValues = {7, 8, 9, 1};
        ASSERT_EQ(window.cmdAction->text(), caption);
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
    window.chkWiederholen->setChecked(true);
    uint8_t modeInMotion = 0;
    platform().after(100, [&] {
        modeInMotion = window.state().Mode;
        window.cmdAction->click(); // "HALT"
    });
    driveHome();

    EXPECT_EQ(modeInMotion, 4);
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(window.cmdAction->text(), "HOME");
    EXPECT_FALSE(window.chkWiederholen->isChecked());
    EXPECT_GT(sim().truePosition(1), 0) << "stopped before reaching home";
    for (int axis = 1; axis <= 4; ++axis) {
        EXPECT_EQ(sim().motorDirection(axis), 0) << "motor " << axis;
        EXPECT_EQ(window.robot().AxisPos(axis), 0);
    }
}

TEST_F(MainWindowTest, WatchdogTurnsRedAndLimeAgain) {
    TfrmMain& window = openOn(fake().table());
    connect();
    window.tmrI->stop(); // ticks are run by hand below
    EXPECT_EQ(window.shpInterface->brushColor(), colours::midGrey);

    window.tmrITimer();
    EXPECT_EQ(window.shpInterface->brushColor(), colours::lime);
    EXPECT_EQ(window.lblPrgModus->text(), "Home anfahren");

    fake().setResult("rbGetInputs", KELVIO40_FAILURE);
    for (int tick = 0; tick < 2; ++tick) {
        window.lstScript->setFocus();
        window.tmrITimer();
        EXPECT_EQ(window.shpInterface->brushColor(), colours::red);
        EXPECT_EQ(window.lblPrgModus->text(), "Interface defekt");
        EXPECT_EQ(window.focusWidget(), window.cmdAction);
    }
    EXPECT_EQ(window.state().Mode, 2);

    fake().setResult("rbGetInputs", 0);
    window.tmrITimer();
    EXPECT_EQ(window.shpInterface->brushColor(), colours::lime);
    EXPECT_EQ(window.lblPrgModus->text(), "Interface defekt") << "kept until the next mode";
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(MainWindowTest, WatchdogSeesTheSimulatedInterfaceFail) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    TfrmMain& window = open();
    connect();
    window.tmrI->stop();
    window.tmrITimer();
    EXPECT_EQ(window.shpInterface->brushColor(), colours::lime);
    platform().advanceMs(60);
    window.tmrITimer();
    EXPECT_EQ(window.shpInterface->brushColor(), colours::red);
}

TEST_F(MainWindowTest, PositionsAndMotorColoursFollowAMove) {
    TfrmMain& window = open();
    connect();
    driveHome();
    QColor columnWhileMoving;
    QString labelWhileMoving;
    platform().after(400, [&] {
        columnWhileMoving = window.shpSaule->brushColor();
        labelWhileMoving = window.lblM1Pos->text();
    });
    window.robot().MoveTo(40, NoMove, NoMove, NoMove);

    EXPECT_EQ(columnWhileMoving, colours::lime);
    EXPECT_GT(labelWhileMoving.toInt(), 0);
    EXPECT_LT(labelWhileMoving.toInt(), 40);
    EXPECT_EQ(window.lblM1Pos->text(), "40");
    EXPECT_EQ(window.shpSaule->brushColor(), colours::white);
}

TEST_F(MainWindowTest, ShowPositionsColoursEachMotorFromItsOutputBits) {
    TfrmMain& window = openOn(fake().table());
    connect();
    struct Case {
        int32_t outputs;
        bool saule, armH, armV, zusatz;
    };
    const Case cases[] = {{0x00, false, false, false, false}, {0x01, true, false, false, false},
                          {0x02, true, false, false, false},  {0x04, false, true, false, false},
                          {0x08, false, true, false, false},  {0x10, false, false, true, false},
                          {0x20, false, false, true, false},  {0x40, false, false, false, true},
                          {0x80, false, false, false, true},  {0xFF, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputs);
        fake().setResult("rbGetMotors", c.outputs);
        window.ShowPositions(window.robot(), 12, -3, 80, 5);
        const auto colour = [](bool on) { return on ? colours::lime : colours::white; };
        EXPECT_EQ(window.shpSaule->brushColor(), colour(c.saule));
        EXPECT_EQ(window.shpArmH->brushColor(), colour(c.armH));
        EXPECT_EQ(window.shpArmV->brushColor(), colour(c.armV));
        EXPECT_EQ(window.shpZusatz->brushColor(), colour(c.zusatz));
    }
    EXPECT_EQ(window.lblM1Pos->text(), "12");
    EXPECT_EQ(window.lblM2Pos->text(), "-3");
    EXPECT_EQ(window.lblM3Pos->text(), "80");
}

TEST_F(MainWindowTest, InterfaceFailureDuringTheHomeRunIsShownAndModeFourLastsUntilHalt) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    TfrmMain& window = open();
    connect();
    driveHome();

    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"InterfaceProblem.WaitForMotors."});
    EXPECT_EQ(window.state().Mode, 4);
    EXPECT_EQ(window.motionDepth(), 0);
    window.cmdAction->click(); // "HALT"
    EXPECT_EQ(window.state().Mode, 3);
}
