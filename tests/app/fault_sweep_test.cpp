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
#include "app/application_title.h"
#include "app/tfrm_main.h"
#include "tests/support/sim_fixture.h"
#include "tests/support_qt/main_window_controls.h"
#include "tests/support_qt/scripted_dialogs.h"
#include "textio/ansi_text_file.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Call {
    std::string function;
    std::vector<int32_t> args;
    size_t step = 0; // index of the session step that made it
};

// The in-process simulator behind a table that numbers every call from 1
// and fails one of them. Past `limit` calls every call fails, so that a
// session that would never end does end, and is reported.
class OneFailingCall {
public:
    OneFailingCall(const LibraryTable& inner, size_t failAt, size_t limit)
        : inner_(inner), failAt_(failAt), limit_(limit) {
        current = this;
        table_ = forwardingTable();
    }
    ~OneFailingCall() { current = nullptr; }

    OneFailingCall(const OneFailingCall&) = delete;
    OneFailingCall& operator=(const OneFailingCall&) = delete;

    const LibraryTable& table() const { return table_; }
    const std::vector<Call>& calls() const { return calls_; }
    std::optional<Call> failed() const {
        if (failAt_ == 0 || failAt_ > calls_.size())
            return std::nullopt;
        return calls_[failAt_ - 1];
    }
    bool ranAway() const { return calls_.size() > limit_; }
    size_t step = 0;

private:
    template <class Forward>
    int32_t call(const char* function, std::vector<int32_t> args, Forward forward) {
        calls_.push_back({function, std::move(args), step});
        const int32_t result = forward();
        return calls_.size() == failAt_ || ranAway() ? KELVIO40_FAILURE : result;
    }

    static LibraryTable forwardingTable() {
        LibraryTable t;
#define ARMILO_FORWARD(name)                                                                       \
    t.name = [](auto... args) -> int32_t {                                                         \
        return current->call(#name, {args...}, [&] { return current->inner_.name(args...); });     \
    }
        ARMILO_FORWARD(rbOpenInterfaceUSB);
        ARMILO_FORWARD(rbOpenInterfaceCOM);
        ARMILO_FORWARD(rbCloseInterface);
        ARMILO_FORWARD(rbGetInputs);
        ARMILO_FORWARD(rbSetMotor);
        ARMILO_FORWARD(rbSetMotors);
        ARMILO_FORWARD(rbGetMotors);
        ARMILO_FORWARD(rbRobMotor);
        ARMILO_FORWARD(rbGetModeStatus);
        ARMILO_FORWARD(rbGetCounter);
        ARMILO_FORWARD(rbGetActDeviceType);
        ARMILO_FORWARD(rbGetActDeviceSerialNr);
        ARMILO_FORWARD(rbGetActDeviceFirmwareNr);
#undef ARMILO_FORWARD
        return t;
    }

    static inline OneFailingCall* current = nullptr;
    LibraryTable inner_;
    LibraryTable table_;
    size_t failAt_;
    size_t limit_;
    std::vector<Call> calls_;
};

sim::SimConfig fastSimulator() {
    sim::SimConfig config;
    config.pulsesPerSecond = {1000, 1000, 1000, 1000};
    config.cycleUs = 10000;
    return config;
}

// Holds the mouse on a jog symbol and lets it go `ms` later over the client
// area, inside the jog's own wait.
void jog(const MainWindowControls& ui, VirtualPlatform& platform, ShapeWidget* symbol,
         uint64_t ms) {
    auto pending = std::make_shared<bool>(true);
    platform.after(ms, [client = ui.client, pending] {
        if (*pending)
            QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(5, 5));
    });
    QTest::mousePress(symbol, Qt::LeftButton, {}, QPoint(8, 8));
    *pending = false; // a jog that failed early leaves no stray release behind
}

struct Step {
    const char* name;
    std::function<void(const MainWindowControls&, VirtualPlatform&, ScriptedDialogs&)> act;
};

