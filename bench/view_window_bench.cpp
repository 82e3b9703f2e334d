// What the window "Ansicht" costs a motion: the main window offscreen on the
// simulated interface in real time, jogs of the column halted at random
// moments, and jogs of a second and a half whose processor time is measured,
// with the window closed and open by turns in the same run, so that both
// conditions share the machine's state; and what one report costs the open
// window. The window shows a script of a few hundred lines.
#include "app/program_windows.h"
#include "app/teach_in/teach_in_session.h"
#include "app/view_window.h"
#include "bench/benchmark.h"
#include "bench/gui_application.h"
#include "bench/process_usage.h"
#include "bench/statistics.h"
#include "bench/watched_simulator.h"
#include "state/script_line.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support_qt/find_control.h"
#include "tests/support_qt/paint_counter.h"
#include "ui/qt_platform_services.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <chrono>
#include <memory>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHaltsPerCondition = 60;
constexpr int kTimedJogPairs = 16;
constexpr int kTimedJogMs = 1500;
// Where the column stands before each timed jog, which turns it right.
constexpr int32_t kTimedJogStart = 40;
constexpr int kScriptLines = 300;
constexpr int kTimedReports = 500;

struct Condition {
    std::vector<double> haltLatencyMs;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    int reports = 0;
    int paints = 0;

    double cpuPercent() const { return wallSeconds > 0 ? 100 * cpuSeconds / wallSeconds : 0; }
};

class ViewWindowBench {
public:
    ViewWindowBench()
        : previousFolder_(QDir::currentPath()),
          frm_(simulator_, platform_, dialogs_, folder_.path()),
          ansicht_(control<TfrmAnsicht>(frm_, "frmAnsicht")), paints_(ansicht_) {
        QDir::setCurrent(previousFolder_);
        frm_.show();
        QCoreApplication::processEvents();
        auto& action = control<QPushButton>(frm_, "cmdAction");
        action.click(); // "EIN"
        action.click(); // "STARTEN"
        TKelvRobot& robot = robotOf(session());
        // Every report the main window gets, counted on its way there.
        robot.OnPosition = [this, forward = robot.OnPosition](TKelvRobot& r, int32_t p1, int32_t p2,
                                                              int32_t p3, int32_t p4) {
            ++reports_;
            forward(r, p1, p2, p3, p4);
        };
        QStringList lines;
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> any(0, 150);
        for (int i = 0; i < kScriptLines; ++i)
            lines << formatScriptLine({any(random), any(random), any(random), i % 2});
        session().script().takeFileLines(lines, folder_.filePath(QStringLiteral("pfad.RB3")));
    }

    ~ViewWindowBench() { robotOf(session()).CloseInterface(); }

    bool ready() { return session().mode() == OperatingMode::TeachIn; }

    void showWindow(bool open) {
        if (open)
            control<QAction>(frm_, "mnuAnsicht").trigger();
        else
            ansicht_.close();
        // Shown and painted whole before anything is measured.
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::milliseconds(50))
            QCoreApplication::processEvents();
    }

    // A jog of the column, released after `ms` from inside the event pump,
    // as a mouse release is; returns when the release was made.
    uint64_t jogReleasedAfter(int ms) {
        TKelvRobot& robot = robotOf(session());
        const bool right = robot.AxisPos(ColumnAxis) < robot.AxisLimit(ColumnAxis) / 2;
        uint64_t releasedUs = 0;
        QTimer::singleShot(ms, Qt::PreciseTimer, &frm_, [&] {
            releasedUs = WatchedSimulator::clock.nowUs();
            session().jogRelease();
        });
        simulator_.allOffUs = 0;
        session().jog(ColumnAxis, right ? AxisDirection::TowardsLimit : AxisDirection::TowardsHome);
        QCoreApplication::processEvents();
        return releasedUs;
    }

    void measureHalt(Condition& condition, int delayMs) {
        const uint64_t releasedUs = jogReleasedAfter(delayMs);
        if (releasedUs != 0 && simulator_.allOffUs >= releasedUs)
            condition.haltLatencyMs.push_back((simulator_.allOffUs - releasedUs) / 1000.0);
    }

    // Every timed jog turns the column the same way from the same place, so
    // that both conditions draw the same arm.
    void measureTimedJog(Condition& condition) {
        robotOf(session()).MoveTo(kTimedJogStart, NoMove, NoMove, NoMove);
        QCoreApplication::processEvents();
        const int reports = reports_;
        const int paints = paints_.paints;
        const double cpu = cpuSeconds();
        const uint64_t start = WatchedSimulator::clock.nowUs();
        jogReleasedAfter(kTimedJogMs);
        condition.wallSeconds += (WatchedSimulator::clock.nowUs() - start) / 1e6;
        condition.cpuSeconds += cpuSeconds() - cpu;
        condition.reports += reports_ - reports;
        condition.paints += paints_.paints - paints;
    }

    // What a report of a moving column costs the open window: taking it and
    // repainting what changed, beyond what handling the events costs anyway.
    double reportMs() {
        showWindow(true);
        MotionReport report;
        report.motorRuns[axisIndex(ColumnAxis)] = true;
        const auto timed = [&](bool report_) {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kTimedReports; ++i) {
                if (report_) {
                    report.positions[axisIndex(ColumnAxis)] = i % 240;
                    ansicht_.showMotion(report);
                }
                QCoreApplication::processEvents();
            }
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                   kTimedReports;
        };
        const double idle = timed(false);
        return timed(true) - idle;
    }

