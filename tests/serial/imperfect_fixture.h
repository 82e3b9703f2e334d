// Runs of the serial library against an emulated robot that is not
// perfect, booked as the program books them and compared with where the
// axis really stands.
#pragma once

#include "tests/serial/serial_fixture.h"

#include <functional>
#include <random>
#include <vector>

struct Move {
    int32_t motor = 1;
    int32_t direction = kelvio40::AwayFromHome;
    int32_t count = 1000;
    // Stopped by rbSetMotor(h, n, 0) after this many exchanges; 0: runs to its end.
    int stopAfter = 0;
    // Called once the run has gone this many exchanges, to disturb it.
    int disturbAfter = 0;
    std::function<void()> disturb;
};

// How a run ended.
struct Outcome {
    bool fault = false;     // a call failed: the library reported it
    bool uncounted = false; // its axis was reported as moved uncounted
    int32_t error = 0;      // booked minus true, when neither
};

class Imperfect : public SerialOnEmulator {
protected:
    Imperfect(const emulator::EmulatorConfig& config, const LibraryOptions& options)
        : SerialOnEmulator(config, options) {}

    // Runs `run`, books it as the program does, and compares with where the
    // axis really stands once it has surely stopped.
    Outcome runAndBook(const Move& run) {
        Outcome outcome;
        library.rbGetUncountedMotion(h); // what came before is not this run's
        const int32_t from = emulator.truePosition(run.motor);
        if (library.rbRobMotor(h, run.motor, run.direction, 7, run.count) != 0)
            return recovered(outcome);
        const int until = std::max(run.stopAfter, run.disturbAfter);
        for (int passed = 0; passed < until; ++passed) {
            exchangesPass(1);
            if (passed + 1 == run.disturbAfter && run.disturb)
                run.disturb();
        }
        if (run.stopAfter > 0)
            library.rbSetMotor(h, run.motor, 0);
        if (run.stopAfter == 0 && !runEnds(run.motor))
            return recovered(outcome);
        const int32_t counter = library.rbGetCounter(h, 2 * run.motor);
        if (counter == KELVIO40_FAILURE)
            return recovered(outcome);
        // An axis that coasts longer than the settings say shows it later.
        exchangesPass(40);
        outcome.uncounted = (library.rbGetUncountedMotion(h) >> (run.motor - 1)) & 1;
        const int32_t booked = run.direction == kelvio40::AwayFromHome ? from + run.count - counter
                                                                       : from - run.count + counter;
        outcome.error = booked - emulator.truePosition(run.motor);
        return outcome;
    }

    // Runs of motor 1 away and back, stopped after 1 to 26 exchanges: at
    // every place between two edges (one every 12.8 exchanges).
    std::vector<Outcome> stopsAtEveryPhase() {
        std::vector<Outcome> outcomes;
        for (int after = 1; after <= 26; ++after) {
            Move run;
            run.direction = after % 2 == 1 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
            run.stopAfter = after;
            outcomes.push_back(runAndBook(run));
        }
        return outcomes;
    }

    // Never silently wrong: exact, or reported either way.
    static void expectExactOrReported(const Outcome& outcome) {
        EXPECT_TRUE(outcome.error == 0 || outcome.fault || outcome.uncounted)
            << "booked " << outcome.error << " pulses off without a word";
    }

    // How random moves ended, each exact or reported.
    struct Moves {
        int exact = 0;
        int faults = 0;
        int uncounted = 0;
    };
    // `count` random moves of motor 1 of 1 to 6 pulses, away and back, about
    // half of them stopped at a random moment.
    Moves randomMoves(int count, uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32_t> pulses(1, 6), stop(0, 60);
        Moves moves;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            Move run;
            run.direction = i % 2 == 0 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
            run.count = pulses(random);
            const int stopAfter = stop(random);
            run.stopAfter = stopAfter % 2 == 0 ? stopAfter : 0;
            const Outcome outcome = runAndBook(run);
            expectExactOrReported(outcome);
            moves.faults += outcome.fault ? 1 : 0;
            moves.uncounted += outcome.uncounted ? 1 : 0;
            moves.exact += outcome.error == 0 && !outcome.fault && !outcome.uncounted ? 1 : 0;
        }
        return moves;
    }

    // What the last record says: a fault is waited out, as the program's
    // lamp does, until the calls work again.
    Outcome recovered(Outcome outcome) {
        outcome.fault = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (library.rbGetInputs(h) == KELVIO40_FAILURE && std::chrono::steady_clock::now() < end)
            emulator.waitForExchanges(emulator.exchanges() + 1, std::chrono::milliseconds(20));
        return outcome;
    }
};

inline emulator::EmulatorConfig robotLine(std::chrono::microseconds bounce,
                                          std::chrono::milliseconds coasting, int duty = 50) {
    emulator::EmulatorConfig config = emulatorAt(25);
    config.bounce = bounce;
    config.coasting = coasting;
    config.contactDutyPercent = duty;
    config.startPositions = {40, 40, 40, 40};
    return config;
}

inline LibraryOptions robotSettings(int duty = 50) {
    LibraryOptions options;
    options.pulsesPerSecond = 25;
    options.contactDutyPercent = duty;
    return options;
}
