// The serial interface library against its emulator on a pseudo-terminal, in
// real time: how often it exchanges, how soon a stop reaches the interface,
// that no pulse is lost, and what its thread costs.
#include "bench/benchmark.h"
#include "bench/statistics.h"
#include "serial_interface/serial_interface.h"
#include "serial_interface/serial_settings.h"
#include "tests/serial_emulator/interface_emulator.h"
#include "tests/serial_emulator/line_environment.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <random>
#include <thread>
#include <tuple>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kExchangeMs = emulator::kExchangeUs / 1000.0;
// The command's two bytes on the line, before the interface has it.
constexpr double kCommandMs = 2 * emulator::kByteUs / 1000.0;
constexpr int kStops = 100;
constexpr int kPulsesPerSecond = 25;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double threadCpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The emulator's environment, which also learns the CPU clock of the
// exchange thread from its first command on: the hooks run on that thread.
class MeasuredEnvironment : public emulator::LineEnvironment {
public:
    using LineEnvironment::LineEnvironment;

    void beforeCommand() override {
        if (!known_.load()) {
            clockid_t clock{};
            if (pthread_getcpuclockid(pthread_self(), &clock) == 0) {
                clock_ = clock;
                known_.store(true);
            }
        }
        LineEnvironment::beforeCommand();
    }
    // The exchange thread's CPU clock, once it has sent a command.
    std::optional<clockid_t> threadClock() const {
        return known_.load() ? std::optional<clockid_t>(clock_) : std::nullopt;
    }

private:
    std::atomic<bool> known_{false};
    clockid_t clock_{};
};

// What the emulator received: when each command was sent and when it
// arrived, and its motor byte.
struct CommandLog {
    struct Entry {
        Clock::time_point sent;
        Clock::time_point arrived;
        uint8_t motorByte;
    };
    std::mutex mutex;
    std::vector<Entry> commands;

    void watch(emulator::InterfaceEmulator& emulator) {
        emulator.setObserver([this](const emulator::Command& command) {
            std::lock_guard lock(mutex);
            const Clock::time_point sent{std::chrono::microseconds(command.sentUs)};
            commands.push_back({sent, Clock::now(), command.motorByte});
        });
    }
    // The first command sent from `from` on whose motor-1 bits are off: when
    // it arrived, and how many commands were sent from `from` up to it.
    std::optional<std::pair<Clock::time_point, size_t>> firstOffFrom(Clock::time_point from) {
        std::lock_guard lock(mutex);
        size_t sent = 0;
        for (const Entry& entry : commands) {
            if (entry.sent < from)
                continue;
            ++sent;
            if ((entry.motorByte & 3u) == 0)
                return std::pair(entry.arrived, sent);
        }
        return std::nullopt;
    }
    std::vector<double> periodsMs() {
        std::lock_guard lock(mutex);
        std::vector<double> periods;
        for (size_t i = 1; i < commands.size(); ++i)
            periods.push_back(msBetween(commands[i - 1].arrived, commands[i].arrived));
        return periods;
    }
};

// The default settings but for the device and the pulse rate.
serial::SerialSettings onDevice(const std::string& device, int pulsesPerSecond) {
    serial::SerialSettings settings;
    settings.devices[0] = device;
    settings.pulsesPerSecond = pulsesPerSecond;
    return settings;
}

// Contacts that close half a tooth and do not chatter, as the emulator's
// own, told to the library with 3 ms of bounce to spare: two answers in a
// row must come within 37 ms.
serial::SerialSettings cleanContacts(const std::string& device) {
    serial::SerialSettings settings = onDevice(device, kPulsesPerSecond);
    settings.contactDutyPercent = 50;
    settings.bounceMs = 3;
    return settings;
}

struct StopLatencies {
    std::vector<double> ms;
    std::vector<double> exchanges;
};

// From rbSetMotor(h, 1, 0) to the first command with motor 1 off arriving at
// the interface: in ms, and in commands sent from the call up to it.
StopLatencies stopLatencies(serial::SerialInterface& library, int32_t h, CommandLog& log,
                            emulator::InterfaceEmulator& emulator, std::mt19937& random) {
    StopLatencies latencies;
    std::uniform_int_distribution<int> delayUs(0, 10000);
    for (int i = 0; i < kStops; ++i) {
        library.rbSetMotor(h, 1, 2 - i % 2);
        emulator.waitForExchanges(emulator.exchanges() + 2);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const auto called = Clock::now();
        library.rbSetMotor(h, 1, 0);
        emulator.waitForExchanges(emulator.exchanges() + 3);
        if (auto off = log.firstOffFrom(called)) {
            latencies.ms.push_back(msBetween(called, off->first));
            latencies.exchanges.push_back(static_cast<double>(off->second));
        }
    }
    return latencies;
}

