// The main window as the user drives it: each control reaches its command,
// a jog's release is seen wherever it comes, a line clicked during a run
// steers it, errors are shown as boxes, and when the window may close.
#include "tests/app/main_window_fixture.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

namespace {

// Delivers one press or release straight to the target's centre, whichever widget has the mouse.
// sendEvent runs the handlers before it returns, so a press that starts a jog comes back only once
// the jog is over. A release therefore has to be queued with platform().after() before the press
// is sent.
void sendMouse(QEvent::Type type, QWidget* target, Qt::MouseButton button) {
    const QPointF local = QRectF(target->rect()).center();
    // Qt's buttons() gives the state after the event: a press counts its own button as held, a
    // release no longer does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

class WindowTest : public MainWindowTest {
protected:
    // QPushButton::click() does nothing on a disabled button, so a command that takes effect also
    // shows that its button was enabled.
    void click(const char* button) { ui<QPushButton>(button).click(); }
    // The view gets its mouse events through the viewport, and visualRect() is in viewport
    // coordinates, so the click has to go there and not to the list itself.
    void clickLine(int row) {
        auto& list = ui<QListView>("lstScript");
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 0)).center());
    }
};

// Each control runs its own command: what the command leaves behind.
TEST_F(WindowTest, EachControlRunsItsCommand) {
    teachIn();
    setScript({"    10     0     0     0", "    20     0     0     0"});
    // The rows build on each other and must stay in this order. The two lines grow to three,
    // shrink to two and grow to three again, after which column 1 reads 10, 0, 20: one step
    // forward reaches 20, two steps back reach 0 and then 10. The script run later ends on row 2
    // at 20, which is also the line the "cmdAufPosition" row reads.
    const std::pair<std::function<void()>, std::function<bool()>> controls[] = {
        {[&] { click("cmdPosAnfugen"); }, [&] { return listLines().size() == 3; }},
        {[&] { click("cmdPosLoschen"); }, [&] { return listLines().size() == 2; }},
        {[&] { click("cmdPosEinfugen"); }, [&] { return listLines().size() == 3; }},
        {[&] { click("cmdVor"); }, [&] { return robotOf(session()).AxisPos(1) == 20; }},
        {[&] { click("cmdZuruck"); }, [&] { return robotOf(session()).AxisPos(1) == 0; }},
        {[&] { click("cmdZuruck"); }, [&] { return robotOf(session()).AxisPos(1) == 10; }},
        {[&] { click("cmdPosSpeichern"); },
         [&] { return listLines()[0] == "    10     0     0     0"; }},
        {[&] { QTest::mouseClick(&ui<QLabel>("lblM4Auf"), Qt::LeftButton); },
         [&] { return robotOf(session()).AxisPos(4) == 28; }},
        {[&] { QTest::mouseClick(&ui<QLabel>("lblM4Zu"), Qt::LeftButton); },
         [&] { return robotOf(session()).AxisPos(4) == 0; }},
        {[&] { click("cmdScriptStarten"); },
         [&] {
             return robotOf(session()).AxisPos(1) == 20 && session().script().selectedRow() == 2;
         }},
        {[&] { click("cmdAufPosition"); }, [&] { return stateOf(session()).LineValues[0] == 20; }},
        {[&] { ui<QAction>("mnuNeu").trigger(); }, [&] { return listLines().size() == 1; }},
    };
    int index = 0;
    for (const auto& [act, done] : controls) {
        // The trace gives the failing row's index, counted from 0.
        SCOPED_TRACE(index++);
        act();
        EXPECT_TRUE(done());
        // Commands that move the robot pass through another mode; each must be back in TeachIn by
        // the time its click returns, or the next row would start from the wrong state.
        EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(WindowTest, RepeatBoxDrivesTheRunAndHaltUnchecksIt) {
    teachIn();
    // Two different positions, so that each round of the repeated run has a way to travel and
    // takes time.
    setScript({"    20     0     0     0", "     0     0     0     0"});
    auto& repeat = ui<QCheckBox>("chkWiederholen");
    repeat.setChecked(true);
    // Both callbacks are queued before the start, because the click that starts the run returns
    // only when the run has ended.
    platform().after(5000, [&] { click("cmdAction"); }); // "HALT"
    // A run that HALT did not end would go round for ever: end it and fail.
    bool endlessRun = false;
    platform().after(15000, [&] {
        endlessRun = true;
        repeat.setChecked(false);
        session().halt();
    });
    click("cmdScriptStarten");
    ASSERT_FALSE(endlessRun) << "the run went on after HALT";
    // The fallback above also clears the box, but the assertion before this line has ruled it out,
    // so HALT did it.
    EXPECT_FALSE(repeat.isChecked());
    // Without this bound a run that stopped by itself after one round would pass as well.
    EXPECT_GT(platform().nowMs(), 5000u) << "the run went round until HALT";
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
}

// Where the release that ends a jog is delivered.
struct ReleaseCase {
    const char* name;
    const char* target; // the symbol itself, the window, or the list
    Qt::MouseButton button;
    // Counted from before the press; 0 makes the release due as soon as the jog first lets events
    // through.
    uint64_t afterMs;
};

class JogReleaseTest : public WindowTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(JogReleaseTest, AReleaseAnywhereEndsTheJog) {
    const ReleaseCase c = GetParam();
    TfrmMain& window = teachIn();
    auto* symbol = &ui<ShapeWidget>("shpM1R");
    QWidget* target = std::string(c.target) == "symbol"   ? static_cast<QWidget*>(symbol)
                      : std::string(c.target) == "window" ? static_cast<QWidget*>(&window)
                                                          : ui<QListView>("lstScript").viewport();
    // Queued first: the press below does not return until something ends the jog.
    platform().after(c.afterMs, [&] { sendMouse(QEvent::MouseButtonRelease, target, c.button); });
    sendMouse(QEvent::MouseButtonPress, symbol, c.button);

    // The simulator's own position is the reference; the program's count and the label must both
    // agree with it, so no pulse was lost while stopping.
    const int32_t reached = sim().truePosition(1);
    EXPECT_EQ(sim().motorDirection(1), 0);
    EXPECT_EQ(robotOf(session()).AxisPos(1), reached);
    // At the limit the jog would have ended without the release, and the case would prove nothing.
    EXPECT_LT(reached, robotOf(session()).AxisLimit(1)) << "stopped by the release";
    EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), QString::number(reached));
}

