// Teaching beyond the mouse in the main window: the keys reach the session
// from whichever control has the focus and are not the list's; the window
// losing the keyboard ends a jog; the jog symbols' step menu; the line dialog
// from a double-click, F2 and Ctrl+G; undo and redo from the keys and the
// list's context menu; and the keys of the "Datei" items.
#include "dialogs/limited_line_edit.h"
#include "dialogs/line_dialog.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support_qt/when_modal_shows.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Sends keys and mouse events to the main window's controls in teach-in and compares what the
// program believes (session, labels, list) with where the simulated robot really is. A jog, a
// modal dialog, a popup menu and a script run each hold the call that starts them until they end.
// Whatever has to happen meanwhile is therefore scheduled first, by the platform's timer, a zero
// timer or the modal hook, and the checks follow once the starting call has returned.
class TeachingTest : public MainWindowTest {
protected:
    QListView& list() { return ui<QListView>("lstScript"); }
    // The simulator's own positions of axes 1 to 4, at array index axis - 1. They are independent
    // of the program's count, so they show whether something really moved.
    std::array<int32_t, 4> truth() {
        return {sim().truePosition(1), sim().truePosition(2), sim().truePosition(3),
                sim().truePosition(4)};
    }
    // A press and release, then the second press that makes it a double-click.
    void doubleClickLine(int row) {
        // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to the
        // list itself.
        const QPoint at = list().visualRect(list().model()->index(row, 0)).center();
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
    }
    // Acts on the line dialog once it shows, then checks that it closed.
    void inLineDialog(std::function<void(TfrmZeile&)> act) {
        // To be called before the input that opens the dialog. The lambda keeps its own copy of
        // act, because it runs after this method has returned.
        whenModalShows([act](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmZeile*>(modal);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
};

TEST_F(TeachingTest, AHeldKeyJogsFromAnyControlAndIsNotTheLists) {
    TfrmMain& window = teachIn();
    setScript({"     1     0     0     0", "     2     0     0     0"}, 0);
    for (QWidget* focus : {static_cast<QWidget*>(&list()),
                           static_cast<QWidget*>(&ui<QPushButton>("cmdPosAnfugen"))}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        focus->setFocus();
        // Read anew in each round, since the second control's jog starts where the first one's
        // ended.
        const int32_t before = sim().truePosition(1);
        // The release is scheduled before the press because the press does not return until the
        // jog is over.
        platform().after(400,
                         [&] { QTest::keyRelease(focus, Qt::Key_Right, Qt::ControlModifier); });
        QTest::keyPress(focus, Qt::Key_Right, Qt::ControlModifier);
        const int32_t reached = sim().truePosition(1);
        EXPECT_EQ(sim().motorDirection(1), 0);
        EXPECT_NEAR(reached - before, 10, 1) << "0.4 s at 25 pulses a second";
        // The program's count has to agree with the simulator exactly; the tolerance of one pulse
        // is for the jog's length alone.
        EXPECT_EQ(robotOf(session()).AxisPos(1), reached);
        EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), QString::number(reached));
        EXPECT_EQ(session().script().selectedRow(), 0) << "the list did not take it";
    }
    // The list keeps its own keys.
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(session().script().selectedRow(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(TeachingTest, TheWindowLosingTheKeyboardEndsAKeyJog) {
    TfrmMain& window = teachIn();
    list().setFocus();
    int32_t atLoss = 0;
    // Takes the position at the moment of the loss, while the key is still down, so that the way
    // travelled afterwards can be measured.
    platform().after(400, [&] {
        atLoss = sim().truePosition(2);
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &deactivate);
    });
    QTest::keyPress(&list(), Qt::Key_8, Qt::KeypadModifier);
    EXPECT_GT(atLoss, 0);
    // One more pulse may still come in while the motor is being stopped.
    EXPECT_LE(sim().truePosition(2) - atLoss, 1);
    EXPECT_EQ(sim().motorDirection(2), 0);
    EXPECT_EQ(robotOf(session()).AxisPos(2), sim().truePosition(2));
    // The key comes up only now, so it was the deactivation and not a release that ended the jog.
    QTest::keyRelease(&list(), Qt::Key_8, Qt::KeypadModifier);
}

TEST_F(TeachingTest, RightClickOnAJogSymbolOffersStepsAndDoesNotJog) {
    teachIn();
    auto& symbol = ui<ShapeWidget>("shpM1R");
    const auto chooseInMenu = [](int item) {
        // Fires inside the menu's own event loop, so it is queued before the right click that
        // opens the menu. The item is captured by value, as the outer lambda has returned by then.
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 2);
            EXPECT_EQ(menu->actions()[0]->text(), "1 Impuls");
            EXPECT_EQ(menu->actions()[1]->text(), "10 Impulse");
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions()[item]).center());
        });
    };
    chooseInMenu(1);
    QTest::mousePress(&symbol, Qt::RightButton);
    QTest::mouseRelease(&symbol, Qt::RightButton);
    // Item 1 is the step of ten, from 0 to 10; item 0 then adds a single pulse, which makes 11.
    EXPECT_EQ(sim().truePosition(1), 10);
    chooseInMenu(0);
    QTest::mousePress(&symbol, Qt::RightButton);
    EXPECT_EQ(sim().truePosition(1), 11);
    EXPECT_EQ(robotOf(session()).AxisPos(1), 11);
    EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), "11");

    // Closed without a choice: nothing moves.
    QTimer::singleShot(0, [] { QApplication::activePopupWidget()->close(); });
    QTest::mousePress(&symbol, Qt::RightButton);
    EXPECT_EQ(sim().truePosition(1), 11);
    // The left button jogs as ever.
    platform().after(400, [&] { QTest::mouseRelease(&symbol, Qt::LeftButton); });
    QTest::mousePress(&symbol, Qt::LeftButton);
    // From 11, 0.4 s at 25 pulses a second adds 10, which makes 21.
    EXPECT_NEAR(sim().truePosition(1), 21, 1);
}

