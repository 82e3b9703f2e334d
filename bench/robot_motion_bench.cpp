// The robot on the simulated interface in real time: how fast a stop request
// switches the motors off, what waiting costs, and whether booked positions
// match where the axes really are.
#include "bench/benchmark.h"
#include "bench/process_usage.h"
#include "bench/random_moves.h"
#include "bench/statistics.h"
#include "bench/steady_platform.h"
#include "bench/watched_simulator.h"
#include "robot/robot_axes.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// The "50" shown with halts_measured is written out separately and has to follow a change here.
constexpr int kHalts = 50;
constexpr int kRandomMoves = 200;
// Sets the distance of the CPU measurement: at 25 pulses a second, 5 s make 125 pulses.
constexpr int32_t kMoveSeconds = 5;

// A target at the far side of the axis's middle, so a move lasts a while.
int32_t awayFromMiddle(const TKelvRobot& robot, int axis) {
    // With a limit of 200, position 99 goes to 200 and position 100 to 0, so at least half the way
    // lies ahead.
    return robot.AxisPos(axis) < robot.AxisLimit(axis) / 2 ? robot.AxisLimit(axis) : 0;
}

// One latency for each halt that fell within its move, and the furthest any axis still ran after
// such a halt.
struct HaltFigures {
    std::vector<double> latencyMs;
    int32_t pulsesAfterMax = 0;
};

// Each pass queues a halt 40 to 300 ms ahead, starts a long move on all axes and lets the halt cut
// it short. The halt notes the time and the true positions, which are compared with the
// simulator's all-off time and the positions after the move.
HaltFigures measureHalts(TKelvRobot& robot, WatchedSimulator& simulator, SteadyPlatform& platform,
                         std::mt19937& random) {
    HaltFigures figures;
    std::uniform_int_distribution<int> delayMs(40, 300);
    for (int i = 0; i < kHalts; ++i) {
        // Stays 0 when the halt never ran, which the check after the move relies on.
        uint64_t haltUs = 0;
        AxisValues atHalt{};
        platform.at(platform.nowUs() + delayMs(random) * 1000, [&] {
            haltUs = platform.nowUs();
            robot.HaltRequest = true;
            for (const int axis : AllAxes)
                atHalt[axisIndex(axis)] = simulator.truePosition(axis);
        });
        robot.HaltRequest = false;
        // Cleared so that the all-off time of an earlier move cannot be taken for this one's.
        simulator.allOffUs = 0;
        AxisValues targets{};
        for (const int axis : AllAxes)
            targets[axisIndex(axis)] = awayFromMiddle(robot, axis);
        robot.MoveTo(targets);
        // A halt not yet due refers to locals of this pass, so it must not outlive it.
        platform.clearEvents();
        if (haltUs == 0 || simulator.allOffUs < haltUs)
            continue; // the move ended before the halt
        figures.latencyMs.push_back((simulator.allOffUs - haltUs) / 1000.0);
        for (const int axis : AllAxes)
            figures.pulsesAfterMax =
                std::max(figures.pulsesAfterMax,
                         std::abs(simulator.truePosition(axis) - atHalt[axisIndex(axis)]));
    }
    // The last halt leaves the request set, and the CPU measurement that follows does not clear it
    // itself.
    robot.HaltRequest = false;
    return figures;
}

// Processor time of the whole process, simulator included, as a share of the elapsed time: 0.1 s
// used in a 5 s move gives 2 %.
double cpuPercentDuringMove(TKelvRobot& robot, WatchedSimulator& simulator,
                            SteadyPlatform& platform) {
    const int32_t distance =
        simulator.config().pulsesPerSecond[axisIndex(ColumnAxis)] * kMoveSeconds;
    const int32_t from = robot.AxisPos(ColumnAxis);
    // Turns back where the way ahead is too short: with a limit of 200 and a distance of 125, 60
    // goes to 185 but 150 goes to 25.
    const int32_t target =
        from + distance <= robot.AxisLimit(ColumnAxis) ? from + distance : from - distance;
    int reports = 0;
    robot.OnPosition = [&](TKelvRobot&, int32_t, int32_t, int32_t, int32_t) { ++reports; };
    const double cpuStart = cpuSeconds();
    const uint64_t wallStart = platform.nowUs();
    robot.MoveTo(target, NoMove, NoMove, NoMove);
    const double wall = (platform.nowUs() - wallStart) / 1e6;
    const double cpu = cpuSeconds() - cpuStart;
    // The handler refers to the local counter, so it has to go before this function returns.
    robot.OnPosition = nullptr;
    return wall > 0 ? 100.0 * cpu / wall : 0;
}

// Uses a simulator and robot of its own at 2000 pulses a second, so that many moves take little
// time.
int32_t positionErrorOnTheSimulator(std::mt19937& random) {
    sim::SimConfig fast;
    fast.pulsesPerSecond = {2000, 2000, 2000, 2000};
    WatchedSimulator simulator(fast);
    SteadyPlatform platform;
    TKelvRobot robot(simulator, platform);
    robot.OpenInterfaceUSB(0, 0, true);
    robot.MoveHome();

    // Without a recovery function, an interface failure leaves here as an exception instead of
    // being counted.
    const int32_t errorMax = randomMoves(robot, platform, random, kRandomMoves, [&](int n) {
                                 return simulator.truePosition(n);
                             }).errorMax;
    robot.CloseInterface();
    return errorMax;
}

std::vector<Figure> robotMotion() {
    // One generator with a fixed seed serves the halts and then the random moves, so another
    // number of halts also changes the moves drawn.
    std::mt19937 random(20240611);
    WatchedSimulator simulator(sim::SimConfig{});
    SteadyPlatform platform;
    TKelvRobot robot(simulator, platform);
    robot.OpenInterfaceUSB(0, 0, true);
    robot.MoveHome();

    HaltFigures halts = measureHalts(robot, simulator, platform, random);
    const double cpuPercent = cpuPercentDuringMove(robot, simulator, platform);
    robot.CloseInterface();
    const int32_t errorMax = positionErrorOnTheSimulator(random);

    const std::vector<double>& latency = halts.latencyMs;
    const double middle = median(latency);
    const double maximum = percentile(latency, 1.0);
    // With no halt measured, both latency figures fail whatever number they show.
    return {
        {"halt_latency_ms_median", middle, "ms", "< 3", !latency.empty() && middle < 3},
        {"halt_latency_ms_max", maximum, "ms", "< 3", !latency.empty() && maximum < 3},
        {"halts_measured", static_cast<double>(latency.size()), "", "50", latency.size() == kHalts},
        {"pulses_after_halt_max", static_cast<double>(halts.pulsesAfterMax), "pulse", "<= 1",
         halts.pulsesAfterMax <= 1},
        {"cpu_percent_during_move", cpuPercent, "%", "< 5", cpuPercent < 5},
        {"position_error_pulses_max", static_cast<double>(errorMax), "pulse", "0", errorMax == 0},
    };
}

// Constructing this object registers the benchmark, so robotMotion needs no direct call here.
const BenchmarkRegistration registration("robot motion, simulated interface", robotMotion);

} // namespace
