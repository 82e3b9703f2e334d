// The shutdown sequence: its order, the question about a changed script,
// when the program may not end, and how a failing step keeps it closable.
#include "state/detailed_error.h"
#include "tests/teach_in/script_files_fixture.h"

#include <QDir>
#include <algorithm>
#include <functional>

namespace {

// The fake library records each call made to it, and time is read from the platform's clock, so
// the pause of at least 12 ms can be measured.
TEST_F(SessionTest, ShutdownStopsTheWatchdogSleepsThenClosesTheInterface) {
    TeachInSession& s = openOn(fake());
    connect();
    ASSERT_TRUE(view.watchdogRunning);
    // Connecting has already made calls of its own. They are dropped so that the list compared
    // below holds what ShutDown called and nothing else.
    fake().clearCalls();
    const uint64_t before = platform().nowMs();
    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(view.watchdogRunning);
    EXPECT_GE(platform().nowMs() - before, 12u);
    EXPECT_EQ(fake().functions(), std::vector<std::string>{"rbCloseInterface"});
    EXPECT_FALSE(s.mayShutDown()) << "once is enough";
}

// rbCloseInterface belongs to an interface that was opened. Without connect() the shutdown must
// leave the library alone and still reach its end.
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
        stateOf(s).ScriptModified = true;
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

// "&Ja" saves under a name the user chooses, also when the script came from
// a file: the file it was opened from stays as it was.
TEST_F(ScriptFilesTest, ExitPromptYesSavesUnderANewNameForAScriptWithAFile) {
    TeachInSession& s = open();
    const QString own = inProgramFolder("eigen.RB3");
    const QByteArray ownBytes = "     0     0     0     0\r\n    10    20    30     1\r\n";
    openFile(own, ownBytes);
    appendPosition();
    ASSERT_TRUE(stateOf(s).ScriptModified);
    const QStringList lines = s.script().lines();
    const QString chosen = inProgramFolder("neu.RB3");
    dialogs.answerMessage(0); // "&Ja"
    dialogs.answerFile(chosen);
    s.ShutDown();

    EXPECT_TRUE(s.ended());
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"Script-Datei Speichern?"});
    const auto& shown = dialogs.shown();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const ScriptedDialogs::Shown& d) {
                                return d.kind == ScriptedDialogs::Kind::SaveFile;
                            }),
              1)
        << "the save dialog asked for the name";
    EXPECT_EQ(bytesOf(own), ownBytes) << "the script's own file is untouched";
    EXPECT_EQ(bytesOf(chosen), (lines.join("\r\n") + "\r\n").toLatin1());
}

// The interface is closed after the question, not before it: a save that
// fails keeps the program going, and it still drives the robot.
TEST_F(SessionTest, TheInterfaceIsStillOpenAfterTheExitPromptAndAFailedSave) {
    TeachInSession& s = ready();
    s.appendPosition();
    bool openWhileAsking = false;
    dialogs.whileShown = [&] { openWhileAsking = sim().isOpen(); };
    dialogs.answerMessage(0); // "&Ja"
    dialogs.answerFile(inProgramFolder("fehlt/ende.RB3"));
    run([&] { s.ShutDown(); });
    dialogs.whileShown = nullptr;

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(openWhileAsking);
    EXPECT_FALSE(s.ended());
    EXPECT_TRUE(sim().isOpen());
    EXPECT_TRUE(robotOf(s).Opened);
    setScript({line(20, 10, 0, 0)});
    s.step(LineStep::Selected);
    EXPECT_EQ(truth(), (Positions{20, 10, 0, 28})) << "the robot still moves";
    EXPECT_EQ(errors.size(), 1u);

    dialogs.answerMessage(1); // "&Nein"
    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(sim().isOpen());
}

TEST_F(SessionTest, ExitPromptWithAFailingSaveKeepsTheProgramGoing) {
    TeachInSession& s = open();
    stateOf(s).ScriptModified = true;
    dialogs.answerMessage(0);
    dialogs.answerFile(inProgramFolder("fehlt/ende.RB3"));
    run([&] { s.ShutDown(); });
    EXPECT_FALSE(s.ended());
    EXPECT_TRUE(s.mayShutDown());
    EXPECT_TRUE(stateOf(s).ScriptModified);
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
    stateOf(s).ScriptModified = true;

    run([&] { s.ShutDown(); });
    ASSERT_EQ(errors.size(), 1u) << "the shutdown ends at the settings";
    EXPECT_EQ(errors[0], "nach " + QDir::toNativeSeparators(folder.iniPath()) +
                             " kann nicht geschrieben werden");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(s.ended());
    EXPECT_FALSE(view.watchdogRunning) << "the watchdog stays stopped";
    EXPECT_TRUE(robotOf(s).Opened);

    dialogs.answerMessage(1);
    s.ShutDown();
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"Script-Datei Speichern?"})
        << "no second settings error, but the script prompt again";
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(sim().isOpen()) << "the interface was closed";
}