TEST_F(TeachingTest, ADoubleClickedLineIsEditedInTheLineDialog) {
    TfrmMain& window = teachIn();
    setScript({"    30    20    10     0", "    40    20    10     0"}, 0);
    inLineDialog([](TfrmZeile& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Armilo : Scriptzeile");
        // The caption counts lines from one, so row 1, double-clicked below, is "Scriptzeile 2".
        EXPECT_EQ(dialog.lblTitel->text(), "Scriptzeile 2");
        EXPECT_EQ(dialog.fields[0]->text(), "40");
        // One above the limit of 160 for this field. OK then reports the range and leaves the line
        // unchanged until a valid value is entered.
        dialog.fields[1]->setText("161");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "stays open at the wrong value";
        dialog.fields[1]->setText("99");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });
    doubleClickLine(1);
    EXPECT_EQ(listLines(), QStringList({"    30    20    10     0", "    40    99    10     0"}));
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<QString>{"Fehlerhafter Wert für Arm horizontal: erlaubt sind 0 bis 160"});
    // OK changes the line in the list and does not move the robot.
    EXPECT_EQ(truth(), (std::array<int32_t, 4>{0, 0, 0, 0}));

    // F2 is the same for the selected line; "Anfahren" drives there. The
    // main window has the keyboard again once the dialog has gone.
    session().script().select(0);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    inLineDialog([](TfrmZeile& dialog) {
        EXPECT_EQ(dialog.lblTitel->text(), "Scriptzeile 1");
        QTest::mouseClick(dialog.cmdAnfahren, Qt::LeftButton);
    });
    QTest::keyClick(&list(), Qt::Key_F2);
    // The fourth value is not a position to be reached like the other three: the line's 0 leaves
    // axis 4 at 28, while the 1 typed in the Ctrl+G test leaves it at 0.
    EXPECT_EQ(truth(), (std::array<int32_t, 4>{30, 20, 10, 28}));
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
}

TEST_F(TeachingTest, CtrlGDrivesToTypedValues) {
    TfrmMain& window = teachIn();
    inLineDialog([](TfrmZeile& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Armilo : Position");
        EXPECT_FALSE(dialog.cmdOK->isEnabled());
        EXPECT_EQ(dialog.fields[0]->text(), "0");
        dialog.fields[0]->setText("15");
        dialog.fields[3]->setText("1");
        QTest::mouseClick(dialog.cmdAnfahren, Qt::LeftButton);
    });
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(truth(), (std::array<int32_t, 4>{15, 0, 0, 0}));
    EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), "15");
    // Driving to typed values adds no line; the list keeps the one it had at the start.
    EXPECT_EQ(listLines().size(), 1);
}

