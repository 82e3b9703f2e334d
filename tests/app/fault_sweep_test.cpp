// A whole teach-in session replayed once for every library call it makes,
// with exactly that call failing: connect, home, jog, record three positions,
// run the script, step, save, close. Whatever call fails, the program must
// neither crash nor hang, must show the error the way it shows that kind of
// error, must come back to mode 3 with HALT, and must keep its recorded lines
// and save them.
//
// The session runs on the simulator at 1000 pulses a second with a 10 ms
// data exchange, on the virtual clock, so that it makes a few hundred calls
// and all of its replays take seconds. The watchdog timer runs in real time,
// so it is stopped after switching on: its probe would make the numbering of
// the calls depend on how fast the machine is (the watchdog has tests of its
// own).
#include "app/main_window.h"
#include "app/teach_in/application_title.h"
#include "app/teach_in/teach_in_session.h"
#include "tests/app/one_failing_call.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/sim_fixture.h"
#include "tests/support_qt/find_control.h"
#include "textio/ansi_text_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

sim::SimConfig fastSimulator() {
    sim::SimConfig config;
    config.pulsesPerSecond = {1000, 1000, 1000, 1000};
    config.cycleUs = 10000;
    return config;
}

// Clicks the button `name` of the window.
void click(QWidget& window, const char* name) {
    control<QPushButton>(window, name).click();
}

// Holds the mouse on the jog symbol `name` and lets it go `ms` later over
// the client area, inside the jog's own wait.
void jog(QWidget& window, VirtualPlatform& platform, const char* name, uint64_t ms) {
    auto pending = std::make_shared<bool>(true);
    platform.after(ms, [client = &control<QWidget>(window, "client"), pending] {
        if (*pending)
            QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(5, 5));
    });
    QTest::mousePress(&control<QWidget>(window, name), Qt::LeftButton, {}, QPoint(8, 8));
    *pending = false; // a jog that failed early leaves no stray release behind
}

struct Step {
    const char* name;
    std::function<void(TfrmMain&, VirtualPlatform&)> act;
};

