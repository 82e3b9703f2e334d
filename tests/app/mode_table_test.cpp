// The mode table: what each operating mode sets in the window, and what it
// leaves as it was.
#include "tests/app/main_window_fixture.h"
#include "ui/colours.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace {

struct PanelRow {
    bool enabled;
    bool grey;
};

struct ModeRow {
    int mode;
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

QAction* menu(QWidget& window, const char* name) {
    return control<QMenu>(window, name).menuAction();
}

// Puts every control the mode table may or may not touch into a state that
// no mode sets, with the booleans at `flag`.
void scramble(QWidget& window, bool flag) {
    for (const char* name : {"cmdAction", "cmdEnde"}) {
        auto& button = control<QPushButton>(window, name);
        button.setText("x");
        button.setEnabled(false);
    }
    for (const char* name : {"pnlFahren", "pnlPosition", "pnlRun"}) {
        auto& panel = control<BevelPanel>(window, name);
        panel.setColor(Qt::blue);
        panel.setEnabled(!flag);
    }
    control<QLabel>(window, "lblPrgModus").setText("x");
    menu(window, "mnuDatei")->setEnabled(!flag);
    control<QAction>(window, "mnuHilfe").setEnabled(!flag);
    menu(window, "mnuOPtionen")->setVisible(flag);
    menu(window, "mnuOPtionen")->setEnabled(flag);
    control<QListView>(window, "lstScript").setEnabled(flag);
    control<QCheckBox>(window, "chkWiederholen").setChecked(flag);
    control<QLabel>(window, "lblTitel").setText("title");
    control<ShapeWidget>(window, "shpInterface").setBrushColor(Qt::magenta);
}

// The enabled state the "Optionen" menu keeps for when it is shown: Qt
// reports a hidden action as disabled, so it is read with the menu shown.
bool optionsEnabledState(QWidget& window) {
    QAction* options = menu(window, "mnuOPtionen");
    const bool visible = options->isVisible();
    options->setVisible(true);
    const bool enabled = options->isEnabled();
    options->setVisible(visible);
    return enabled;
}

void expectPanel(QWidget& window, const char* name, PanelRow row) {
    SCOPED_TRACE(name);
    const auto& panel = control<BevelPanel>(window, name);
    EXPECT_EQ(panel.isEnabled(), row.enabled);
    EXPECT_EQ(panel.color(), row.grey ? colours::grey : buttonFaceColour());
}

// The window shows `row`'s mode. With `scrambledAt`, the controls were
// scrambled with the booleans at that value just before the mode was set,
// and what the table does not list must still be scrambled.
void expectModeRow(TfrmMain& window, const ModeRow& row, std::optional<bool> scrambledAt) {
    EXPECT_EQ(static_cast<int>(window.session().mode()), row.mode);
    EXPECT_EQ(control<QLabel>(window, "lblPrgModus").text(), row.prgModus);
    const auto& action = control<QPushButton>(window, "cmdAction");
    EXPECT_EQ(action.text(), row.action);
    EXPECT_TRUE(action.isEnabled());
    const auto& ende = control<QPushButton>(window, "cmdEnde");
    EXPECT_EQ(ende.text(), row.ende);
    EXPECT_EQ(ende.isEnabled(), row.endeEnabled);
    expectPanel(window, "pnlFahren", row.fahren);
    expectPanel(window, "pnlPosition", row.position);
    expectPanel(window, "pnlRun", row.run);
    // A disabled panel disables what is on it.
    EXPECT_EQ(control<QPushButton>(window, "cmdPosAnfugen").isEnabled(), row.position.enabled);
    EXPECT_EQ(control<QPushButton>(window, "cmdScriptStarten").isEnabled(), row.run.enabled);
    EXPECT_EQ(control<ShapeWidget>(window, "shpM1L").isEnabled(), row.fahren.enabled);
    EXPECT_EQ(menu(window, "mnuDatei")->isEnabled(), row.datei);
    EXPECT_EQ(control<QAction>(window, "mnuHilfe").isEnabled(), row.hilfe);
    QAction* options = menu(window, "mnuOPtionen");
    if (row.optionsEnabledNotHidden) {
        EXPECT_EQ(options->isVisible(), scrambledAt.value_or(true)) << "visibility is not touched";
        EXPECT_TRUE(optionsEnabledState(window));
    } else {
        EXPECT_FALSE(options->isVisible());
        if (scrambledAt) {
            EXPECT_EQ(optionsEnabledState(window), *scrambledAt) << "enabled state is not touched";
        }
    }
    if (!scrambledAt)
        return;
    // Not in the table: untouched.
    const bool flag = *scrambledAt;
    EXPECT_EQ(control<QListView>(window, "lstScript").isEnabled(), flag);
    EXPECT_EQ(control<QCheckBox>(window, "chkWiederholen").isChecked(), flag);
    EXPECT_EQ(control<QLabel>(window, "lblTitel").text(), "title");
    EXPECT_EQ(control<ShapeWidget>(window, "shpInterface").brushColor(), QColor(Qt::magenta));
}

// Runs the action button's command `caption` through its clicked signal:
// the scrambled button is disabled, to see the mode enable it again.
void runAction(QWidget& window, const char* caption) {
    auto& action = control<QPushButton>(window, "cmdAction");
    action.setText(QString::fromUtf8(caption));
    QMetaObject::invokeMethod(&action, "clicked", Qt::DirectConnection);
}

} // namespace

class ModeTableTest : public MainWindowTest, public ::testing::WithParamInterface<ModeRow> {};

// Each mode is reached through the commands that set it, on the simulator.
TEST_P(ModeTableTest, SetsExactlyTheListedEntries) {
    const ModeRow row = GetParam();
    if (row.mode == 1) {
        // Mode 1 is set once, when the window is created.
        expectModeRow(open(), row, std::nullopt);
        return;
    }
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "flags set before" : "flags clear before");
        configureSimulator({}); // the robot away from home, the interface closed
        TfrmMain& window = open();
        bool checkedDuringTheRun = false;
        switch (row.mode) {
        case 2:
            scramble(window, flag);
            runAction(window, "EIN");
            break;
        case 3:
            // Mode 3 follows the home run; mode 4 is set before it.
            connect();
            platform().after(100, [&] { scramble(window, flag); });
            driveHome();
            break;
        default:
            // Mode 4 lasts while the home command's run is under way.
            connect();
            driveHome();
            robotOf(session()).MoveTo(40, NoMove, NoMove, NoMove); // away from home again
            scramble(window, flag);
            platform().after(100, [&] {
                expectModeRow(window, row, flag);
                checkedDuringTheRun = true;
            });
            runAction(window, "HOME");
            EXPECT_TRUE(checkedDuringTheRun);
            break;
        }
        if (row.mode != 4)
            expectModeRow(window, row, flag);
        frm.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTableTest, ::testing::ValuesIn(kModeRows),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });
