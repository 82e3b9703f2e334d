// The program as a user meets it, offscreen: how long it takes to start up
// to its main window, to open and save a long script through the window's own
// commands, and what a script line costs beyond its motion. The start-up is
// measured first, as the first thing this process does with Qt, so that it
// pays what a starting program pays (platform, fonts, style).
#include "app/program_windows.h"
#include "app/teach_in/teach_in_session.h"
#include "bench/benchmark.h"
#include "bench/gui_application.h"
#include "bench/process_usage.h"
#include "bench/statistics.h"
#include "tests/support/real_time_simulator.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support_qt/find_control.h"
#include "textio/ansi_text_file.h"
#include "ui/qt_dialog_service.h"
#include "ui/qt_platform_services.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScriptLines = 100000;
constexpr int kFileRepeats = 5;
constexpr int kReopens = 200;
constexpr int kRunLines = 1000;
// Fast enough that the home run and the moves take little time.
constexpr int32_t kPulsesPerSecond = 50000;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The main window makes its program folder current; the bench gets its own back.
class KeepCurrentFolder {
public:
    KeepCurrentFolder() : folder_(QDir::currentPath()) {}
    ~KeepCurrentFolder() { QDir::setCurrent(folder_); }

private:
    QString folder_;
};

struct Startup {
    double wholeMs = 0;      // from the application object to the window shown
    double mainWindowMs = 0; // from the main window's creation to it shown
};

// What the program's entry does, up to the first painted main window.
Startup measureStartup() {
    KeepCurrentFolder keep;
    QTemporaryDir folder;
    const Clock::time_point start = Clock::now();
    guiApplication();
    setUpApplication();
    LoadedLibrary library = loadProgramLibrary(QCoreApplication::applicationDirPath());
    QtPlatformServices platform;
    QtDialogService dialogs;
    const Clock::time_point windowStart = Clock::now();
    ProgramWindows windows(library, platform, dialogs, folder.path());
    TfrmMain& frm = windows.frmMain;
    frm.show();
    QCoreApplication::processEvents();
    const Clock::time_point shown = Clock::now();
    return {msBetween(start, shown), msBetween(windowStart, shown)};
}

struct FileTimes {
    double openMs = 0;
    double saveMs = 0;
    bool complete = false; // every open showed every line, every save wrote them
};

QString scriptLine(int32_t a, int32_t b, int32_t c, int32_t d) {
    return QStringLiteral("%1%2%3%4").arg(a, 6).arg(b, 6).arg(c, 6).arg(d, 6);
}

// A script of 100,000 lines in `folder`, 2.6 MB on disk; its path.
QString writeLongScript(const QTemporaryDir& folder) {
    QStringList lines;
    lines.reserve(kScriptLines);
    for (int i = 0; i < kScriptLines; ++i)
        lines << scriptLine(i % 240, i % 160, i % 150, i % 2);
    const QString path = folder.filePath(QStringLiteral("lang.RB3"));
    writeAnsiLines(path, lines);
    return path;
}

// The main window on no hardware library, shown: opening and saving make no
// library calls.
struct WindowWithoutLibrary {
    explicit WindowWithoutLibrary(const QString& folder)
        : frm(noLibrary, platform, dialogs, folder) {
        frm.show();
        QCoreApplication::processEvents();
    }

    LoadedLibrary noLibrary;
    QtPlatformServices platform;
    ScriptedDialogs dialogs;
    TfrmMain frm;
};

// "&Öffnen" and "Speichern &unter" of a 100,000-line script, the file dialogs
// answered at once; each until the window has handled what followed. The
// files are on the ordinary temporary folder, so a save includes flushing
// the file to the disk, as the program's saves do.
FileTimes measureScriptFiles() {
    KeepCurrentFolder keep;
    QTemporaryDir folder;
    const QString source = writeLongScript(folder);
    const qint64 bytes = QFileInfo(source).size();
    WindowWithoutLibrary window(folder.path());
    TfrmMain& frm = window.frm;
    ScriptedDialogs& dialogs = window.dialogs;

    FileTimes times;
    times.complete = true;
    std::vector<double> opens, saves;
    for (int i = 0; i < kFileRepeats; ++i) {
        dialogs.answerFile(source);
        const Clock::time_point openStart = Clock::now();
        control<QAction>(frm, "mnuOffnen").trigger();
        QCoreApplication::processEvents();
        opens.push_back(msBetween(openStart, Clock::now()));
        times.complete = times.complete && frm.session().script().count() == kScriptLines;

        const QString target = folder.filePath(QStringLiteral("kopie%1.RB3").arg(i));
        dialogs.answerFile(target);
        const Clock::time_point saveStart = Clock::now();
        control<QAction>(frm, "mnuSpeichernU").trigger();
        QCoreApplication::processEvents();
        saves.push_back(msBetween(saveStart, Clock::now()));
        times.complete = times.complete && QFileInfo(target).size() == bytes;
    }
    times.complete = times.complete && dialogs.messages().empty();
    times.openMs = median(std::move(opens));
    times.saveMs = median(std::move(saves));
    return times;
}

struct ReopenMemory {
    double oneOpenMb = 0;  // the heap's growth from the first "&Öffnen"
    double reopenedMb = 0; // the same after the reopens
    double historyMb = 0;  // what the history holds then, as it counts it
    bool complete = false; // every open showed every line
};