const std::vector<Step>& sessionSteps() {
    static const std::vector<Step> steps{
        {"EIN",
         [](TfrmMain& w, VirtualPlatform&) {
             click(w, "cmdAction");
             control<QTimer>(w, "tmrI").stop();
         }},
        {"STARTEN", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdAction"); }},
        {"jog column", [](TfrmMain& w, VirtualPlatform& p) { jog(w, p, "shpM1R", 60); }},
        {"record 1", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdPosAnfugen"); }},
        {"jog arm", [](TfrmMain& w, VirtualPlatform& p) { jog(w, p, "sphM2R", 40); }},
        {"record 2", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdPosAnfugen"); }},
        {"gripper +",
         [](TfrmMain& w, VirtualPlatform&) {
             QTest::mouseClick(&control<QLabel>(w, "lblM4Zu"), Qt::LeftButton, {}, QPoint(4, 8));
         }},
        {"record 3", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdPosAnfugen"); }},
        {"Script Starten", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdScriptStarten"); }},
        {"&<", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdZuruck"); }},
        {"Postion Anfahren", [](TfrmMain& w, VirtualPlatform&) { click(w, "cmdAufPosition"); }},
    };
    return steps;
}

// What one replay of the session left behind.
struct Outcome {
    std::vector<Call> calls;
    std::optional<Call> failed;
    bool ranAway = false;
    std::vector<MessageBoxRequest> messages; // every box, in order
    bool endedAtConnect = false;             // the program ended after a failed "EIN"
    int halts = 0;                           // HALT presses needed to leave mode 4
    OperatingMode modeBeforeSave = OperatingMode::Creating;
    QStringList lines;  // the script list when it was saved
    QStringList saved;  // what the saved file holds
    bool ended = false; // the program has ended at the last
    int closes = 0;     // close requests it took
};

bool programEnded(TfrmMain& frm) {
    return !frm.isVisible() && frm.session().ended();
}

// Every replay writes the settings and the script, and each write is
// flushed to the disk: a RAM disk, where there is one, keeps that fast.
QString scratchFolderTemplate() {
    const QFileInfo ram(QStringLiteral("/dev/shm"));
    const QString base = ram.isDir() && ram.isWritable() ? ram.filePath() : QDir::tempPath();
    return base + QStringLiteral("/armilo-sweep-XXXXXX");
}

// The session's steps until the program ends or the last is done; an error
// that leaves a motion command in mode 4 is ended with HALT.
void runSteps(TfrmMain& frm, OneFailingCall& library, VirtualPlatform& platform, Outcome& outcome) {
    auto& action = control<QPushButton>(frm, "cmdAction");
    for (size_t i = 0; i < sessionSteps().size(); ++i) {
        library.step = i;
        sessionSteps()[i].act(frm, platform);
        if (programEnded(frm)) {
            outcome.endedAtConnect = i == 0;
            return;
        }
        if (frm.session().mode() == OperatingMode::Run && action.text() == QStringLiteral("HALT")) {
            action.click();
            ++outcome.halts;
        }
    }
}

Outcome replay(size_t failAt, size_t callLimit) {
    Outcome outcome;
    QTemporaryDir folder(scratchFolderTemplate());
    const QString previousFolder = QDir::currentPath();
    InProcessSimulator simulator(fastSimulator());
    simulator.platform.pumpHook = [] { QCoreApplication::processEvents(); };
    OneFailingCall library(simulator.sim, failAt, callLimit);
    ScriptedDialogs dialogs;
    {
        TfrmMain frm(library, simulator.platform, dialogs, folder.path());
        frm.show();
        runSteps(frm, library, simulator.platform, outcome);
        library.step = sessionSteps().size();
        if (!programEnded(frm)) {
            outcome.modeBeforeSave = frm.session().mode();
            outcome.lines = frm.session().script().lines();
            const QString path = folder.filePath(QStringLiteral("sweep.RB3"));
            dialogs.answerFile(path);
            control<QAction>(frm, "mnuSpeichernU").trigger();
            if (QFile::exists(path))
                outcome.saved = readAnsiLines(path);
            // A close that fails (the interface cannot be closed) is
            // reported once; the next one ends the program.
            while (!programEnded(frm) && outcome.closes < 3) {
                frm.close();
                ++outcome.closes;
            }
        }
        outcome.ended = programEnded(frm);
    }
    QDir::setCurrent(previousFolder);
    outcome.calls = library.calls();
    outcome.failed = library.failed();
    outcome.ranAway = library.ranAway();
    outcome.messages = dialogs.messages();
    return outcome;
}

// The box of an interface that cannot be closed says what the next close does.
const QString kCloseFailedBox = QStringLiteral(
    "InterfaceProblem.CloseInterface.\n"
    "Das Interface lässt sich nicht schließen; beim nächsten ENDE endet das Programm trotzdem.");

struct ExpectedBox {
    QString title;
    std::set<QString> texts; // any one of them
};

// The box a failure of `call` shows, or none when the program does not look
// at that call's result.
std::optional<ExpectedBox> expectedBox(const Call& call) {
    const QString title = applicationTitle();
    const auto problem = [&](std::initializer_list<const char*> operations) {
        ExpectedBox box{title, {}};
        for (const char* operation : operations)
            box.texts.insert(QStringLiteral("InterfaceProblem.%1.").arg(QLatin1String(operation)));
        return box;
    };
    const std::string& f = call.function;
    if (call.step == 0 && (f == "rbOpenInterfaceUSB" || f == "rbSetMotors"))
        return ExpectedBox{QStringLiteral("Fehler"),
                           {QStringLiteral("Inpterfaceproblem mit : ROBO first USB")}};
    if (f == "rbGetInputs")
        return problem({"Pause", "WaitForMotors"});
    if (f == "rbRobMotor")
        return problem({"SetMotor"});
    if (f == "rbSetMotor")
        // Switching off in a wait is not checked; switching on is.
        return call.args.at(2) == 0 ? std::nullopt : std::optional(problem({"SetMotor"}));
    if (f == "rbSetMotors")
        return problem({"ClearMotors"});
    if (f == "rbGetMotors")
        return problem({"Outputs"});
    if (f == "rbGetCounter")
        return problem({"GetCounter"});
    if (f == "rbCloseInterface")
        return ExpectedBox{title, {kCloseFailedBox}};
    // Mode status and the device data are read without a check.
    return std::nullopt;
}

std::string describe(const Outcome& outcome) {
    std::string text;
    if (outcome.failed)
        text = "failing " + outcome.failed->function + " in step " +
               (outcome.failed->step < sessionSteps().size()
                    ? sessionSteps()[outcome.failed->step].name
                    : "save/close");
    for (const MessageBoxRequest& box : outcome.messages)
        text += "; box \"" + box.text.toStdString() + "\"";
    return text;
}

class FaultSweep : public ::testing::Test {
protected:
    // The default handler's boxes carry the application's name, which the
    // program sets to its title.
    FaultSweep() : previousName_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(applicationTitle());
    }
    ~FaultSweep() override { QCoreApplication::setApplicationName(previousName_); }

    static constexpr size_t kNoLimit = 1'000'000;

private:
    QString previousName_;
};

TEST_F(FaultSweep, EveryFailingCallIsShownAndTheSessionRecovers) {
    const Outcome clean = replay(0, kNoLimit);
    ASSERT_TRUE(clean.messages.empty()) << describe(clean);
    ASSERT_EQ(clean.halts, 0);
    ASSERT_EQ(clean.modeBeforeSave, OperatingMode::TeachIn);
    ASSERT_EQ(clean.lines.size(), 4) << "the new script's line and three recorded ones";
    ASSERT_EQ(clean.saved, clean.lines);
    ASSERT_TRUE(clean.ended);
    const size_t n = clean.calls.size();
    ASSERT_GT(n, 50u);
    RecordProperty("library_calls", static_cast<int>(n));

    std::set<QString> shown;
    for (size_t k = 1; k <= n; ++k) {
        const Outcome outcome = replay(k, 20 * n);
        for (const MessageBoxRequest& box : outcome.messages)
            shown.insert(box.text);
        SCOPED_TRACE("call " + std::to_string(k) + " of " + std::to_string(n) + ": " +
                     describe(outcome));
        ASSERT_TRUE(outcome.failed.has_value());
        ASSERT_FALSE(outcome.ranAway) << "the session does not end";
        // Up to the failing call the replay is the clean session.
        for (size_t i = 0; i < k; ++i)
            ASSERT_EQ(outcome.calls[i].function, clean.calls[i].function) << "call " << i + 1;

        const std::optional<ExpectedBox> box = expectedBox(*outcome.failed);
        if (!box) {
            EXPECT_TRUE(outcome.messages.empty());
        } else {
            ASSERT_EQ(outcome.messages.size(), 1u);
            EXPECT_EQ(outcome.messages[0].title, box->title);
            EXPECT_TRUE(box->texts.count(outcome.messages[0].text) == 1);
        }
        EXPECT_TRUE(outcome.ended);
        if (outcome.endedAtConnect)
            continue; // a failed "EIN" ends the program by design
        EXPECT_LE(outcome.halts, 1);
        EXPECT_EQ(outcome.modeBeforeSave, OperatingMode::TeachIn);
        EXPECT_EQ(outcome.lines.size(), clean.lines.size());
        for (const QString& line : outcome.lines)
            EXPECT_EQ(line.size(), 24) << line.toStdString();
        EXPECT_EQ(outcome.saved, outcome.lines);
        EXPECT_EQ(outcome.closes, outcome.failed->function == "rbCloseInterface" ? 2 : 1);
    }
    // The session reaches every kind of failure the program reports.
    const std::set<QString> kinds{
        QStringLiteral("Inpterfaceproblem mit : ROBO first USB"),
        QStringLiteral("InterfaceProblem.ClearMotors."),
        QStringLiteral("InterfaceProblem.SetMotor."),
        QStringLiteral("InterfaceProblem.WaitForMotors."),
        QStringLiteral("InterfaceProblem.GetCounter."),
        QStringLiteral("InterfaceProblem.Outputs."),
        kCloseFailedBox,
    };
    for (const QString& kind : kinds)
        EXPECT_EQ(shown.count(kind), 1u) << kind.toStdString();
}

} // namespace
