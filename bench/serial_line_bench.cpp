// The serial interface library on a line that behaves like a real one, in
// real time: the program's robot on the shared library as the program loads
// it, booking random moves while contacts chatter and axes coast, once on a
// quick line and once behind an adapter that holds answers back 16 ms; stray
// bytes during runs; an adapter unplugged and plugged in again.
#include "bench/benchmark.h"
#include "bench/random_moves.h"
#include "bench/steady_platform.h"
#include "robot/connection_exception.h"
#include "robot/library_loader.h"
#include "robot/robot_axes.h"
#include "serial_interface/serial_interface.h"
#include "serial_interface/serial_settings.h"
#include "tests/serial_emulator/interface_emulator.h"
#include "tests/serial_emulator/line_environment.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using emulator::InterfaceEmulator;

constexpr int kRandomMoves = 1000;
constexpr int kDirtyMoves = 300;
constexpr int kLossyMoves = 100;
constexpr int kLongChatterMoves = 80;
constexpr int kStrays = 100;
constexpr int kReplugs = 20;

// The emulators of this benchmark come one after the other behind one link,
// as an adapter's /dev/serial/by-id/ name: the shared library, made once per
// process, reads its settings once.
std::string linkPath() {
    return "/tmp/armilo-bench-serial-" + std::to_string(getpid());
}

emulator::EmulatorConfig realLine(int pulsesPerSecond, std::chrono::milliseconds latency) {
    emulator::EmulatorConfig config;
    config.pulsesPerSecond.fill(pulsesPerSecond);
    config.startPositions = {3, 3, 3, 3};
    config.clock = emulator::Clock::Real;
    config.bounce = std::chrono::milliseconds(2);
    config.coasting = std::chrono::milliseconds(20);
    config.adapterLatency = latency;
    config.link = linkPath();
    return config;
}

std::string folderOfThisProgram() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string program(path, length > 0 ? static_cast<size_t>(length) : 0);
    return program.substr(0, program.rfind('/') + 1);
}

// The shared library as the program loads it, its settings pointing COM1
// at the link.
LoadedLibrary& sharedLibrary() {
    static LoadedLibrary table = [] {
        const std::string settings = linkPath() + ".conf";
        // What a user measures on this robot: contacts closed half a tooth
        // that chatter 2 ms (3 with room to spare).
        std::ofstream(settings) << "COM1 = " << linkPath()
                                << "\npulses per second = 25\ncontact duty = 50\nbounce = 3\n";
        setenv(serial::kSettingsVariable, settings.c_str(), 1);
        LoadedLibrary loaded =
            loadLibrary(folderOfThisProgram() + "serial_interface/" + kHardwareLibraryFile);
        // The first call makes the library read its settings.
        if (loaded.missing().empty())
            loaded.rbGetActDeviceType(0);
        unsetenv(serial::kSettingsVariable);
        std::remove(settings.c_str());
        return loaded;
    }();
    return table;
}

// Home, and the emulator's truth measured from where the home run left the axes.
void home(TKelvRobot& robot, InterfaceEmulator& emulator) {
    for (int tries = 0; tries < 50; ++tries) {
        try {
            robot.HaltRequest = false;
            robot.MoveHome();
            emulator.markHome();
            return;
        } catch (const KelvraException&) {
            // The interface failed again: wait until it answers, then again.
            const auto end = Clock::now() + std::chrono::seconds(3);
            while (!robot.CheckInterface() && Clock::now() < end)
                emulator.waitForExchanges(emulator.exchanges() + 1, std::chrono::milliseconds(20));
        }
    }
}

// Random moves, half of them halted, on short axes, on `library` talking to
// `emulator`; and how many of them ended with an axis the library reported
// as moved uncounted. Such a move is not compared with the truth (its
// position may be off, and the program knows it): the robot is homed again.
struct LineMoves {
    RandomMoves moves;
    int reported = 0;
};