// A 250-pulse run at the robots' 25 pulses a second (10 s): pulses missed
// (-1: the run ended in a fault), and the exchange thread's CPU while it lasts.
std::pair<int32_t, double> longRun(serial::SerialInterface& library, int32_t h,
                                   emulator::InterfaceEmulator& emulator,
                                   const MeasuredEnvironment& environment) {
    constexpr int32_t kCount = 250;
    const std::optional<clockid_t> threadClock = environment.threadClock();
    if (!threadClock)
        return {-1, 0};
    const clockid_t clock = *threadClock;
    const int32_t start = emulator.truePosition(2);
    const double cpuStart = threadCpuSeconds(clock);
    const auto wallStart = Clock::now();
    library.rbRobMotor(h, 2, 2, 7, kCount);
    // The program's own way of waiting: polling with the inputs.
    while (library.rbGetModeStatus(h, 2) == 1)
        library.rbGetInputs(h);
    const double cpu = threadCpuSeconds(clock) - cpuStart;
    const double wall = msBetween(wallStart, Clock::now()) / 1000;
    const int32_t counter = library.rbGetCounter(h, 4);
    const int32_t missed = counter == KELVIO40_FAILURE
                               ? -1
                               : std::abs(emulator.truePosition(2) - start - (kCount - counter));
    return {missed, wall > 0 ? 100 * cpu / wall : 0};
}

// The same run on contacts closed 30 % of a tooth that chatter 10 ms, as the
// default settings allow: the confirmations cost no pulse at 25 a second.
// Pulses missed (-1: the run ended in a fault), and the longest span.
struct ChatteringRuns {
    int32_t missed = -1; // in the first run that ended without a fault
    double spanMs = 0;   // the longest span in it
    int faulted = 0;     // runs before it that ended in a reported fault
};

std::pair<int32_t, double> chatteringRun();

// Up to three runs: a busy moment of the machine ends one in a fault.
ChatteringRuns chatteringRuns() {
    ChatteringRuns runs;
    for (int i = 0; i < 3 && runs.missed < 0; ++i) {
        std::tie(runs.missed, runs.spanMs) = chatteringRun();
        runs.faulted += runs.missed < 0 ? 1 : 0;
    }
    return runs;
}

// Contacts as the default settings assume them, in real time: closed 30 % of
// a tooth, chattering 10 ms.
emulator::EmulatorConfig chatteringContacts() {
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(kPulsesPerSecond);
    config.clock = emulator::Clock::Real;
    config.bounce = std::chrono::milliseconds(10);
    config.contactDutyPercent = 30;
    return config;
}

std::pair<int32_t, double> chatteringRun() {
    emulator::InterfaceEmulator emulator(chatteringContacts());
    const auto environment = std::make_shared<MeasuredEnvironment>(nullptr);
    serial::SerialInterface library(onDevice(emulator.device(), kPulsesPerSecond), {}, environment);
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    if (h == KELVIO40_FAILURE)
        return {-1, 0};
    const int32_t missed = longRun(library, h, emulator, *environment).first;
    library.rbCloseInterface(h);
    const std::vector<serial::ExchangeRecord> records = environment->records();
    return {missed, records.empty() ? 0 : static_cast<double>(records.back().longestSpanUs) / 1000};
}

// Runs on the contacts of the chattering run above with the default
// settings, each losing one answer at a random moment: the library gives the
// answer up a millisecond after the exchange the open measured, so that it
// costs one exchange, which the rule leaves room for. Runs that ended in a
// fault, and the longest time between two commands.
struct LostAnswerRuns {
    int runs = 0;
    int faults = 0;
    int32_t errorMax = -1;
    double longestGapMs = 0;
};