INSTANTIATE_TEST_SUITE_P(
    Releases, JogReleaseTest,
    ::testing::Values(ReleaseCase{"OnTheSymbol", "symbol", Qt::LeftButton, 1000},
                      ReleaseCase{"OnTheWindow", "window", Qt::LeftButton, 1000},
                      // Not the right button, which opens the symbol's step menu.
                      ReleaseCase{"OnAnotherWidget", "list", Qt::MiddleButton, 700},
                      // Press and release queued together: the run stops at once.
                      ReleaseCase{"AtOnce", "list", Qt::LeftButton, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ReleasesAreWatchedOnlyWhileTheJogRuns) {
    sim::SimConfig config;
    config.failAfterMs = 2500; // after the home run, during the jog
    configureSimulator(config);
    teachIn();
    auto* symbol = &ui<ShapeWidget>("shpM1R");
    QWidget* elsewhere = ui<QListView>("lstScript").viewport();

    platform().after(300, [&] { sendMouse(QEvent::MouseButtonRelease, symbol, Qt::LeftButton); });
    sendMouse(QEvent::MouseButtonPress, symbol, Qt::LeftButton);
    // HaltRequest serves as the probe: cleared by hand after the jog, it can become true again
    // only if the next release is still being watched.
    robotOf(session()).HaltRequest = false;
    sendMouse(QEvent::MouseButtonRelease, elsewhere, Qt::LeftButton);
    EXPECT_FALSE(robotOf(session()).HaltRequest) << "a release after the jog is not watched";

    // Also when the jog ends with an interface failure, shown as a box.
    sendMouse(QEvent::MouseButtonPress, symbol, Qt::LeftButton);
    // No release is queued for this second press, so the simulated failure is what ends the jog.
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"InterfaceProblem.WaitForMotors."});
    robotOf(session()).HaltRequest = false;
    sendMouse(QEvent::MouseButtonRelease, elsewhere, Qt::LeftButton);
    EXPECT_FALSE(robotOf(session()).HaltRequest);
}

TEST_F(WindowTest, ALineClickedDuringTheRunIsWhereItGoesOn) {
    teachIn();
    QStringList lines;
    // Row i - 1 gets 10 * i in its first column, right-aligned to six characters: rows 0 to 4 hold
    // 10 to 50.
    for (int i = 1; i <= 5; ++i)
        lines << QStringLiteral("%1     0     0     0").arg(10 * i, 6);
    setScript(lines);
    std::vector<int> rows;
    bool clicked = false;
    QObject::connect(&session().script().selection(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex& current) {
                         rows.push_back(current.row());
                         // Row 3 is reached twice, before and after the click. Without the flag
                         // the second visit would queue another click and the run would keep going
                         // back to row 0.
                         if (current.row() == 3 && !clicked) {
                             clicked = true;
                             // Delayed so that the click comes while the run is under way, not
                             // from inside the selection's own signal.
                             platform().after(200, [&] { clickLine(0); });
                         }
                     });
    click("cmdScriptStarten");

    // The selection is first cleared (-1), then rows 0 to 3 follow; the click puts it on 0, and
    // from there the run carries on through 4.
    EXPECT_EQ(rows, (std::vector<int>{-1, 0, 1, 2, 3, 0, 1, 2, 3, 4}));
    EXPECT_EQ(ui<QListView>("lstScript").currentIndex().row(), 4);
    EXPECT_TRUE(ui<QListView>("lstScript").selectionModel()->isRowSelected(4));
    EXPECT_EQ(sim().truePosition(1), 50);
}