const QString kCloseFailed =
    "InterfaceProblem.CloseInterface.\n"
    "Das Interface lässt sich nicht schließen; beim nächsten ENDE endet das Programm trotzdem.";

TEST_F(SessionTest, FailingCloseInterfaceIsReportedOnceThenTheProgramEnds) {
    TeachInSession& s = openOn(fake());
    connect();
    fake().setResult("rbCloseInterface", KELVIO40_FAILURE);

    run([&] { s.ShutDown(); });
    EXPECT_EQ(errors, std::vector<QString>{kCloseFailed}) << "the box says the next end ends";
    EXPECT_FALSE(s.ended());
    EXPECT_TRUE(s.mayShutDown());

    s.ShutDown();
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(fake().callsTo("rbCloseInterface").size(), 2u) << "it was tried again";
}

// The cable pulled while the program runs: the first close says why and
// what comes next, with the library's reason behind the box's details; the
// settings are saved, and every later close request ends the program.
TEST_F(SessionTest, AnInterfaceThatStaysUnpluggedKeepsTheProgramFromEndingOnceOnly) {
    sim::SimConfig config;
    config.failAfterMs = 50;
    configureSimulator(config);
    TeachInSession& s = open();
    connect();
    platform().advanceMs(60);
    s.checkInterface(); // the lamp turns red
    ::testing::internal::CaptureStderr();
    try {
        s.ShutDown();
        ADD_FAILURE() << "the close did not fail";
    } catch (const DetailedError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), kCloseFailed);
        EXPECT_EQ(error.details(), "the interface does not answer: its cable is pulled");
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(folder.readIni().startsWith("[Common]\r\nLeft=50\r\n")) << "saved already";
    EXPECT_FALSE(s.ended());

    // The window's close requests, as ENDE and the close button make them.
    view.requestClose();
    EXPECT_TRUE(s.ended());
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(sim().isOpen()) << "left to the system";
}

TEST_F(SessionTest, TheProgramMayNotEndWhileAMotionUsesTheRobot) {
    TeachInSession& s = ready();
    std::vector<std::pair<const char*, bool>> seen;
    robotOf(s).MoveTo(40, NoMove, NoMove, NoMove); // away from home again
    platform().after(100, [&] { seen.push_back({"home run", s.mayShutDown()}); });
    driveHome();
    platform().after(100, [&] {
        seen.push_back({"jog", s.mayShutDown()});
        s.jogRelease();
    });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    robotOf(s).HaltRequest = false; // as the jog's release left it
    robotOf(s).MoveTo(40, NoMove, NoMove, NoMove);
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

// Mode 4 refuses the end also when no motion runs: a line that does not
// parse leaves the command in mode 4 until HALT.
TEST_F(SessionTest, TheProgramMayNotEndInModeFourWithoutAMotion) {
    TeachInSession& s = ready();
    setScript({line(10, 0, 0, 0), "    20   abc     0     0"});
    for (const auto& command : std::vector<std::function<void()>>{
             [&] { s.runScript(); }, [&] { s.step(LineStep::Forward); }}) {
        errors.clear();
        run(command);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(s.mode(), OperatingMode::Run);
        EXPECT_FALSE(motionUnderWay());
        EXPECT_FALSE(s.mayShutDown());
        halt();
        EXPECT_TRUE(s.mayShutDown());
        s.script().select(0);
    }
}

TEST_F(SessionTest, ACloseRequestFromADialogTheShutdownShowsIsRefused) {
    TeachInSession& s = open();
    stateOf(s).ScriptModified = true;
    bool allowedWhileAsking = true;
    dialogs.whileShown = [&] { allowedWhileAsking = s.mayShutDown(); };
    dialogs.answerMessage(1);
    s.ShutDown();
    EXPECT_FALSE(allowedWhileAsking);
    EXPECT_TRUE(s.ended());
}

} // namespace
