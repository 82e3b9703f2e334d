// The serial interface library against its emulator on a pseudo-terminal, in
// real time: how often it exchanges, how soon a stop reaches the port, that
// no pulse is lost, what its thread costs, and the program's bookkeeping on
// the shared library as the program loads it.
#include "bench/benchmark.h"
#include "bench/random_moves.h"
#include "bench/statistics.h"
#include "bench/steady_platform.h"
#include "robot/kelv_robot.h"
#include "robot/library_loader.h"
#include "serial_interface/serial_interface.h"
#include "serial_interface/serial_settings.h"
#include "tests/serial_emulator/interface_emulator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kExchangeMs = emulator::kExchangeUs / 1000.0;
constexpr int kStops = 100;
constexpr int kRandomMoves = 200;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double threadCpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// What the emulator received, with the time each command arrived.
struct CommandLog {
    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, uint8_t>> commands;

    void watch(emulator::InterfaceEmulator& emulator) {
        emulator.setObserver([this](uint64_t, uint8_t motorByte) {
            std::lock_guard lock(mutex);
            commands.emplace_back(Clock::now(), motorByte);
        });
    }
    size_t size() {
        std::lock_guard lock(mutex);
        return commands.size();
    }
    // The first command from `index` on whose motor-1 bits are off: when it
    // came, and how many commands came from `index` up to it.
    std::optional<std::pair<Clock::time_point, size_t>> firstOffFrom(size_t index) {
        std::lock_guard lock(mutex);
        for (size_t i = index; i < commands.size(); ++i)
            if ((commands[i].second & 3u) == 0)
                return std::pair(commands[i].first, i - index + 1);
        return std::nullopt;
    }
    std::vector<double> periodsMs() {
        std::lock_guard lock(mutex);
        std::vector<double> periods;
        for (size_t i = 1; i < commands.size(); ++i)
            periods.push_back(msBetween(commands[i - 1].first, commands[i].first));
        return periods;
    }
};

serial::SerialSettings onDevice(const std::string& device) {
    serial::SerialSettings settings;
    settings.devices[0] = device;
    return settings;
}

struct StopLatencies {
    std::vector<double> ms;
    std::vector<double> exchanges;
};

// From rbSetMotor(h, 1, 0) to the first command with motor 1 off: in ms, and
// in commands received from the call up to it.
StopLatencies stopLatencies(serial::SerialInterface& library, int32_t h, CommandLog& log,
                            emulator::InterfaceEmulator& emulator, std::mt19937& random) {
    StopLatencies latencies;
    std::uniform_int_distribution<int> delayUs(0, 10000);
    for (int i = 0; i < kStops; ++i) {
        library.rbSetMotor(h, 1, 2 - i % 2);
        emulator.waitForExchanges(emulator.exchanges() + 2);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const size_t before = log.size();
        const auto called = Clock::now();
        library.rbSetMotor(h, 1, 0);
        emulator.waitForExchanges(emulator.exchanges() + 3);
        if (auto off = log.firstOffFrom(before)) {
            latencies.ms.push_back(msBetween(called, off->first));
            latencies.exchanges.push_back(static_cast<double>(off->second));
        }
    }
    return latencies;
}

// A 1000-pulse run at 100 pulses a second: pulses missed, and the exchange
// thread's CPU while it lasts.
std::pair<int32_t, double> longRun(serial::SerialInterface& library, int32_t h,
                                   emulator::InterfaceEmulator& emulator) {
    constexpr int32_t kCount = 1000;
    clockid_t clock{};
    library.exchangeThreadClock(clock);
    const int32_t start = emulator.truePosition(2);
    const double cpuStart = threadCpuSeconds(clock);
    const auto wallStart = Clock::now();
    library.rbRobMotor(h, 2, 2, 7, kCount);
    // The program's own way of waiting: polling with the inputs.
    while (library.rbGetModeStatus(h, 2) == 1)
        library.rbGetInputs(h);
    const double cpu = threadCpuSeconds(clock) - cpuStart;
    const double wall = msBetween(wallStart, Clock::now()) / 1000;
    const int32_t counted = kCount - library.rbGetCounter(h, 4);
    emulator.waitForExchanges(emulator.exchanges() + 2);
    const int32_t missed = std::abs(emulator.truePosition(2) - start - counted);
    return {missed, wall > 0 ? 100 * cpu / wall : 0};
}

