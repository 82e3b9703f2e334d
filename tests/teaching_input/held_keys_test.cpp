// Jogging by key: a held jog key jogs until its release, which stops the
// axis within one poll and books where it stands; the key's auto-repeat, in
// every form a window system sends it, neither stops nor restarts a jog;
// Shift moves one pulse per press; losing the keyboard is a release, and so
// is letting go of Ctrl for a Ctrl jog.
#include "tests/teaching_input/input_fixture.h"

#include <string>
#include <vector>

namespace {

using KeysTest = InputTest;

struct HeldKeyCase {
    const char* name;
    KeyStroke key;
    int axis;
    int direction; // of the axis's motor: 1 home, 2 away
};

class HeldKeyTest : public KeysTest, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKeyTest, JogsUntilReleasedAndStopsWithinOnePoll) {
    const HeldKeyCase& c = GetParam();
    readyFast();
    TeachingInput& in = input();
    KeyStroke release = c.key;
    // Released with no modifier left down, as a user lets go of them first.
    release.modifiers = c.key.modifiers & Qt::KeypadModifier;
    expectJogUntilRelease(
        c.axis, c.direction, [&] { EXPECT_TRUE(in.keyPressed(c.key)); },
        [&] { in.keyReleased(release); });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    ::testing::Values(
        HeldKeyCase{"CtrlRight", stroke(Qt::Key_Right, kCtrl, kRightKey), 1, 2},
        HeldKeyCase{"CtrlDown", stroke(Qt::Key_Down, kCtrl, kDownKey), 2, 1},
        HeldKeyCase{"Keypad8", stroke(Qt::Key_8, kKeypad, kKeypad8), 2, 2},
        HeldKeyCase{"Keypad9NumLockOff", stroke(Qt::Key_PageUp, kKeypad, kKeypad9), 3, 1},
        HeldKeyCase{"CtrlPageDown", stroke(Qt::Key_PageDown, kCtrl, kPageDownKey), 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, AutoRepeatNeverStopsAHeldJog) {
    ready(); // 25 pulses a second, as the robots go
    TeachingInput& in = input();
    std::vector<int> directions;
    repeatUntil(ctrlRight(), 1500, [&] { directions.push_back(sim().motorDirection(1)); });
    int32_t atRelease = 0;
    platform().after(1500, [&] {
        atRelease = truth()[0];
        in.keyReleased(ctrlRight());
    });
    in.keyPressed(ctrlRight());

    ASSERT_EQ(directions.size(), 21u);
    for (size_t i = 0; i < directions.size(); ++i)
        EXPECT_EQ(directions[i], 2) << "running at repeat " << i;
    EXPECT_NEAR(atRelease, 1500 * 25 / 1000, 1) << "ran the whole time it was held";
    EXPECT_EQ(truth()[0], atRelease);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(sim().motorDirection(1), 0);
}

TEST_F(KeysTest, AutoRepeatNeverRestartsAJogThatEnded) {
    // Ended by Escape, and by the axis's end, while the key is still held.
    TeachInSession& s = ready();
    TeachingInput& in = input();
    platform().after(500, [&] { platform().pressEscape(); });
    repeatUntil(ctrlRight(), 1500);
    in.keyPressed(ctrlRight());
    const Positions stopped = truth();
    EXPECT_GT(stopped[0], 0);
    EXPECT_EQ(booked(), stopped);
    // The repeats still to come, until the key is let go.
    platform().advanceMs(1500);
    platform().processEvents();
    EXPECT_EQ(truth(), stopped) << "no repeat started the column again";
    EXPECT_EQ(sim().motorDirection(1), 0);
    in.keyReleased(ctrlRight());
    EXPECT_TRUE(robotOf(s).HaltRequest) << "the release only asks for a stop, as the mouse's";

    // Held to the end of the arm's way down.
    const KeyStroke down = stroke(Qt::Key_PageDown, kCtrl, kPageDownKey);
    in.keyPressed(down);
    ASSERT_EQ(truth()[2], robotOf(s).AxisLimit(3));
    for (int form = 0; form < 3; ++form)
        repeat(down, form);
    EXPECT_EQ(sim().motorDirection(3), 0);
    EXPECT_FALSE(motionUnderWay());
    in.keyReleased(down);
}

TEST_F(KeysTest, ShiftMovesOnePulsePerPressAndHoldingDoesNotRepeat) {
    TeachInSession& s = ready();
    TeachingInput& in = input();
    // Ctrl+Shift+Right and the keypad's 6 with Shift (Right under Num Lock).
    const KeyStroke keys[] = {stroke(Qt::Key_Right, kCtrl | kShift, kRightKey),
                              stroke(Qt::Key_Right, kKeypad | kShift, kKeypad6)};
    int32_t expected = 0;
    for (const KeyStroke& key : keys) {
        SCOPED_TRACE(key.physicalKey);
        for (int press = 0; press < 2; ++press) {
            EXPECT_TRUE(in.keyPressed(key));
            ++expected;
            EXPECT_EQ(truth()[0], expected);
            EXPECT_EQ(booked(), truth());
            // Held: the repeats move nothing.
            for (int form = 0; form < 3; ++form)
                repeat(key, form);
            platform().advanceMs(100);
            EXPECT_EQ(truth()[0], expected);
            EXPECT_TRUE(in.keyReleased(key));
            EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
        }
    }
    // And towards home, one pulse.
    in.keyPressed(stroke(Qt::Key_Left, kCtrl | kShift, kLeftKey));
    EXPECT_EQ(truth()[0], expected - 1);
    EXPECT_EQ(booked(), truth());
}

TEST_F(KeysTest, LosingTheKeyboardIsARelease) {
    readyFast();
    TeachingInput& in = input();
    int32_t atLoss = 0;
    platform().after(40, [&] {
        atLoss = truth()[0];
        in.keyboardLost();
    });
    // The key is still held when the keyboard comes back: the repeats that
    // come then start nothing.
    platform().after(60, [&] {
        for (int form = 0; form < 3; ++form)
            repeat(ctrlRight(), form);
    });
    in.keyPressed(ctrlRight());
    EXPECT_LE(truth()[0] - atLoss, 1);
    EXPECT_EQ(booked(), truth());
    platform().advanceMs(100);
    platform().processEvents();
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(sim().motorDirection(1), 0);

    // Let go and pressed again: a new jog.
    in.keyReleased(ctrlRight());
    const int32_t before = truth()[0];
    platform().after(20, [&] { in.keyReleased(ctrlRight()); });
    in.keyPressed(ctrlRight());
    EXPECT_GT(truth()[0], before + 10);
}

TEST_F(KeysTest, LettingGoOfCtrlEndsACtrlJog) {
    readyFast();
    TeachingInput& in = input();
    int32_t atRelease = 0;
    bool plainRightTaken = false;
    platform().after(40, [&] {
        atRelease = truth()[0];
        in.keyReleased(stroke(Qt::Key_Control, {}, kControlKey));
    });
    // Right goes on repeating without Ctrl: neither the list's nor a jog.
    platform().after(
        50, [&] { plainRightTaken = in.keyPressed(stroke(Qt::Key_Right, {}, kRightKey, true)); });
    in.keyPressed(ctrlRight());
    EXPECT_LE(truth()[0] - atRelease, 1);
    EXPECT_EQ(booked(), truth());
    platform().advanceMs(100);
    platform().processEvents();
    EXPECT_TRUE(plainRightTaken);
    EXPECT_EQ(booked(), truth());
    // Its own release then is the key's last.
    EXPECT_TRUE(in.keyReleased(stroke(Qt::Key_Right, {}, kRightKey)));
    EXPECT_FALSE(in.keyPressed(stroke(Qt::Key_Right, {}, kRightKey))) << "the list's again";
}

} // namespace
