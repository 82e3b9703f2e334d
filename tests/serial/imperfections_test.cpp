// A real line and a real robot are imperfect: contacts chatter, noise flips
// a bit in an answer (which the port cannot see) or garbles a byte so that
// it arrives with a framing error (which it can), an answer gets lost,
// contacts close for less than half a tooth, axes coast longer than the
// settings say. Within the settings every run books the true position;
// beyond them a run ends in a reported fault or its axis is reported as
// moved uncounted; a position is never silently wrong.
#include "tests/serial/serial_fixture.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using std::chrono::milliseconds;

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

    // What the last record says: a fault is waited out, as the program's
    // lamp does, until the calls work again.
    Outcome recovered(Outcome outcome) {
        outcome.fault = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (library.rbGetInputs(h) == KELVIO40_FAILURE && std::chrono::steady_clock::now() < end)
            emulator.waitForExchanges(emulator.exchanges() + 1, milliseconds(20));
        return outcome;
    }
};

emulator::EmulatorConfig robotLine(std::chrono::microseconds bounce,
                                   std::chrono::milliseconds coasting, int duty = 50) {
    emulator::EmulatorConfig config = emulatorAt(25);
    config.bounce = bounce;
    config.coasting = coasting;
    config.contactDutyPercent = duty;
    config.startPositions = {40, 40, 40, 40};
    return config;
}

LibraryOptions robotSettings(int duty = 50) {
    LibraryOptions options;
    options.pulsesPerSecond = 25;
    options.contactDutyPercent = duty;
    return options;
}

// Contacts that chatter for 1, 5 and 10 ms, within the default bounce of
// 10 ms: stops at every phase between two edges, away and back.
class Chatter : public Imperfect, public ::testing::WithParamInterface<int> {
protected:
    Chatter()
        : Imperfect(robotLine(std::chrono::microseconds(GetParam()), milliseconds(20)),
                    robotSettings()) {}
};