const std::vector<Step>& session() {
    static const std::vector<Step> steps{
        {"EIN",
         [](const MainWindowControls& ui, VirtualPlatform&, ScriptedDialogs&) {
             ui.cmdAction->click();
             ui.tmrI->stop();
         }},
        {"STARTEN", [](const MainWindowControls& ui, VirtualPlatform&,
                       ScriptedDialogs&) { ui.cmdAction->click(); }},
        {"jog column", [](const MainWindowControls& ui, VirtualPlatform& platform,
                          ScriptedDialogs&) { jog(ui, platform, ui.shpM1R, 60); }},
        {"record 1", [](const MainWindowControls& ui, VirtualPlatform&,
                        ScriptedDialogs&) { ui.cmdPosAnfugen->click(); }},
        {"jog arm", [](const MainWindowControls& ui, VirtualPlatform& platform,
                       ScriptedDialogs&) { jog(ui, platform, ui.sphM2R, 40); }},
        {"record 2", [](const MainWindowControls& ui, VirtualPlatform&,
                        ScriptedDialogs&) { ui.cmdPosAnfugen->click(); }},
        {"gripper +",
         [](const MainWindowControls& ui, VirtualPlatform&, ScriptedDialogs&) {
             QTest::mouseClick(ui.lblM4Zu, Qt::LeftButton, {}, QPoint(4, 8));
         }},
        {"record 3", [](const MainWindowControls& ui, VirtualPlatform&,
                        ScriptedDialogs&) { ui.cmdPosAnfugen->click(); }},
        {"Script Starten", [](const MainWindowControls& ui, VirtualPlatform&,
                              ScriptedDialogs&) { ui.cmdScriptStarten->click(); }},
        {"&<", [](const MainWindowControls& ui, VirtualPlatform&,
                  ScriptedDialogs&) { ui.cmdZuruck->click(); }},
        {"Postion Anfahren", [](const MainWindowControls& ui, VirtualPlatform&,
                                ScriptedDialogs&) { ui.cmdAufPosition->click(); }},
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
    int modeBeforeSave = 0;
    QStringList lines;  // the script list when it was saved
    QStringList saved;  // what the saved file holds
    bool ended = false; // the program has ended at the last
    int closes = 0;     // close requests it took
};

bool programEnded(TfrmMain& frm) {
    return !frm.isVisible() && !frm.robotAlive();
}

QStringList listLines(const MainWindowControls& ui) {
    QStringList lines;
    for (int i = 0; i < ui.lstScript->count(); ++i)
        lines << ui.lstScript->item(i)->text();
    return lines;
}

// Every replay writes the settings and the script, and each write is
// flushed to the disk: a RAM disk, where there is one, keeps that fast.
QString scratchFolderTemplate() {
    const QFileInfo ram(QStringLiteral("/dev/shm"));
    const QString base = ram.isDir() && ram.isWritable() ? ram.filePath() : QDir::tempPath();
    return base + QStringLiteral("/armilo-sweep-XXXXXX");
}

Outcome replay(size_t failAt, size_t callLimit) {
    Outcome outcome;
    QTemporaryDir folder(scratchFolderTemplate());
    const QString previousFolder = QDir::currentPath();
    InProcessSimulator simulator(fastSimulator());
    simulator.platform.pumpHook = [] { QCoreApplication::processEvents(); };
    OneFailingCall library(simulator.table, failAt, callLimit);
    ScopedDialogs dialogs;
    {
        TfrmMain frm(library.table(), simulator.platform, folder.path());
        const MainWindowControls ui(frm);
        frm.show();
        for (size_t i = 0; i < session().size(); ++i) {
            library.step = i;
            session()[i].act(ui, simulator.platform, *dialogs);
            if (programEnded(frm)) {
                outcome.endedAtConnect = i == 0;
                break;
            }
            // An error leaves a motion command in mode 4; HALT ends it.
            if (frm.state().Mode == 4 && ui.cmdAction->text() == QStringLiteral("HALT")) {
                ui.cmdAction->click();
                ++outcome.halts;
            }
        }
        library.step = session().size();
        if (!programEnded(frm)) {
            outcome.modeBeforeSave = frm.state().Mode;
            outcome.lines = listLines(ui);
            const QString path = folder.filePath(QStringLiteral("sweep.RB3"));
            dialogs->answerFile(path);
            ui.mnuSpeichernU->trigger();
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
    outcome.messages = dialogs->messages();
    return outcome;
}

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
        return problem({"CloseInterface"});
    // Mode status and the device data are read without a check.
    return std::nullopt;
}

std::string describe(const Outcome& outcome) {
    std::string text;
    if (outcome.failed)
        text = "failing " + outcome.failed->function + " in step " +
               (outcome.failed->step < session().size() ? session()[outcome.failed->step].name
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
    ASSERT_EQ(clean.modeBeforeSave, 3);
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
        EXPECT_EQ(outcome.modeBeforeSave, 3);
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
        QStringLiteral("InterfaceProblem.CloseInterface."),
    };
    for (const QString& kind : kinds)
        EXPECT_EQ(shown.count(kind), 1u) << kind.toStdString();
}

} // namespace