std::string folderOfThisProgram() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string program(path, length > 0 ? static_cast<size_t>(length) : 0);
    return program.substr(0, program.rfind('/') + 1);
}

// The program's robot on the shared library, COM1 set to the emulator in a
// settings file: random moves, half of them halted.
int32_t positionErrorOnTheSerialLibrary(std::mt19937& random) {
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(300);
    emulator::InterfaceEmulator emulator(config);
    const std::string settings = "/tmp/armilo-bench-serial-" + std::to_string(getpid()) + ".conf";
    std::ofstream(settings) << "COM1 = " << emulator.device() << "\n";
    setenv(serial::kSettingsVariable, settings.c_str(), 1);
    const LibraryTable table =
        loadLibraryTable(folderOfThisProgram() + "serial_interface/" + kHardwareLibraryFile);
    int32_t errorMax = -1;
    if (table.complete()) {
        SteadyPlatform platform;
        TKelvRobot robot(table, platform);
        // Short axes, so that 200 moves take half a minute at this speed.
        for (int n = 1; n <= 3; ++n)
            robot.AxisLimit(n) = 80;
        robot.OpenInterfaceCOM(10, 1, 999, true);
        robot.MoveHome();
        errorMax = positionErrorOverRandomMoves(robot, platform, random, kRandomMoves,
                                                [&](int n) { return emulator.truePosition(n); });
        robot.CloseInterface();
    }
    unsetenv(serial::kSettingsVariable);
    std::remove(settings.c_str());
    return errorMax;
}

std::vector<Figure> serialInterface() {
    std::mt19937 random(20261214);
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(100);
    emulator::InterfaceEmulator emulator(config);
    CommandLog log;
    log.watch(emulator);
    serial::SerialInterface library(onDevice(emulator.device()));
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    StopLatencies latencies;
    std::pair<int32_t, double> run{-1, 0};
    if (h != KELVIO40_FAILURE) {
        latencies = stopLatencies(library, h, log, emulator, random);
        run = longRun(library, h, emulator);
        library.rbCloseInterface(h);
    }
    const double period = median(log.periodsMs());
    const bool stopsMeasured = latencies.ms.size() == kStops;
    const double msMedian = median(latencies.ms), msMax = percentile(latencies.ms, 1.0);
    const double exchangesMedian = median(latencies.exchanges);
    const double exchangesMax = percentile(latencies.exchanges, 1.0);
    const int32_t errorMax = positionErrorOnTheSerialLibrary(random);
    return {
        {"serial_period_ms_median", period, "ms", "~3.1", period >= 3.0 && period < 4},
        {"serial_stop_exchanges_med", exchangesMedian, "", "<= 1",
         stopsMeasured && exchangesMedian <= 1},
        {"serial_stop_exchanges_max", exchangesMax, "", "<= 2", stopsMeasured && exchangesMax <= 2},
        {"serial_stop_ms_median", msMedian, "ms", "<= 3.1",
         stopsMeasured && msMedian <= kExchangeMs},
        {"serial_stop_ms_max", msMax, "ms", "<= 6.3", stopsMeasured && msMax <= 2 * kExchangeMs},
        {"serial_pulses_missed", static_cast<double>(run.first), "pulse", "0", run.first == 0},
        {"serial_thread_cpu_percent", run.second, "%", "< 2", run.second < 2},
        {"serial_position_error_max", static_cast<double>(errorMax), "pulse", "0", errorMax == 0},
    };
}

const BenchmarkRegistration registration("serial interface on its emulator", serialInterface);

} // namespace
