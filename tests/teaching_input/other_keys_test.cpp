// The keys beside a held jog key, and outside mode 3: while one jog key is
// held every other teaching key and its release are ignored, also once the
// held jog has reached its axis's end; in modes 1, 2 and 4 the teaching keys
// do nothing but stay the input's; the gripper keys click "+" and "-"; and a
// key that is not a teaching key is never taken.
#include "tests/teaching_input/input_fixture.h"

namespace {

using KeysTest = InputTest;

TEST_F(KeysTest, AnotherTeachingKeyWhileAJogKeyIsHeldIsIgnored) {
    TeachInSession& s = readyFast();
    TeachingInput& in = input();
    const Positions before = truth();
    const KeyStroke forward = stroke(Qt::Key_8, kKeypad, kKeypad8);
    const KeyStroke pulse = stroke(Qt::Key_Right, kKeypad | kShift, kKeypad6);
    const KeyStroke plus = stroke(Qt::Key_Plus, kCtrl, kPlusKey);
    bool taken = true;
    platform().after(
        10, [&] { taken = in.keyPressed(forward) && in.keyPressed(pulse) && in.keyPressed(plus); });
    platform().after(20, [&] {
        in.keyReleased(forward);
        in.keyReleased(pulse);
        in.keyReleased(plus);
    });
    int32_t atRelease = 0;
    platform().after(40, [&] {
        atRelease = truth()[0];
        in.keyReleased(ctrlRight());
    });
    in.keyPressed(ctrlRight());
    EXPECT_TRUE(taken);
    EXPECT_GE(atRelease - before[0], 35) << "their releases did not stop the column";
    EXPECT_LE(truth()[0] - atRelease, 1);
    EXPECT_EQ(truth()[1], before[1]);
    EXPECT_EQ(truth()[3], 0) << "the gripper stayed";
    EXPECT_EQ(stateOf(s).LineValues[3], 0);
    EXPECT_EQ(booked(), truth());
}

// The held jog has reached its axis's end: its motion is over, but the key
// is still held, so every other teaching key is still ignored, and so is
// its release, until the first key is let go.
TEST_F(KeysTest, AnotherTeachingKeyIsIgnoredAlsoOnceTheHeldJogHasReachedItsEnd) {
    TeachInSession& s = readyFast();
    TeachingInput& in = input();
    const KeyStroke forward = stroke(Qt::Key_8, kKeypad, kKeypad8);
    const KeyStroke pulse = stroke(Qt::Key_Right, kKeypad | kShift, kKeypad6);
    const KeyStroke plus = stroke(Qt::Key_Plus, kCtrl, kPlusKey);
    EXPECT_TRUE(in.keyPressed(ctrlRight()));
    ASSERT_EQ(truth()[0], robotOf(s).AxisLimit(ColumnAxis)) << "held to the column's end";
    ASSERT_FALSE(motionUnderWay());
    const Positions atEnd = truth();
    const size_t reportsAtEnd = view.motions.size();

    for (const KeyStroke& key : {forward, pulse, plus}) {
        SCOPED_TRACE(key.physicalKey);
        EXPECT_TRUE(in.keyPressed(key)) << "taken, as the session's";
        platform().advanceMs(100);
        EXPECT_TRUE(in.keyReleased(key));
        EXPECT_EQ(truth(), atEnd);
        EXPECT_FALSE(robotOf(s).HaltRequest) << "its release stopped nothing";
    }
    EXPECT_EQ(view.motions.size(), reportsAtEnd) << "nothing moved";
    EXPECT_EQ(stateOf(s).LineValues[3], 0) << "the gripper command was not taken";

    // Pressed while the first is held and still held after its release: it
    // counts as held, and its repeats start nothing.
    EXPECT_TRUE(in.keyPressed(forward));
    EXPECT_TRUE(in.keyReleased(ctrlRight()));
    for (int form = 0; form < 3; ++form)
        repeat(forward, form);
    EXPECT_EQ(truth(), atEnd);
    in.keyReleased(forward);

    // Once the first is let go, the others act again.
    platform().after(40, [&] { in.keyReleased(forward); });
    EXPECT_TRUE(in.keyPressed(forward));
    EXPECT_GT(truth()[1], atEnd[1]);
    EXPECT_EQ(booked(), truth());
}

TEST_F(KeysTest, TheyDoNothingOutsideModeThreeButStayTheSessions) {
    TeachInSession& s = open();
    TeachingInput& in = input();
    const KeyStroke keys[] = {ctrlRight(), stroke(Qt::Key_Right, kCtrl | kShift, kRightKey),
                              stroke(Qt::Key_Plus, kCtrl, kPlusKey)};
    const auto pressAll = [&] {
        for (const KeyStroke& key : keys) {
            EXPECT_TRUE(in.keyPressed(key));
            EXPECT_TRUE(in.keyReleased(key));
        }
    };
    const Positions atStart = truth();
    pressAll(); // mode 1
    connect();
    pressAll(); // mode 2
    EXPECT_EQ(truth(), atStart);
    driveHome();
    setScript({line(0, 0, 0, 0), line(10, 10, 10, 0)});
    platform().after(100, [&] { pressAll(); }); // mode 4
    s.runScript();
    EXPECT_EQ(truth(), (Positions{10, 10, 10, 28}));
    EXPECT_EQ(stateOf(s).LineValues[3], 0);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);

    EXPECT_FALSE(in.keyPressed(stroke(Qt::Key_Right, {}, kRightKey)));
    EXPECT_FALSE(in.keyReleased(stroke(Qt::Key_Right, {}, kRightKey)));
    EXPECT_FALSE(in.keyPressed(stroke(Qt::Key_Z, kCtrl, kZKey)));
}

TEST_F(KeysTest, GripperKeysClickPlusAndMinus) {
    TeachInSession& s = ready("G");
    TeachingInput& in = input();
    OperatingMode modeDuring = OperatingMode::Creating;
    platform().after(20, [&] { modeDuring = s.mode(); });
    EXPECT_TRUE(in.keyPressed(stroke(Qt::Key_Minus, kKeypad, kKeypadMinus)));
    EXPECT_EQ(modeDuring, OperatingMode::Run);
    EXPECT_EQ(truth()[3], 28);
    EXPECT_EQ(stateOf(s).LineValues[3], GripperOpen);
    in.keyReleased(stroke(Qt::Key_Minus, kKeypad, kKeypadMinus));
    EXPECT_TRUE(in.keyPressed(stroke(Qt::Key_Plus, kCtrl | kShift, kPlusKey)));
    EXPECT_EQ(truth()[3], 0);
    EXPECT_EQ(stateOf(s).LineValues[3], GripperClose);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

} // namespace