LineMoves movesOn(kelvio40::HardwareLibrary& library, InterfaceEmulator& emulator, int moves,
                  std::mt19937& random) {
    LineMoves result;
    result.moves.errorMax = -1;
    if (!library.missing().empty())
        return result;
    SteadyPlatform platform;
    TKelvRobot robot(library, platform);
    for (const int axis : AllAxes)
        robot.AxisLimit(axis) = 4;
    try {
        robot.OpenInterfaceCOM(10, 1, 999, true);
    } catch (const KelvraException&) {
        return result;
    }
    home(robot, emulator);
    // Asked as each move's positions are compared, axis 1 first.
    const auto truth = [&](int n) {
        if (n == 1 && robot.UncountedMotion() != 0) {
            ++result.reported;
            home(robot, emulator);
        }
        return emulator.truePosition(n);
    };
    result.moves =
        randomMoves(robot, platform, random, moves, truth, [&] { home(robot, emulator); });
    try {
        robot.CloseInterface();
    } catch (const KelvraException&) {
    }
    return result;
}

// On the shared library as the program loads it, with the settings' defaults.
LineMoves movesOnTheSharedLibrary(const emulator::EmulatorConfig& line, std::mt19937& random) {
    InterfaceEmulator emulator(line);
    return movesOn(sharedLibrary(), emulator, kRandomMoves, random);
}

// Behind an adapter that holds every answer to the next tick of its 16 ms
// latency timer an exchange takes 16 ms: two confirming answers fit into a
// state of a pulse switch closed half a tooth at 20 pulses a second (50 ms,
// less 3 ms of bounce), not at 25. The library in-process, told so.
LineMoves movesBehindASlowAdapter(std::mt19937& random) {
    emulator::EmulatorConfig line = realLine(20, std::chrono::milliseconds(16));
    line.link.clear();
    InterfaceEmulator emulator(line);
    serial::SerialSettings settings;
    settings.devices[0] = emulator.device();
    settings.pulsesPerSecond = 20;
    settings.contactDutyPercent = 50;
    settings.bounceMs = 3;
    serial::SerialInterface library(settings);
    return movesOn(library, emulator, kRandomMoves, random);
}

// The longest stretch of exchanges one after the other without a trusted answer.
int longestUntrusted(const std::vector<serial::ExchangeRecord>& records) {
    int stretch = 0, longest = 0;
    for (const serial::ExchangeRecord& record : records) {
        stretch = record.trusted ? 0 : stretch + 1;
        longest = std::max(longest, stretch);
    }
    return longest;
}

struct StrayFigures {
    int injected = 0;
    int32_t errorMax = -1;
    int spoiltMax = -1;
    int faults = 0;
};

// Runs of motor 1 back and forth, a stray byte of every kind in turn every
// few exchanges, the position booked after each run.
StrayFigures strayBytes() {
    const emulator::EmulatorConfig config = realLine(25, {});
    InterfaceEmulator emulator(config);
    const auto environment = emulator::LineEnvironment::of(emulator, config);
    // Told the contacts, as the moves above are.
    serial::SerialSettings settings;
    settings.devices[0] = emulator.device();
    settings.contactDutyPercent = 50;
    settings.bounceMs = 3;
    serial::SerialInterface library(settings, {}, environment);
    StrayFigures figures;
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    if (h == KELVIO40_FAILURE)
        return figures;
    figures.errorMax = 0;
    const emulator::Stray kinds[] = {emulator::Stray::Early, emulator::Stray::JustBefore,
                                     emulator::Stray::WithAnswer, emulator::Stray::AfterAnswer};
    for (int run = 0; figures.injected < kStrays; ++run) {
        const int32_t direction = run % 2 == 0 ? 2 : 1;
        const int32_t from = emulator.truePosition(1);
        if (library.rbRobMotor(h, 1, direction, 7, 1000) != 0) {
            // Still in the fault of the run before: wait until it is over.
            emulator.waitForExchanges(emulator.exchanges() + 20);
            continue;
        }
        for (int i = 0; i < 10; ++i, ++figures.injected) {
            emulator.waitForExchanges(emulator.exchanges() + 8);
            emulator.injectStray(kinds[figures.injected % 4], 0xFF, figures.injected % 2 == 0);
        }
        emulator.waitForExchanges(emulator.exchanges() + 8);
        library.rbSetMotor(h, 1, 0);
        const int32_t counter = library.rbGetCounter(h, 2);
        if (counter == KELVIO40_FAILURE) {
            ++figures.faults;
            continue;
        }
        const int32_t booked = direction == 2 ? from + 1000 - counter : from - 1000 + counter;
        figures.errorMax = std::max(figures.errorMax, std::abs(booked - emulator.truePosition(1)));
    }
    library.rbCloseInterface(h);
    figures.spoiltMax = longestUntrusted(environment->records());
    return figures;
}

