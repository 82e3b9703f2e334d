// Closing the main window: when it is refused, the shutdown sequence, and
// how a failing step keeps the program closable.
#include "tests/app/main_window_fixture.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>

// Both ways out must lead to the same end. The trace names the caption of the control in use, so a
// failure tells which round it belongs to.
TEST_F(MainWindowTest, EndeButtonAndMenuCommandEndTheProgram) {
    for (bool viaMenu : {false, true}) {
        SCOPED_TRACE(viaMenu ? "Beenden" : "Abbrechen");
        open();
        if (viaMenu)
            ui.mnuEnde->trigger();
        else
            ui.cmdEnde->click();
        EXPECT_TRUE(programEnded());
        // The old window has to go before the next round opens a new one.
        frm.reset();
    }
}

// driveHome() returns after the run has ended, so the attempt to close is scheduled beforehand and
// takes place inside that call, 100 ms into the run. Once the run is over the same close()
// succeeds.
TEST_F(MainWindowTest, CloseIsRefusedWhileTheHomeRunIsUnderWay) {
    TfrmMain& window = open();
    connect();
    // Starts as false, so the test also fails if the callback does not run.
    bool refused = false;
    platform().after(100, [&] {
        window.close();
        refused = window.isVisible() && window.robotAlive();
    });
    driveHome();
    EXPECT_TRUE(refused);
    EXPECT_EQ(window.state().Mode, 3);

    window.close();
    EXPECT_TRUE(programEnded());
}

// After "HALT" the mode is already 3 while driveHome() is still on the call stack. The mode alone
// therefore cannot tell whether closing is possible; the motion must have returned first.
TEST_F(MainWindowTest, CloseIsRefusedWhileAHaltedMotionUnwinds) {
    TfrmMain& window = open();
    connect();
    bool refused = false;
    platform().after(100, [&] {
        ui.cmdAction->click(); // "HALT": mode 3 before the home run has returned
        // A failed ASSERT leaves just this lambda. "refused" then stays false and the check after
        // driveHome() fails too.
        ASSERT_EQ(window.state().Mode, 3);
        window.close();
        refused = window.isVisible() && window.robotAlive();
    });
    driveHome();
    EXPECT_TRUE(refused);

    window.close();
    EXPECT_TRUE(programEnded());
}

// The mode is 3 before and during a jog, so here as well something other than the mode has to
// refuse the close.
TEST_F(MainWindowTest, CloseIsRefusedDuringAJog) {
    TfrmMain& window = open();
    connect();
    driveHome();
    ASSERT_EQ(window.state().Mode, 3);
    bool refused = false;
    // Scheduled before the press, because mousePress() returns when the jog has ended, and the
    // release in this callback is what ends it.
    platform().after(100, [&] {
        window.close();
        refused = window.isVisible() && window.robotAlive();
        QTest::mouseRelease(ui.shpM1R, Qt::LeftButton);
    });
    // A jog: the column runs towards its limit while the mouse is held.
    QTest::mousePress(ui.shpM1R, Qt::LeftButton);
    EXPECT_TRUE(refused);
    // The refused close did not spoil the jog: the distance driven was booked.
    EXPECT_GT(window.robot().AxisPos(1), 0);

    window.close();
    EXPECT_TRUE(programEnded());
}

// Asks with each answer in a new window. "Nein" goes straight on, while "Ja" leads to the save
// dialog first.
TEST_F(MainWindowTest, ExitPromptForAChangedScript) {
    struct Case {
        int answer; // 0 "&Ja", 1 "&Nein"
        // How many save dialogs the answer must lead to.
        int saveDialogs;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.answer == 0 ? "Ja" : "Nein");
        // The record of dialogs outlives the window. Without this the second round would find two
        // message boxes instead of one.
        dialogs->clear();
        TfrmMain& window = open();
        window.state().ScriptModified = true;
        // Queued before close(), since the prompt appears and is answered inside that call.
        dialogs->answerMessage(c.answer);
        window.close();

        const auto boxes = dialogs->messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Information");
        EXPECT_EQ(boxes[0].text, "Script-Datei Speichern?");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
        EXPECT_EQ(boxes[0].buttons, QStringList({"&Ja", "&Nein"}));
        // Return therefore means "Ja", and Escape, on the next line, means "Nein".
        EXPECT_EQ(boxes[0].defaultButton, 0);
        EXPECT_EQ(boxes[0].escapeButton, 1);
        // "Speichern unter" was reached: its dialog was shown, and cancelled.
        const auto& shown = dialogs->shown();
        // std::count_if gives a signed count, which compares with the int in the case without a
        // conversion to unsigned.
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const ScriptedDialogs::Shown& s) {
                                    return s.kind == ScriptedDialogs::Kind::SaveFile;
                                }),
                  c.saveDialogs);
        EXPECT_TRUE(programEnded()) << "a cancelled save does not stop the shutdown";
        frm.reset();
    }
}

// Shows the order of the shutdown: the watchdog stops, the settings are written, the script prompt
// comes, the interface closes. The first attempt breaks off at the settings, so the prompt is not
// reached although the script is modified. The second attempt gets past them.
TEST_F(MainWindowTest, UnwritableSettingsAreReportedOnceThenTheProgramEnds) {
    // A folder in the settings file's place can be neither read nor replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Armilo.INI"));
    TfrmMain& window = open();
    connect();
    window.state().ScriptModified = true;

    window.close();
    const auto first = dialogs->messageTexts();
    ASSERT_EQ(first.size(), 1u) << "the shutdown ends at the settings";
    EXPECT_EQ(first[0],
              "nach " + QDir::toNativeSeparators(iniPath()) + " kann nicht geschrieben werden.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.robotAlive());
    EXPECT_FALSE(ui.tmrI->isActive()) << "the watchdog stays stopped";
    EXPECT_TRUE(window.robot().Opened);

    dialogs->clear();
    // Answer 1 is "Nein", so no save dialog comes in between.
    dialogs->answerMessage(1);
    window.close();
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"Script-Datei Speichern?"})
        << "no second settings error, but the script prompt again";
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(sim().isOpen()) << "the interface was closed";
}

// The window runs on the fake's function table, where the result of a single interface function
// can be set.
TEST_F(MainWindowTest, FailingCloseInterfaceIsReportedOnceThenTheProgramEnds) {
    TfrmMain& window = openOn(fake().table());
    connect();
    // Set after connect(), so the failure is there for the shutdown. It stays set for both
    // attempts.
    fake().setResult("rbCloseInterface", KELVIO40_FAILURE);

    window.close();
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"InterfaceProblem.CloseInterface."});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.robotAlive());
    EXPECT_FALSE(ui.tmrI->isActive());

    dialogs->clear();
    window.close();
    // The second call fails just as the first did, but it is no longer reported and no longer
    // holds up the end.
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(fake().callsTo("rbCloseInterface").size(), 2u) << "it was tried again";
}

TEST_F(MainWindowTest, ShutdownSleepsThenClosesTheInterface) {
    TfrmMain& window = openOn(fake().table());
    connect();
    // Drops the calls made while connecting, so the list compared at the end holds those of the
    // shutdown.
    fake().clearCalls();
    const uint64_t before = platform().nowMs();
    window.close();
    EXPECT_TRUE(programEnded());
    // Measured on the platform's own clock, the one the callbacks of these tests are scheduled on.
    EXPECT_GE(platform().nowMs() - before, 12u);
    // Comparing the whole list also rules out any other interface call during the shutdown.
    EXPECT_EQ(fake().functions(), std::vector<std::string>{"rbCloseInterface"});
}