TEST_F(WindowTest, AnErrorInAHandlerIsShownByTheDefaultHandler) {
    teachIn();
    setScript({"    20   abc     0     0"});
    click("cmdAufPosition");
    const auto boxes = dialogs.messages();
    // Fatal, because the checks below index boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    // The quoted text keeps its leading blanks: the field is six characters wide, and "abc" fills
    // only the last three.
    EXPECT_EQ(boxes[0].text, "'   abc' ist kein gültiger Integerwert.");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
    EXPECT_EQ(ui<QPushButton>("cmdAction").text(), "HALT") << "mode 4 until HALT";
    click("cmdAction");
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
}

// The frame's close button in mode 4 after such an error, with no motion
// under way, is refused as in every other moment of mode 4.
TEST_F(WindowTest, CloseIsRefusedInModeFourAfterAnError) {
    TfrmMain& window = teachIn();
    setScript({"    20   abc     0     0"});
    click("cmdAufPosition");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    ASSERT_EQ(session().mode(), OperatingMode::Run);
    window.close();
    // Fatal, since the rest of the test still needs a live session.
    ASSERT_FALSE(session().ended()) << "the program ended in mode 4";
    EXPECT_TRUE(window.isVisible());
    // HALT brings the session back to mode 3, where the same close request is accepted.
    click("cmdAction"); // "HALT"
    window.close();
    EXPECT_TRUE(programEnded());
}

TEST_F(WindowTest, SwitchOnFailureShowsTheErrorAndClosesTheWindow) {
    // The failure has to be in place before the click, which is what opens the interface.
    fake().setResult("rbOpenInterfaceUSB", KELVIO40_FAILURE);
    openOn(fake());
    click("cmdAction");
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<QString>{"Inpterfaceproblem mit : ROBO first USB"});
    EXPECT_TRUE(programEnded());
}

TEST_F(WindowTest, EndeButtonAndMenuCommandEndTheProgram) {
    for (bool viaMenu : {false, true}) {
        SCOPED_TRACE(viaMenu ? "Beenden" : "Abbrechen");
        open();
        if (viaMenu)
            ui<QAction>("mnuEnde").trigger();
        else
            click("cmdEnde");
        EXPECT_TRUE(programEnded());
        // Destroys the ended window, so that the second round opens a fresh one.
        frm.reset();
    }
}

// A close request that comes inside a motion (the event pump runs it) is
// refused; once the motion has returned the window closes.
TEST_F(WindowTest, CloseIsRefusedWhileAMotionRuns) {
    enum class Motion { HomeRun, HaltedHomeRun, Jog };
    for (Motion motion : {Motion::HomeRun, Motion::HaltedHomeRun, Motion::Jog}) {
        SCOPED_TRACE(static_cast<int>(motion));
        // Repeated for every motion: a home run that started at home would have no way to go, and
        // the callback at 100 ms would miss it.
        configureSimulator({}); // away from home
        TfrmMain& window = open();
        connect();
        // Jogging needs TeachIn mode, which only a finished home run brings.
        if (motion == Motion::Jog)
            driveHome();
        auto* symbol = &ui<ShapeWidget>("shpM1R");
        // Starts false, so the check after the motion also fails if the callback never ran.
        bool refused = false;
        platform().after(100, [&] {
            // HALT sets mode 3 before the halted run has returned.
            if (motion == Motion::HaltedHomeRun)
                click("cmdAction");
            window.close();
            // Noted here, inside the motion, because the state after it has returned would say
            // nothing about the refusal.
            refused = window.isVisible() && !session().ended();
            // A home run ends by itself; the jog goes on until the button is let go.
            if (motion == Motion::Jog)
                QTest::mouseRelease(symbol, Qt::LeftButton);
        });
        if (motion == Motion::Jog)
            QTest::mousePress(symbol, Qt::LeftButton);
        else
            driveHome();
        EXPECT_TRUE(refused);
        window.close();
        EXPECT_TRUE(programEnded());
        frm.reset();
    }
}

TEST_F(WindowTest, ClosingWithAChangedScriptAsksAndAFailedSaveKeepsTheWindowOpen) {
    TfrmMain& window = teachIn();
    // The appended line marks the script as changed, which is what makes closing ask.
    click("cmdPosAnfugen");
    // Both answers are queued beforehand, as close() shows its boxes before it returns. The number
    // is the button's index.
    dialogs.answerMessage(0); // "&Ja"
    // The folder "fehlt" does not exist, so the file cannot be created and the save fails.
    dialogs.answerFile(folder.filePath("fehlt/ende.RB3"));
    window.close();
    EXPECT_FALSE(programEnded());
    EXPECT_FALSE(ui<QTimer>("tmrI").isActive()) << "the watchdog stays stopped";
    ASSERT_EQ(dialogs.messageTexts().size(), 2u);
    EXPECT_EQ(dialogs.messageTexts()[0], "Script-Datei Speichern?");
    EXPECT_TRUE(dialogs.messageTexts()[1].endsWith("kann nicht erstellt werden."));

    // Forgets the first attempt's two boxes, so that the last check counts only those of the
    // second.
    dialogs.clear();
    // Declining the save needs no file name, so one box is shown and the window closes with the
    // change dropped.
    dialogs.answerMessage(1); // "&Nein"
    window.close();
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"Script-Datei Speichern?"});
}

} // namespace