// Unplugged and plugged in again: the longest time from the device coming
// back to the first call that works, in ms (-1: one never worked).
double replugs() {
    const emulator::EmulatorConfig config = realLine(25, {});
    InterfaceEmulator emulator(config);
    serial::SerialSettings settings;
    settings.devices[0] = linkPath();
    serial::SerialInterface library(settings);
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    double longestMs = h == KELVIO40_FAILURE ? -1 : 0;
    for (int i = 0; i < kReplugs && longestMs >= 0; ++i) {
        emulator.unplug();
        const auto gone = Clock::now() + std::chrono::seconds(2);
        while (library.rbGetInputs(h) != KELVIO40_FAILURE && Clock::now() < gone) {
        }
        emulator.plugIn();
        const auto back = Clock::now();
        while (library.rbGetInputs(h) == KELVIO40_FAILURE &&
               Clock::now() - back < std::chrono::seconds(5))
            emulator.waitForExchanges(emulator.exchanges() + 1, std::chrono::milliseconds(10));
        const bool answers = library.rbGetInputs(h) != KELVIO40_FAILURE;
        longestMs =
            answers
                ? std::max(longestMs,
                           std::chrono::duration<double, std::milli>(Clock::now() - back).count())
                : -1;
    }
    library.rbCloseInterface(h);
    return longestMs;
}

// Every imperfection at once, within the default settings (the library
// in-process with them): contacts closed
// 40 % of a tooth (the settings assume 30 %) that chatter 8 ms (they assume
// 10), and of every thousand answers five with a flipped bit, five with a
// framing error and five lost.
emulator::EmulatorConfig dirtyLine() {
    emulator::EmulatorConfig line = realLine(25, {});
    line.bounce = std::chrono::milliseconds(8);
    line.contactDutyPercent = 40;
    line.flippedPerMillion = 5000;
    line.damagedPerMillion = 5000;
    line.lostPerMillion = 5000;
    return line;
}

// Moves on `line` with the library in-process and its default settings.
LineMoves movesWithTheDefaults(emulator::EmulatorConfig line, int moves, std::mt19937& random) {
    line.link.clear();
    InterfaceEmulator emulator(line);
    serial::SerialSettings defaults;
    defaults.devices[0] = emulator.device();
    serial::SerialInterface library(defaults);
    return movesOn(library, emulator, moves, random);
}

// Contacts closed 30 % of a tooth that chatter `bounce`, as the default
// settings assume with 10 ms.
emulator::EmulatorConfig defaultContacts(std::chrono::milliseconds bounce) {
    emulator::EmulatorConfig line = realLine(25, {});
    line.bounce = bounce;
    line.contactDutyPercent = 30;
    return line;
}

// The default settings on the contacts they assume, on a line that loses so
// many of every million answers: one lost answer costs an exchange, two in
// a row leave no room for the confirmations and are a fault.
LineMoves movesLosingAnswers(int32_t lostPerMillion, std::mt19937& random) {
    emulator::EmulatorConfig line = defaultContacts(std::chrono::milliseconds(10));
    line.lostPerMillion = lostPerMillion;
    return movesWithTheDefaults(line, kLossyMoves, random);
}