TEST_P(Chatter, EveryStopBooksTheTruePosition) {
    for (const Outcome& outcome : stopsAtEveryPhase()) {
        EXPECT_FALSE(outcome.fault);
        EXPECT_FALSE(outcome.uncounted);
        EXPECT_EQ(outcome.error, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounce, Chatter, ::testing::Values(1000, 5000, 10000),
                         [](const auto& info) { return std::to_string(info.param / 1000) + "ms"; });

class Noise : public Imperfect {
protected:
    Noise() : Imperfect(robotLine(milliseconds(2), milliseconds(20)), robotSettings()) {}
};

// One bit flipped in an answer: the byte is clean, the port cannot see it.
TEST_F(Noise, AFlippedPulseBitCountsNothing) {
    for (int after = 2; after <= 14; after += 3) {
        SCOPED_TRACE(after);
        Move run;
        run.stopAfter = after + 6;
        run.disturbAfter = after;
        run.disturb = [&] { emulator.flipNextAnswer(0b10); };
        const Outcome outcome = runAndBook(run);
        EXPECT_FALSE(outcome.fault);
        EXPECT_EQ(outcome.error, 0);
    }
    EXPECT_EQ(emulator.noise().flipped, 5);
}

TEST_F(Noise, AFlippedEndSwitchBitDoesNotEndARunHome) {
    Move home;
    home.motor = 2;
    home.direction = kelvio40::TowardsHome;
    home.count = 999;
    home.disturbAfter = 20;
    home.disturb = [&] { emulator.flipNextAnswer(0b0100); }; // E3: axis 2 at home
    const Outcome outcome = runAndBook(home);
    EXPECT_FALSE(outcome.fault);
    EXPECT_LE(emulator.truePosition(2), 0) << "it ran on to the end switch";
    EXPECT_EQ(outcome.error, 0);
}

// A byte received with a framing error is marked by the kernel and never
// trusted: the answer itself, or a stray one before or after it.
TEST_F(Noise, BytesWithFramingErrorsAreDistrusted) {
    const std::function<void()> damages[] = {
        [&] { emulator.damageNextAnswer(); },
        [&] { emulator.injectStray(emulator::Stray::JustBefore, 0b0101'0101, false, true); },
        [&] { emulator.injectStray(emulator::Stray::AfterAnswer, 0xFF, true, true); },
        [&] { emulator.injectStray(emulator::Stray::WithAnswer, 0x00, false, true); },
    };
    int32_t direction = kelvio40::AwayFromHome;
    for (const auto& damage : damages) {
        const size_t first = environment->records().size();
        Move run;
        run.direction = direction;
        run.stopAfter = 14;
        run.disturbAfter = 6;
        run.disturb = damage;
        const Outcome outcome = runAndBook(run);
        EXPECT_FALSE(outcome.fault);
        EXPECT_EQ(outcome.error, 0);
        int damaged = 0;
        const std::vector<serial::ExchangeRecord> records = environment->records();
        for (size_t i = first; i < records.size(); ++i) {
            damaged += records[i].damaged ? 1 : 0;
            EXPECT_FALSE(records[i].damaged && records[i].trusted);
        }
        EXPECT_GE(damaged, 1) << "the mark reached the library";
        direction = 3 - direction;
    }
}

// Contacts closed for 30 % of a tooth stay closed 24 ms at 25 pulses a
// second; less 10 ms of bounce, two answers in a row must come within 14 ms.
class ShortContacts : public Imperfect {
protected:
    ShortContacts()
        : Imperfect(robotLine(milliseconds(2), milliseconds(20), 30), robotSettings(30)) {}
};

TEST_F(ShortContacts, ALostAnswerCostsNothing) {
    for (int after = 3; after <= 30; after += 3) {
        SCOPED_TRACE(after);
        Move run;
        run.direction = after % 2 == 1 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
        run.stopAfter = after + 10;
        run.disturbAfter = after;
        run.disturb = [&] { emulator.loseNextAnswer(); };
        const Outcome outcome = runAndBook(run);
        EXPECT_FALSE(outcome.fault);
        EXPECT_EQ(outcome.error, 0);
    }
    EXPECT_EQ(emulator.noise().lost, 10);
}

// A busy machine that misses 33 ms: a closed state may have come and gone.
TEST_F(ShortContacts, AGapAStateMayHideInIsAFault) {
    for (int after = 3; after <= 12; after += 3) {
        SCOPED_TRACE(after);
        Move run;
        run.stopAfter = after + 10;
        run.disturbAfter = after;
        run.disturb = [&] { emulator.stallHost(milliseconds(33)); };
        const Outcome outcome = runAndBook(run);
        EXPECT_TRUE(outcome.fault);
    }
}

// An axis that coasts 100 ms while the settings say 50: the pulses it gives
// after the library has stopped watching are reported, never dropped silently.
class LongCoasting : public Imperfect {
protected:
    LongCoasting() : Imperfect(robotLine(milliseconds(2), milliseconds(100)), robotSettings()) {}
};

TEST_F(LongCoasting, IsReportedWhereItCostsAPulse) {
    int reported = 0;
    testing::internal::CaptureStderr();
    for (const Outcome& outcome : stopsAtEveryPhase()) {
        EXPECT_FALSE(outcome.fault);
        expectExactOrReported(outcome);
        reported += outcome.uncounted ? 1 : 0;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_GT(reported, 0) << "some stops coast over an edge after 60 ms";
    EXPECT_THAT(said, testing::HasSubstr("axis 1 moved "));
    EXPECT_THAT(said, testing::HasSubstr(" ms after its motor was switched off, while nothing "
                                         "counted it (coasting = 50): its position may be off"));
}

// Contacts closed for 20 % of a tooth while the settings say 30 %: the
// library measures the shorter state, counts with it and says what to set.
class ShorterThanTold : public Imperfect {
protected:
    static LibraryOptions toldThirty() {
        LibraryOptions options = robotSettings(30);
        options.bounceMs = 2;
        return options;
    }
    ShorterThanTold() : Imperfect(robotLine({}, milliseconds(20), 20), toldThirty()) {}
};

TEST_F(ShorterThanTold, TheMeasuredStateIsNamedAndCountedWith) {
    testing::internal::CaptureStderr();
    Move run;
    run.count = 30;
    const Outcome outcome = runAndBook(run);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.fault);
    EXPECT_EQ(outcome.error, 0);
    // Closed 16 ms of an 80 ms tooth, measured to the exchange.
    EXPECT_THAT(said, testing::ContainsRegex("the pulse switch of axis 1 stays in one state only "
                                             "1[5-8]\\.[0-9] ms, shorter than the 24\\.0 ms that "
                                             "contact duty = 30 gives at 25 pulses a second"));
    EXPECT_THAT(said, testing::ContainsRegex("set contact duty = (19|2[0-3]) or less"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;
}

// Everything at once, stops at random moments, as the program drives: within
// the settings (contacts closed 40 % of a tooth, the settings saying 30 %)
// but for the coasting, which is 20 ms longer than they say.
class EverythingAtOnce : public Imperfect {
protected:
    static emulator::EmulatorConfig dirty() {
        emulator::EmulatorConfig config = robotLine(milliseconds(8), milliseconds(70), 40);
        config.flippedPerMillion = 5000;
        config.damagedPerMillion = 5000;
        config.lostPerMillion = 5000;
        config.seed = 21;
        return config;
    }
    EverythingAtOnce() : Imperfect(dirty(), robotSettings(30)) {}
};

TEST_F(EverythingAtOnce, EveryPositionIsTrueOrReported) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int32_t> motor(1, 3), count(1, 6), stop(0, 60);
    int exact = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        Move run;
        run.motor = motor(random);
        run.direction = i % 2 == 0 ? kelvio40::AwayFromHome : kelvio40::TowardsHome;
        run.count = count(random);
        const int stopAfter = stop(random);
        run.stopAfter = stopAfter % 2 == 0 ? stopAfter : 0; // about half halted
        const Outcome outcome = runAndBook(run);
        expectExactOrReported(outcome);
        exact += outcome.error == 0 && !outcome.fault && !outcome.uncounted ? 1 : 0;
    }
    const emulator::InterfaceEmulator::Noise noise = emulator.noise();
    EXPECT_GT(noise.flipped + noise.damaged + noise.lost, 10) << "the noise came";
    EXPECT_GT(exact, 20);
}

} // namespace
