// armilo_soak [lines] [--check]: the long run (see soak.h). Prints each
// figure as "name: value". With --check it fails when a figure shows a fault:
// a position off by a pulse, a handle, threads or memory that grows, a motor running
// after HALT, a box other than a pulled cable's error, a script changed by
// saving it. HALT latency is reported, not checked: it depends on how busy
// the machine is.
#include "app/program_windows.h"
#include "bench/soak.h"
#include "bench/statistics.h"

#include <QApplication>
#include <QPixmapCache>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void print(const char* name, double value) {
    std::printf("%s: %.3f\n", name, value);
}

void print(const char* name, int64_t value) {
    std::printf("%s: %lld\n", name, static_cast<long long>(value));
}

// Under AddressSanitizer memory is the sanitizer's: freed blocks wait in its
// quarantine, and every block carries its red zones.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif

bool checkPassed(const SoakFigures& f) {
    // Memory, measured at both marks with the program running. What the
    // program holds on the heap moves by a few dozen kilobytes (the script's
    // length, what Qt keeps), and in some runs by up to about 300 KB that Qt
    // first takes after the warm-up mark and then keeps (one run measured
    // 279 KB, with the same actions that grew 40 to 120 KB elsewhere);
    // resident memory also by the allocator's free room between blocks. Each
    // restart in the run leaves behind the names under which Qt cached what
    // it drew for the ended windows, about 2 KB; for the program a restart is
    // a new process. A leak of two hundred bytes a line, or drawings cached
    // anew at every mode change, goes beyond this within the 3,000-line run;
    // a leak of half a byte a line within a million lines.
    constexpr int64_t kHeapNoiseKb = 512;
    constexpr int64_t kResidentNoiseKb = 1024;
    constexpr int64_t kPerRestartKb = 4;
    const int64_t restartsKb = kPerRestartKb * f.restartsAfterWarmup;
    // The script's history is no leak: it grows by each edit's step and by
    // the whole scripts each "&Öffnen" keeps, up to its thousand steps and
    // its budget of memory. It counts what it holds, a whole script at least
    // as large as it is; each step gets room for its bookkeeping besides.
    constexpr int64_t kPerStepKb = 1;
    const int64_t stepsAdded = std::max<int64_t>(f.historyStepsEnd - f.historyStepsWarm, 0);
    const int64_t historyKb =
        kPerStepKb * stepsAdded + std::max<int64_t>(f.historyKbEnd - f.historyKbWarm, 0);
    bool passed = true;
    const auto fail = [&passed](const char* what) {
        std::fprintf(stderr, "soak check failed: %s\n", what);
        passed = false;
    };
    if (f.positionErrorMax != 0)
        fail("a booked position differs from the true one");
    if (f.handlesEnd > f.handlesWarm)
        fail("open handles grew");
    // Qt's pool starts its threads as painting asks for them and ends them
    // when idle; a thread left behind by each of a few actions goes beyond it.
    if (f.threadsEnd > f.threadsWarm + QThreadPool::globalInstance()->maxThreadCount())
        fail("threads grew beyond Qt's pool");
    if (kMemoryJudged && f.heapEndKb - f.heapWarmKb > kHeapNoiseKb + restartsKb + historyKb)
        fail("memory in use on the heap grew beyond noise");
    if (kMemoryJudged &&
        f.residentEndKb - f.residentWarmKb > kResidentNoiseKb + restartsKb + historyKb)
        fail("resident memory grew beyond noise");
    if (f.unexpectedMessages != 0)
        fail("a message box other than a pulled cable's error");
    if (f.motorsRunningAfterHalt != 0)
        fail("a motor ran on after HALT");
    if (f.scriptsChangedBySaving != 0)
        fail("a saved and reopened script came back changed");
    if (f.lines == 0 || f.halts == 0)
        fail("nothing was replayed");
    return passed;
}

} // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (const long long lines = std::atoll(argv[i]); lines > 0)
            options.lines = lines;
        else {
            std::fprintf(stderr, "usage: armilo_soak [lines] [--check]\n");
            return 2;
        }
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication();
    const SoakFigures f = runSoak(options);
    print("lines", f.lines);
    print("resident_kb_start", f.residentStartKb);
    print("resident_kb_after_warmup", f.residentWarmKb);
    print("resident_kb_end", f.residentEndKb);
    print("resident_growth_kb_per_100k_lines", f.growthKbPer100kLines);
    print("heap_kb_start", f.heapStartKb);
    print("heap_kb_after_warmup", f.heapWarmKb);
    print("heap_kb_end", f.heapEndKb);
    print("pixmap_cache_limit_kb", static_cast<int64_t>(QPixmapCache::cacheLimit()));
    print("position_error_pulses_max", static_cast<int64_t>(f.positionErrorMax));
    print("position_checks", f.positionChecks);
    print("halt_latency_ms_median", median(f.haltLatencyMs));
    print("halt_latency_ms_max", percentile(f.haltLatencyMs, 1.0));
    print("open_handles_start", static_cast<int64_t>(f.handlesStart));
    print("open_handles_after_warmup", static_cast<int64_t>(f.handlesWarm));
    print("open_handles_end", static_cast<int64_t>(f.handlesEnd));
    print("threads_after_warmup", static_cast<int64_t>(f.threadsWarm));
    print("threads_end", static_cast<int64_t>(f.threadsEnd));
    print("halts", f.halts);
    print("escapes", f.escapes);
    print("jogs", f.jogs);
    print("gripper_commands", f.gripperCommands);
    print("edits", f.edits);
    print("saves_and_reopens", f.savesAndReopens);
    print("dialogs_shown", f.dialogsShown);
    print("cable_pulls", f.cablePulls);
    print("restarts", f.restarts);
    print("restarts_after_warmup", f.restartsAfterWarmup);
    print("history_steps_at_warmup", f.historyStepsWarm);
    print("history_steps_end", f.historyStepsEnd);
    print("history_kb_at_warmup", f.historyKbWarm);
    print("history_kb_end", f.historyKbEnd);
    print("reopens_after_warmup", f.reopensAfterWarmup);
    print("unexpected_messages", f.unexpectedMessages);
    print("motors_running_after_halt", f.motorsRunningAfterHalt);
    print("scripts_changed_by_saving", f.scriptsChangedBySaving);
    std::fflush(stdout);
    return check && !checkPassed(f) ? 1 : 0;
}
