// Pulse switches at the edge of the settings and beyond: a contact that
// chatters as long as the bounce setting allows at the highest pulse rate
// the settings accept, samples that fall at the same places of every tooth,
// a contact that chatters only as it closes behind a USB adapter. Within the
// settings every move is exact and nothing faults; a contact that chatters
// longer than the bounce setting gives the sign, and a line says what it did.
#include "tests/serial/imperfect_fixture.h"

#include <gmock/gmock.h>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using testing::HasSubstr;

// Contacts closed 30 % of a tooth, as the default settings assume.
emulator::EmulatorConfig defaultContacts(milliseconds bounce, bool chatterOnOpening) {
    emulator::EmulatorConfig config = robotLine(bounce, milliseconds(20), 30);
    config.chatterOnOpening = chatterOnOpening;
    return config;
}

struct LongChatter {
    const char* name;
    milliseconds bounce;
    bool chatterOnOpening;
};

void PrintTo(const LongChatter& chatter, std::ostream* os) {
    *os << chatter.name;
}

class ChatterLongerThanTheBounce : public Imperfect,
                                   public ::testing::WithParamInterface<LongChatter> {
protected:
    ChatterLongerThanTheBounce()
        : Imperfect(defaultContacts(GetParam().bounce, GetParam().chatterOnOpening),
                    robotSettings(30)) {}
};

// The default settings allow 10 ms of chatter. A contact that chatters
// longer counts a change it did not make, or hides one it made: never
// without the sign, and the line says which.
TEST_P(ChatterLongerThanTheBounce, GivesTheSignWhereItMayCostAPulse) {
    testing::internal::CaptureStderr();
    const Moves moves = randomMoves(40, 15);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_GT(moves.uncounted, 0);
    EXPECT_THAT(said, testing::ContainsRegex("the pulse switch of axis 1 (changed twice within "
                                             "|read closed and open by turns for )"));
    EXPECT_THAT(said, HasSubstr("its contact chatters longer than bounce = 10 says"));
}

INSTANTIATE_TEST_SUITE_P(Contacts, ChatterLongerThanTheBounce,
                         ::testing::Values(LongChatter{"Chatter15ms", milliseconds(15), true},
                                           LongChatter{"Chatter20msAsItCloses", milliseconds(20),
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The highest pulse rate the default contacts allow at an exchange of
// 3.125 ms with room for a lost answer: 30 a second, a state of 20 ms, less
// 10 ms of bounce, for two confirmations and a lost answer (9.4 ms). The
// contact chatters the whole bounce time as it closes, so that the first
// answers of a closed state often read its bounce: what the library
// measures of the state must not narrow the window below that room.
class AtTheHighestRate : public Imperfect {
protected:
    static emulator::EmulatorConfig fast() {
        emulator::EmulatorConfig config = defaultContacts(milliseconds(10), false);
        config.pulsesPerSecond.fill(30);
        return config;
    }
    static LibraryOptions toldSo() {
        LibraryOptions options = robotSettings(30);
        options.pulsesPerSecond = 30;
        return options;
    }
    AtTheHighestRate() : Imperfect(fast(), toldSo()) {}
};

TEST_F(AtTheHighestRate, EveryMoveIsExact) {
    const Moves moves = randomMoves(40, 16);
    EXPECT_EQ(moves.exact, 40);
    EXPECT_EQ(moves.faults, 0);
    EXPECT_EQ(moves.uncounted, 0);
}

// Exchanges of 3333 us come exactly 24 times a tooth at 25 pulses a second:
// the samples fall at the same places of every tooth, and a state of
// 19.2 ms reads as five or six exchanges, always the same. Told 30 % or
// 23 % of a tooth (24 or 18.4 ms), the contact is within the settings.
class SamplesLockedToTheWheel : public Imperfect, public ::testing::WithParamInterface<int> {
protected:
    static emulator::EmulatorConfig locked() {
        emulator::EmulatorConfig config = robotLine(milliseconds(2), milliseconds(20), 24);
        config.hostTurnaround = microseconds(208);
        return config;
    }
    SamplesLockedToTheWheel() : Imperfect(locked(), robotSettings(GetParam())) {}
};

TEST_P(SamplesLockedToTheWheel, NoMoveFaults) {
    const Moves moves = randomMoves(30, 17);
    EXPECT_EQ(moves.exact, 30);
    EXPECT_EQ(moves.faults, 0);
}

INSTANTIATE_TEST_SUITE_P(Told, SamplesLockedToTheWheel, ::testing::Values(30, 23),
                         [](const auto& info) {
                             return "ContactDuty" + std::to_string(info.param);
                         });

// Behind an adapter whose latency timer is 1 ms an exchange takes 4.1 ms. A
// contact closed 31 % of a tooth (24.8 ms) that chatters 8 ms as it closes:
// its first answers in a closed state often read the bounce. The state it
// measures is no shorter than the 24 ms the settings assume, so it says
// nothing and counts with the settings.
class ClosingChatterBehindAnAdapter : public Imperfect {
protected:
    static emulator::EmulatorConfig adapter() {
        emulator::EmulatorConfig config = defaultContacts(milliseconds(8), false);
        config.contactDutyPercent = 31;
        config.adapterLatency = milliseconds(1);
        return config;
    }
    ClosingChatterBehindAnAdapter() : Imperfect(adapter(), robotSettings(30)) {}
};

TEST_F(ClosingChatterBehindAnAdapter, TheStateMeasuresNoShorterThanItIs) {
    testing::internal::CaptureStderr();
    Move run;
    run.count = 150;
    const Outcome outcome = runAndBook(run);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.fault);
    EXPECT_EQ(outcome.error, 0);
    EXPECT_THAT(said, testing::Not(HasSubstr("stays in one state only"))) << said;
}

} // namespace
