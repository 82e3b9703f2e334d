// A real line and a real robot are imperfect: contacts chatter, noise flips
// a bit in an answer (which the port cannot see) or garbles a byte so that
// it arrives with a framing error (which it can), an answer gets lost,
// contacts close for less than half a tooth, axes coast longer than the
// settings say. Within the settings every run books the true position;
// beyond them a run ends in a reported fault or its axis is reported as
// moved uncounted; a position is never silently wrong.
#include "tests/serial/imperfect_fixture.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using std::chrono::milliseconds;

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

// Two answers in a row damaged by noise may read the end switch closed and
// confirm it: the run stops, but the switch opens again at once, and the
// axis coasts on into it if it were closed, so the run goes on to the switch.
TEST_F(Noise, TwoFlippedEndSwitchAnswersInARowDoNotEndARunHome) {
    for (int after = 5; after <= 25; after += 10) {
        SCOPED_TRACE(after);
        Move away;
        away.motor = 2;
        away.count = 40;
        ASSERT_FALSE(runAndBook(away).fault);
        Move home;
        home.motor = 2;
        home.direction = kelvio40::TowardsHome;
        home.count = 999;
        home.disturbAfter = after;
        home.disturb = [&] { emulator.flipNextAnswer(0b0100, 2); }; // E3: axis 2 at home
        const Outcome outcome = runAndBook(home);
        EXPECT_FALSE(outcome.fault);
        EXPECT_FALSE(outcome.uncounted);
        EXPECT_LE(emulator.truePosition(2), 0) << "it ran on to the end switch";
        EXPECT_EQ(outcome.error, 0);
    }
    EXPECT_EQ(emulator.noise().flipped, 6);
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
    // Closed 16 ms of an 80 ms tooth, measured to the exchange, and one
    // exchange (3.1 ms) more.
    EXPECT_THAT(said, testing::ContainsRegex("the pulse switch of axis 1 stays in one state only "
                                             "(1[6-9]|20)\\.[0-9] ms, shorter than the 24\\.0 ms "
                                             "that contact duty = 30 gives at 25 pulses a second"));
    EXPECT_THAT(said, testing::ContainsRegex("set contact duty = (2[0-5]) or less"));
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