LostAnswerRuns lostAnswerRuns(std::mt19937& random) {
    constexpr int kRuns = 40;
    constexpr int32_t kCount = 8;
    emulator::InterfaceEmulator emulator(chatteringContacts());
    serial::SerialInterface library(onDevice(emulator.device(), kPulsesPerSecond));
    LostAnswerRuns figures;
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    if (h == KELVIO40_FAILURE)
        return figures;
    figures.errorMax = 0;
    std::uniform_int_distribution<int> lostAfter(3, 60);
    for (int i = 0; i < kRuns; ++i) {
        const int32_t direction = i % 2 == 0 ? 2 : 1;
        const int32_t from = emulator.truePosition(2);
        ++figures.runs;
        if (library.rbRobMotor(h, 2, direction, 7, kCount) != 0) {
            ++figures.faults;
            continue;
        }
        emulator.waitForExchanges(emulator.exchanges() + static_cast<uint64_t>(lostAfter(random)));
        emulator.loseNextAnswer();
        int32_t status = 1;
        while ((status = library.rbGetModeStatus(h, 2)) == 1)
            library.rbGetInputs(h);
        const int32_t counter = status == 0 ? library.rbGetCounter(h, 4) : KELVIO40_FAILURE;
        if (counter == KELVIO40_FAILURE) {
            ++figures.faults;
            // Waited out as the program's lamp does.
            const auto end = Clock::now() + std::chrono::seconds(5);
            while (library.rbGetInputs(h) == KELVIO40_FAILURE && Clock::now() < end)
                emulator.waitForExchanges(emulator.exchanges() + 1, std::chrono::milliseconds(20));
            continue;
        }
        const int32_t booked = direction == 2 ? from + kCount - counter : from - kCount + counter;
        figures.errorMax = std::max(figures.errorMax, std::abs(booked - emulator.truePosition(2)));
    }
    library.rbCloseInterface(h);
    figures.longestGapMs =
        std::chrono::duration<double, std::milli>(emulator.longestSilence()).count();
    return figures;
}

std::vector<Figure> serialInterface() {
    std::mt19937 random(20261214);
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(kPulsesPerSecond);
    config.clock = emulator::Clock::Real;
    emulator::InterfaceEmulator emulator(config);
    CommandLog log;
    log.watch(emulator);
    const auto environment = std::make_shared<MeasuredEnvironment>(nullptr);
    serial::SerialInterface library(cleanContacts(emulator.device()), {}, environment);
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    StopLatencies latencies;
    std::pair<int32_t, double> run{-1, 0};
    if (h != KELVIO40_FAILURE) {
        latencies = stopLatencies(library, h, log, emulator, random);
        run = longRun(library, h, emulator, *environment);
        library.rbCloseInterface(h);
    }
    const ChatteringRuns chattering = chatteringRuns();
    const LostAnswerRuns lost = lostAnswerRuns(random);
    const double period = median(log.periodsMs());
    const std::vector<serial::ExchangeRecord> records = environment->records();
    const double gapMs =
        records.empty() ? 0 : static_cast<double>(records.back().longestSpanUs) / 1000;
    const bool stopsMeasured = latencies.ms.size() == kStops;
    const double msMedian = median(latencies.ms), msMax = percentile(latencies.ms, 1.0);
    const double exchangesMedian = median(latencies.exchanges);
    const double exchangesMax = percentile(latencies.exchanges, 1.0);
    return {
        {"serial_period_ms_median", period, "ms", "~3.1", period >= 3.0 && period < 4},
        {"serial_stop_exchanges_med", exchangesMedian, "", "<= 1",
         stopsMeasured && exchangesMedian <= 1},
        {"serial_stop_exchanges_max", exchangesMax, "", "<= 2", stopsMeasured && exchangesMax <= 2},
        {"serial_stop_ms_median", msMedian, "ms", "<= 5.2",
         stopsMeasured && msMedian <= kExchangeMs + kCommandMs},
        {"serial_stop_ms_max", msMax, "ms", "<= 8.3",
         stopsMeasured && msMax <= 2 * kExchangeMs + kCommandMs},
        {"serial_pulses_missed", static_cast<double>(run.first), "pulse", "0", run.first == 0},
        {"serial_thread_cpu_percent", run.second, "%", "< 2", run.second < 2},
        {"serial_span_ms_max", gapMs, "ms", "< 37", gapMs > 0 && gapMs < 37},
        {"serial_chatter_pulses_missed", static_cast<double>(chattering.missed), "pulse", "0",
         chattering.missed == 0},
        {"serial_chatter_span_ms_max", chattering.spanMs, "ms", "< 14",
         chattering.spanMs > 0 && chattering.spanMs < 14},
        {"serial_chatter_runs_faulted", static_cast<double>(chattering.faulted), "", "0",
         chattering.faulted == 0},
        {"serial_lost_answer_runs", static_cast<double>(lost.runs), "", "40", lost.runs == 40},
        {"serial_lost_answer_faults", static_cast<double>(lost.faults), "", "0", lost.faults == 0},
        {"serial_lost_answer_error_max", static_cast<double>(lost.errorMax), "pulse", "0",
         lost.errorMax == 0},
        {"serial_lost_answer_gap_ms_max", lost.longestGapMs, "ms", "< 7.6",
         lost.longestGapMs > 0 && lost.longestGapMs < 7.6},
    };
}

const BenchmarkRegistration registration("serial interface on its emulator", serialInterface);

} // namespace
