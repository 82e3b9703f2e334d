// The shutdown sequence: its order, the question about a changed script,
// when the program may not end, and how a failing step keeps it closable.
#include "tests/teach_in/session_fixture.h"

#include <QDir>
#include <algorithm>

namespace {

TEST_F(SessionTest, ShutdownStopsTheWatchdogSleepsThenClosesTheInterface) {
    TeachInSession& s = openOn(fake());
    connect();
    ASSERT_TRUE(view.watchdogRunning);
    fake().clearCalls();
    const uint64_t before = platform().nowMs();
    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(view.watchdogRunning);
    EXPECT_GE(platform().nowMs() - before, 12u);
    EXPECT_EQ(fake().functions(), std::vector<std::string>{"rbCloseInterface"});
    EXPECT_FALSE(s.mayShutDown()) << "once is enough";
}

TEST_F(SessionTest, ShutdownWithoutSwitchingOnClosesNothing) {
    TeachInSession& s = openOn(fake());
    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_TRUE(fake().calls().empty());
    EXPECT_TRUE(dialogs.shown().empty()) << "an unchanged script asks nothing";
}

TEST_F(SessionTest, ExitPromptForAChangedScript) {
    struct Case {
        int answer; // 0 "&Ja", 1 "&Nein"
        int saveDialogs;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.answer == 0 ? "Ja" : "Nein");
        dialogs.clear();
        TeachInSession& s = open();
        s.state().ScriptModified = true;
        dialogs.answerMessage(c.answer);
        s.ShutDown();

        const auto boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Information");
        EXPECT_EQ(boxes[0].text, "Script-Datei Speichern?");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(boxes[0].buttons, QStringList({"&Ja", "&Nein"}));
        EXPECT_EQ(boxes[0].defaultButton, 0);
        EXPECT_EQ(boxes[0].escapeButton, 1);
        // "Speichern unter" was reached: its dialog was shown, and cancelled.
        const auto& shown = dialogs.shown();
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const ScriptedDialogs::Shown& d) {
                                    return d.kind == ScriptedDialogs::Kind::SaveFile;
                                }),
                  c.saveDialogs);
        EXPECT_TRUE(s.ended()) << "a cancelled save does not stop the shutdown";
        EXPECT_EQ(QDir(folder.path()).entryList({"*.RB3"}, QDir::Files), QStringList{});
        session.reset();
    }
}

TEST_F(SessionTest, ExitPromptWithAFailingSaveKeepsTheProgramGoing) {
    TeachInSession& s = open();
    s.state().ScriptModified = true;
    dialogs.answerMessage(0);
    dialogs.answerFile(inProgramFolder("fehlt/ende.RB3"));
    run([&] { s.ShutDown(); });
    EXPECT_FALSE(s.ended());
    EXPECT_TRUE(s.mayShutDown());
    EXPECT_TRUE(s.state().ScriptModified);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].endsWith("kann nicht erstellt werden"));

    // The next shutdown asks again.
    dialogs.clear();
    dialogs.answerMessage(1); // "&Nein"
    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"Script-Datei Speichern?"});
}

TEST_F(SessionTest, UnwritableSettingsAreReportedOnceThenTheProgramEnds) {
    // A folder in the settings file's place can be neither read nor replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Armilo.INI"));
    TeachInSession& s = open();
    connect();
    s.state().ScriptModified = true;

    run([&] { s.ShutDown(); });
    ASSERT_EQ(errors.size(), 1u) << "the shutdown ends at the settings";
    EXPECT_EQ(errors[0], "nach " + QDir::toNativeSeparators(folder.iniPath()) +
                             " kann nicht geschrieben werden");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(s.ended());
    EXPECT_FALSE(view.watchdogRunning) << "the watchdog stays stopped";
    EXPECT_TRUE(s.robot().Opened);

    dialogs.answerMessage(1);
    s.ShutDown();
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"Script-Datei Speichern?"})
        << "no second settings error, but the script prompt again";
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(sim().isOpen()) << "the interface was closed";
}

TEST_F(SessionTest, FailingCloseInterfaceIsReportedOnceThenTheProgramEnds) {
    TeachInSession& s = openOn(fake());
    connect();
    fake().setResult("rbCloseInterface", KELVIO40_FAILURE);

    run([&] { s.ShutDown(); });
    EXPECT_EQ(errors, std::vector<QString>{"InterfaceProblem.CloseInterface"});
    EXPECT_FALSE(s.ended());

    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(fake().callsTo("rbCloseInterface").size(), 2u) << "it was tried again";
}

TEST_F(SessionTest, TheProgramMayNotEndWhileAMotionUsesTheRobot) {
    TeachInSession& s = ready();
    std::vector<std::pair<const char*, bool>> seen;
    s.robot().MoveTo(40, NoMove, NoMove, NoMove); // away from home again
    platform().after(100, [&] { seen.push_back({"home run", s.mayShutDown()}); });
    driveHome();
    platform().after(100, [&] {
        seen.push_back({"jog", s.mayShutDown()});
        s.jogRelease();
    });
    s.jog(JogTag::ColumnRight);
    s.robot().HaltRequest = false; // as the jog's release left it
    s.robot().MoveTo(40, NoMove, NoMove, NoMove);
    platform().after(100, [&] {
        halt(); // mode 3 before the home run has returned
        seen.push_back({"halted run unwinding", s.mayShutDown()});
    });
    driveHome();
    for (const auto& [when, allowed] : seen) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(allowed);
    }
    ASSERT_EQ(seen.size(), 3u) << seen.front().first << ", " << seen.back().first;
    EXPECT_TRUE(s.mayShutDown()) << "once every motion has returned";
}

TEST_F(SessionTest, ACloseRequestFromADialogTheShutdownShowsIsRefused) {
    TeachInSession& s = open();
    s.state().ScriptModified = true;
    bool allowedWhileAsking = true;
    dialogs.whileShown = [&] { allowedWhileAsking = s.mayShutDown(); };
    dialogs.answerMessage(1);
    s.ShutDown();
    EXPECT_FALSE(allowedWhileAsking);
    EXPECT_TRUE(s.ended());
}

} // namespace