private:
    TeachInSession& session() { return frm_.session(); }

    QString previousFolder_;
    QTemporaryDir folder_;
    WatchedSimulator simulator_{sim::SimConfig{}};
    QtPlatformServices platform_;
    ScriptedDialogs dialogs_;
    TfrmMain frm_;
    TfrmAnsicht& ansicht_;
    PaintCounter paints_;
    int reports_ = 0;
};

double ratio(double open, double closed) {
    return closed > 0 ? open / closed : 0;
}

std::vector<Figure> viewWindow() {
    guiApplication();
    ViewWindowBench bench;
    Condition closed, open;
    std::mt19937 random(20240612);
    std::uniform_int_distribution<int> delayMs(40, 300);
    for (int i = 0; i < kHaltsPerCondition; ++i)
        for (Condition* condition : {&closed, &open}) {
            bench.showWindow(condition == &open);
            bench.measureHalt(*condition, delayMs(random));
        }
    // Jogs with the window closed and open by turns, side by side, which one
    // goes first alternating; their processor time summed for each.
    for (int i = 0; i < kTimedJogPairs; ++i)
        for (Condition* condition :
             i % 2 == 0 ? std::array{&closed, &open} : std::array{&open, &closed}) {
            bench.showWindow(condition == &open);
            bench.measureTimedJog(*condition);
        }
    const double reportMs = bench.reportMs();

    const double latencyClosed = median(closed.haltLatencyMs);
    const double latencyOpen = median(open.haltLatencyMs);
    const double latencyRatio = ratio(latencyOpen, latencyClosed);
    const double cpuRatio = ratio(open.cpuPercent(), closed.cpuPercent());
    const double repaintsPerReport =
        open.reports > 0 ? static_cast<double>(open.paints) / open.reports : 0;
    const bool complete = bench.ready() && closed.haltLatencyMs.size() == kHaltsPerCondition &&
                          open.haltLatencyMs.size() == kHaltsPerCondition;
    return {
        {"view_halt_latency_ms_closed", latencyClosed, "ms", "", complete},
        {"view_halt_latency_ms_open", latencyOpen, "ms", "", complete},
        {"view_halt_latency_ratio", latencyRatio, "", "<= 1.1", complete && latencyRatio <= 1.1},
        {"view_halt_latency_ms_max_closed", percentile(closed.haltLatencyMs, 1.0), "ms", "", true},
        {"view_halt_latency_ms_max_open", percentile(open.haltLatencyMs, 1.0), "ms", "", true},
        {"view_cpu_percent_closed", closed.cpuPercent(), "%", "", true},
        {"view_cpu_percent_open", open.cpuPercent(), "%", "", true},
        {"view_cpu_ratio", cpuRatio, "", "<= 1.1", cpuRatio <= 1.1},
        {"view_report_ms", reportMs, "ms", "", true},
        {"view_repaints_per_report", repaintsPerReport, "", "<= 1",
         open.paints > 0 && repaintsPerReport <= 1},
        {"view_repaints_closed", static_cast<double>(closed.paints), "", "0", closed.paints == 0},
    };
}

const BenchmarkRegistration registration("window \"Ansicht\", offscreen", viewWindow);

} // namespace