std::vector<Figure> serialLine() {
    std::mt19937 random(20261215);
    const LineMoves quickMoves = movesOnTheSharedLibrary(realLine(25, {}), random);
    const LineMoves slowMoves = movesBehindASlowAdapter(random);
    const LineMoves dirtyMoves = movesWithTheDefaults(dirtyLine(), kDirtyMoves, random);
    const RandomMoves& quick = quickMoves.moves;
    const RandomMoves& slow = slowMoves.moves;
    const RandomMoves& dirty = dirtyMoves.moves;
    const LineMoves lost1Moves = movesLosingAnswers(10000, random);
    const LineMoves lost5Moves = movesLosingAnswers(50000, random);
    // Contacts that chatter 15 ms where the default settings allow 10: a move
    // whose count the chatter may have spoilt gives the sign.
    const LineMoves chatterMoves = movesWithTheDefaults(
        defaultContacts(std::chrono::milliseconds(15)), kLongChatterMoves, random);
    const RandomMoves& lost1 = lost1Moves.moves;
    const RandomMoves& lost5 = lost5Moves.moves;
    const RandomMoves& chatter = chatterMoves.moves;
    const StrayFigures strays = strayBytes();
    const double replugMs = replugs();
    auto count = [](int value) { return static_cast<double>(value); };
    return {
        {"serial_moves", count(quick.moves), "", "1000", quick.moves == kRandomMoves},
        {"serial_moves_halted", count(quick.halted), "", "~500", quick.halted > 0},
        {"serial_moves_error_max", count(quick.errorMax), "pulse", "0", quick.errorMax == 0},
        {"serial_moves_faults", count(quick.faults), "", "0", quick.faults == 0},
        {"serial_latency16_moves", count(slow.moves), "", "1000", slow.moves == kRandomMoves},
        {"serial_latency16_error_max", count(slow.errorMax), "pulse", "0", slow.errorMax == 0},
        {"serial_latency16_faults", count(slow.faults), "", "-", slow.faults < slow.moves},
        {"serial_dirty_moves", count(dirty.moves), "", "300", dirty.moves == kDirtyMoves},
        {"serial_dirty_error_max", count(dirty.errorMax), "pulse", "0", dirty.errorMax == 0},
        {"serial_dirty_faults", count(dirty.faults), "", "-", dirty.faults < dirty.moves},
        {"serial_dirty_reported", count(dirtyMoves.reported), "", "-",
         dirtyMoves.reported < dirty.moves},
        {"serial_moves_reported", count(quickMoves.reported + slowMoves.reported), "", "0",
         quickMoves.reported + slowMoves.reported == 0},
        {"serial_lost1_moves", count(lost1.moves), "", "100", lost1.moves == kLossyMoves},
        {"serial_lost1_error_max", count(lost1.errorMax), "pulse", "0", lost1.errorMax == 0},
        {"serial_lost1_faults", count(lost1.faults), "", "-", lost1.faults < lost1.moves},
        {"serial_lost5_moves", count(lost5.moves), "", "100", lost5.moves == kLossyMoves},
        {"serial_lost5_error_max", count(lost5.errorMax), "pulse", "0", lost5.errorMax == 0},
        {"serial_lost5_faults", count(lost5.faults), "", "-", lost5.faults < lost5.moves},
        {"serial_long_chatter_moves", count(chatter.moves), "", "80",
         chatter.moves == kLongChatterMoves},
        {"serial_long_chatter_error_max", count(chatter.errorMax), "pulse", "0",
         chatter.errorMax == 0},
        {"serial_long_chatter_reported", count(chatterMoves.reported), "", "-",
         chatterMoves.reported < chatter.moves},
        {"serial_long_chatter_faults", count(chatter.faults), "", "-",
         chatter.faults < chatter.moves},
        {"serial_strays", count(strays.injected), "", "100", strays.injected == kStrays},
        {"serial_strays_error_max", count(strays.errorMax), "pulse", "0", strays.errorMax == 0},
        {"serial_strays_spoilt_max", count(strays.spoiltMax), "exch.", "1", strays.spoiltMax == 1},
        {"serial_strays_faults", count(strays.faults), "", "0", strays.faults == 0},
        {"serial_replugs", count(kReplugs), "", "20", replugMs >= 0},
        {"serial_replug_answer_ms_max", replugMs, "ms", "< 1000", replugMs >= 0 && replugMs < 1000},
    };
}

const BenchmarkRegistration registration("serial interface on a real line", serialLine);

} // namespace