// "&Öffnen" of the 100,000-line script, and again and again: each keeps the
// script it replaced in the history, which its budget bounds.
ReopenMemory measureReopens() {
    KeepCurrentFolder keep;
    QTemporaryDir folder;
    const QString source = writeLongScript(folder);
    WindowWithoutLibrary window(folder.path());
    TfrmMain& frm = window.frm;
    ScriptedDialogs& dialogs = window.dialogs;
    const auto open = [&] {
        dialogs.answerFile(source);
        control<QAction>(frm, "mnuOffnen").trigger();
        QCoreApplication::processEvents();
        return frm.session().script().count() == kScriptLines;
    };
    const auto megabytes = [](int64_t kb) { return static_cast<double>(kb) / 1024; };

    ReopenMemory memory;
    const int64_t before = heapInUseKilobytes();
    memory.complete = open();
    memory.oneOpenMb = megabytes(heapInUseKilobytes() - before);
    for (int i = 1; i < kReopens; ++i)
        memory.complete = open() && memory.complete;
    memory.reopenedMb = megabytes(heapInUseKilobytes() - before);
    memory.historyMb = megabytes(frm.session().script().history().bytes() / 1024);
    memory.complete = memory.complete && dialogs.messages().empty();
    return memory;
}

struct RunTimes {
    double stillMs = 0;  // per line, the robot already at every line's targets
    double movingMs = 0; // per line, beyond the simulated motion time
    bool complete = false;
};

// "Script Starten" on 1,000 lines through the main window, on the program's
// own platform services (Qt's event pump, the watchdog running). Returns the
// time per line beyond `motionMs`, the time the simulated axes take.
double runScript(TfrmMain& frm, const QString& path, const QStringList& lines, double motionMs,
                 bool& complete) {
    ScriptModel& script = frm.session().script();
    script.takeFileLines(lines, path);
    const Clock::time_point start = Clock::now();
    control<QPushButton>(frm, "cmdScriptStarten").click();
    const double wallMs = msBetween(start, Clock::now());
    complete = complete && frm.session().mode() == OperatingMode::TeachIn &&
               script.selectedRow() == lines.size() - 1;
    return (wallMs - motionMs) / lines.size();
}

RunTimes measureScriptRun() {
    KeepCurrentFolder keep;
    QTemporaryDir folder;
    sim::SimConfig config;
    config.pulsesPerSecond.fill(kPulsesPerSecond);
    RealTimeSimulator simulator(config);
    QtPlatformServices platform;
    ScriptedDialogs dialogs;
    TfrmMain frm(simulator.sim, platform, dialogs, folder.path());
    frm.show();
    QCoreApplication::processEvents();
    auto& action = control<QPushButton>(frm, "cmdAction");
    action.click(); // "EIN"
    action.click(); // "STARTEN"

    RunTimes times;
    times.complete = frm.session().mode() == OperatingMode::TeachIn;
    const QString path = folder.filePath(QStringLiteral("lauf.RB3"));
    // After the home run every axis is at 0 and the closed gripper's
    // target is 0 too: no line moves anything.
    const QStringList still(kRunLines, scriptLine(0, 0, 0, 1));
    times.stillMs = runScript(frm, path, still, 0, times.complete);

    // Three axes 100 pulses back and forth on every line but the first.
    QStringList moving;
    for (int i = 0; i < kRunLines; ++i)
        moving << (i % 2 == 0 ? scriptLine(0, 0, 0, 1) : scriptLine(100, 100, 100, 1));
    const double motionMs = (kRunLines - 1) * 100.0 * 1000.0 / kPulsesPerSecond;
    times.movingMs = runScript(frm, path, moving, motionMs, times.complete);
    times.complete = times.complete && dialogs.messages().empty();
    robotOf(frm.session()).CloseInterface();
    return times;
}

std::vector<Figure> mainWindow() {
    const Startup startup = measureStartup();
    const FileTimes files = measureScriptFiles();
    const ReopenMemory reopens = measureReopens();
    const RunTimes run = measureScriptRun();
    const double historyBudgetMb =
        static_cast<double>(ScriptHistory::kBudgetBytes) / (1024.0 * 1024.0);
    return {
        {"startup_ms", startup.wholeMs, "ms", "< 300", startup.wholeMs < 300},
        {"main_window_shown_ms", startup.mainWindowMs, "ms", "", true},
        {"open_100k_lines_ms", files.openMs, "ms", "< 150", files.complete && files.openMs < 150},
        {"save_100k_lines_ms", files.saveMs, "ms", "< 150", files.complete && files.saveMs < 150},
        {"memory_one_open_100k_mb", reopens.oneOpenMb, "MB", "", reopens.complete},
        {"memory_200_opens_100k_mb", reopens.reopenedMb, "MB", "< 64 + one open",
         reopens.complete && reopens.reopenedMb < historyBudgetMb + reopens.oneOpenMb},
        {"history_200_opens_100k_mb", reopens.historyMb, "MB", "<= 64",
         reopens.historyMb <= historyBudgetMb},
        {"overhead_per_line_ms", run.stillMs, "ms", "< 1", run.complete && run.stillMs < 1},
        {"overhead_per_moving_line_ms", run.movingMs, "ms", "", run.complete},
    };
}

const BenchmarkRegistration registration("main window, offscreen", mainWindow);

} // namespace
