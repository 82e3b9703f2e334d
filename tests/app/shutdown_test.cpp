// Closing the main window: when it is refused, the shutdown sequence, and
// how a failing step keeps the program closable.
#include "app/motion_scope.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace {

// Sees the exit prompt reach "Speichern unter" (a cancelled save dialog).
class SaveCountingWindow : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    void mnuSpeichernUClick() override { ++saves; }
    int saves = 0;
};

} // namespace

TEST_F(MainWindowTest, EndeButtonAndMenuCommandEndTheProgram) {
    for (bool viaMenu : {false, true}) {
        SCOPED_TRACE(viaMenu ? "Beenden" : "Abbrechen");
        TfrmMain& window = open();
        if (viaMenu)
            window.mnuEnde->trigger();
        else
            window.cmdEnde->click();
        EXPECT_TRUE(programEnded());
        frm.reset();
    }
}

TEST_F(MainWindowTest, CloseIsRefusedWhileTheHomeRunIsUnderWay) {
    TfrmMain& window = open();
    connect();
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

TEST_F(MainWindowTest, CloseIsRefusedWhileAHaltedMotionUnwinds) {
    TfrmMain& window = open();
    connect();
    bool refused = false;
    platform().after(100, [&] {
        window.cmdAction->click(); // "HALT": mode 3 before the home run has returned
        ASSERT_EQ(window.state().Mode, 3);
        window.close();
        refused = window.isVisible() && window.robotAlive();
    });
    driveHome();
    EXPECT_TRUE(refused);

    window.close();
    EXPECT_TRUE(programEnded());
}

TEST_F(MainWindowTest, CloseIsRefusedDuringAJog) {
    TfrmMain& window = open();
    connect();
    driveHome();
    ASSERT_EQ(window.state().Mode, 3);
    bool refused = false;
    platform().after(100, [&] {
        window.close();
        refused = window.isVisible() && window.robotAlive();
        window.robot().HaltRequest = true; // the mouse is released
    });
    {
        // A jog: a motion in mode 3, as the driving commands run it.
        MotionScope jog(window.motionDepth());
        window.robot().MoveTo(window.robot().AxisLimit(1), NoMove, NoMove, NoMove);
    }
    EXPECT_TRUE(refused);
    EXPECT_GT(window.robot().AxisPos(1), 0);

    window.close();
    EXPECT_TRUE(programEnded());
}

TEST_F(MainWindowTest, ExitPromptForAChangedScript) {
    struct Case {
        int answer; // 0 "&Ja", 1 "&Nein"
        int saves;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.answer == 0 ? "Ja" : "Nein");
        dialogs->clear();
        auto& window = openAs<SaveCountingWindow>();
        window.state().ScriptModified = true;
        dialogs->answerMessage(c.answer);
        window.close();

        const auto boxes = dialogs->messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Information");
        EXPECT_EQ(boxes[0].text, "Script-Datei Speichern?");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
        EXPECT_EQ(boxes[0].buttons, QStringList({"&Ja", "&Nein"}));
        EXPECT_EQ(boxes[0].defaultButton, 0);
        EXPECT_EQ(boxes[0].escapeButton, 1);
        EXPECT_EQ(window.saves, c.saves);
        EXPECT_TRUE(programEnded()) << "a cancelled save does not stop the shutdown";
        frm.reset();
    }
}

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
    EXPECT_FALSE(window.tmrI->isActive()) << "the watchdog stays stopped";
    EXPECT_TRUE(window.robot().Opened);

    dialogs->clear();
    dialogs->answerMessage(1);
    window.close();
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"Script-Datei Speichern?"})
        << "no second settings error, but the script prompt again";
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(sim().isOpen()) << "the interface was closed";
}

TEST_F(MainWindowTest, FailingCloseInterfaceIsReportedOnceThenTheProgramEnds) {
    TfrmMain& window = openOn(fake().table());
    connect();
    fake().setResult("rbCloseInterface", KELVIO40_FAILURE);

    window.close();
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"InterfaceProblem.CloseInterface."});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.robotAlive());
    EXPECT_FALSE(window.tmrI->isActive());

    dialogs->clear();
    window.close();
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(fake().callsTo("rbCloseInterface").size(), 2u) << "it was tried again";
}

TEST_F(MainWindowTest, ShutdownSleepsThenClosesTheInterface) {
    TfrmMain& window = openOn(fake().table());
    connect();
    fake().clearCalls();
    const uint64_t before = platform().nowMs();
    window.close();
    EXPECT_TRUE(programEnded());
    EXPECT_GE(platform().nowMs() - before, 12u);
    EXPECT_EQ(fake().functions(), std::vector<std::string>{"rbCloseInterface"});
}