TEST_F(TeachingTest, UndoAndRedoFromTheKeysAndTheListsContextMenu) {
    TfrmMain& window = teachIn();
    auto& undo = ui<QAction>("mnuRuckgangig");
    auto& redo = ui<QAction>("mnuWiederherstellen");
    EXPECT_EQ(list().contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(list().actions(), (QList<QAction*>{&undo, &redo}));
    EXPECT_EQ(undo.text(), "Rückgängig");
    EXPECT_FALSE(undo.isEnabled());

    ui<QPushButton>("cmdPosAnfugen").click();
    EXPECT_EQ(undo.text(), "Rückgängig: Position Anfügen (Zeile 2)");
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_EQ(redo.text(), "Wiederherstellen");
    EXPECT_FALSE(redo.isEnabled());

    QTest::keyClick(&list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(listLines().size(), 1);
    EXPECT_EQ(redo.text(), "Wiederherstellen: Position Anfügen (Zeile 2)");
    // Undoing the only change brings back the unmodified state along with the lines.
    EXPECT_FALSE(stateOf(session()).ScriptModified);
    QTest::keyClick(&list(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(listLines().size(), 2);
    QTest::keyClick(&list(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is a second key for redo: the undo before it leaves one line, and this brings
    // back the second.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(listLines().size(), 2);

    // A file's name is shown as it is, "&" and all.
    dialogs.answerFile(folder.filePath("a&b.RB3"));
    // Saved first so that there is a file to open; each file dialog takes the answer queued just
    // before it.
    ui<QAction>("mnuSpeichernU").trigger();
    dialogs.answerFile(folder.filePath("a&b.RB3"));
    ui<QAction>("mnuOffnen").trigger();
    // An action's text reads a single "&" as an access key, so the name's own is doubled here; the
    // window title further down shows it once.
    EXPECT_EQ(undo.text(), "Rückgängig: Öffnen a&&b.RB3");
    ui<QPushButton>("cmdPosAnfugen").click();
    // Forgets the dialogs shown so far, so that the check after "Neu" sees only what "Neu" itself
    // would ask.
    dialogs.clear();

    // "Neu" on a changed script, by its key, and undone.
    QTest::keyClick(&list(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [Neu]");
    EXPECT_EQ(undo.text(), "Rückgängig: Neu");
    EXPECT_TRUE(dialogs.shown().empty()) << "no question";
    undo.trigger();
    // Two lines from the file and the one appended after opening it. That third line was never
    // saved, so the script comes back as modified, under its old name.
    EXPECT_EQ(listLines().size(), 3);
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [a&b.RB3]");
    EXPECT_TRUE(stateOf(session()).ScriptModified);
}

TEST_F(TeachingTest, TheDateiItemsKeysKeepTheirCaptionsAndAreOffInModeFour) {
    TfrmMain& window = teachIn();
    const std::pair<const char*, QKeySequence> items[] = {
        {"mnuNeu", QKeySequence("Ctrl+N")},
        {"mnuOffnen", QKeySequence("Ctrl+O")},
        {"mnuSpeichern", QKeySequence("Ctrl+S")},
        {"mnuSpeichernU", QKeySequence("Ctrl+Shift+S")},
    };
    const char* captions[] = {"Neu", "&Öffnen", "&Speichern", "Speichern &unter"};
    for (size_t i = 0; i < std::size(items); ++i) {
        EXPECT_EQ(ui<QAction>(items[i].first).shortcut(), items[i].second);
        EXPECT_EQ(ui<QAction>(items[i].first).text(), QString::fromUtf8(captions[i]));
    }

    const QString saved = folder.filePath("gesichert.RB3");
    dialogs.answerFile(saved);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [gesichert.RB3]");
    dialogs.cancelFile();
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    // The save dialog and the cancelled open dialog, which shows that both keys reached their
    // items.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    // Changes the script, so that the cleared flag below proves that Ctrl+S saved it.
    ui<QPushButton>("cmdPosAnfugen").click();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(stateOf(session()).ScriptModified);

    // During a run the "Datei" menu is off, and so are its keys and undo.
    setScript({"     0     0     0     0", "    20     0     0     0"});
    const QString title = window.windowTitle();
    dialogs.clear();
    // The keys arrive in the middle of the run, since the click that starts it returns when the
    // run has ended.
    platform().after(200, [&] {
        for (int key : {Qt::Key_N, Qt::Key_O, Qt::Key_S, Qt::Key_Z})
            QTest::keyClick(&window, static_cast<Qt::Key>(key), Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    });
    ui<QPushButton>("cmdScriptStarten").click();
    // Ctrl+O or Ctrl+Shift+S getting through would show a file dialog, and Ctrl+N would change the
    // title to "[Neu]".
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(listLines().size(), 2);
    EXPECT_EQ(window.windowTitle(), title);
}

} // namespace
