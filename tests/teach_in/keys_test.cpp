// The keys that teach, as session commands on the virtual clock: a held jog
// key jogs until its release, which stops the axis within one poll and
// books where it stands; the key's auto-repeat, in every form a window system
// sends it, neither stops nor restarts a jog; losing the keyboard is a
// release; Shift moves one pulse per press; and the keys do nothing outside
// mode 3 and never take a key that is not theirs.
#include "app/teach_in/teach_keys.h"
#include "tests/teach_in/session_fixture.h"

#include <functional>
#include <optional>

namespace {

// Physical key numbers, as X11 gives them.
constexpr quint32 kControlKey = 37;
constexpr quint32 kRightKey = 114;
constexpr quint32 kDownKey = 116;
constexpr quint32 kKeypad8 = 80;
constexpr quint32 kKeypad6 = 85;
constexpr quint32 kPlusKey = 21;

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

KeyStroke stroke(int key, Qt::KeyboardModifiers modifiers, quint32 physical,
                 bool autoRepeat = false) {
    return {key, modifiers, physical, autoRepeat};
}

// Ctrl+Right: the column to the right.
KeyStroke ctrlRight(bool autoRepeat = false) {
    return stroke(Qt::Key_Right, kCtrl, kRightKey, autoRepeat);
}

// --- The table of keys --------------------------------------------------

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<TeachKey> expected;
};

constexpr AxisDirection kHome = AxisDirection::TowardsHome;
constexpr AxisDirection kLimit = AxisDirection::TowardsLimit;

TeachKey jogKey(int axis, AxisDirection direction, bool withControl) {
    TeachKey key;
    key.axis = axis;
    key.direction = direction;
    key.withControl = withControl;
    return key;
}

TeachKey pulseKey(int axis, AxisDirection direction, bool withControl) {
    TeachKey key = jogKey(axis, direction, withControl);
    key.action = TeachKeyAction::Pulse;
    return key;
}

TeachKey gripperKey(GripperCommand command) {
    TeachKey key;
    key.action = TeachKeyAction::Gripper;
    key.gripper = command;
    return key;
}

const KeyCase kKeyCases[] = {
    {"Ctrl+Left", Qt::Key_Left, kCtrl, jogKey(ColumnAxis, kHome, true)},
    {"Ctrl+Right", Qt::Key_Right, kCtrl, jogKey(ColumnAxis, kLimit, true)},
    {"Ctrl+Up", Qt::Key_Up, kCtrl, jogKey(ArmHorizontalAxis, kLimit, true)},
    {"Ctrl+Down", Qt::Key_Down, kCtrl, jogKey(ArmHorizontalAxis, kHome, true)},
    {"Ctrl+PageUp", Qt::Key_PageUp, kCtrl, jogKey(ArmVerticalAxis, kHome, true)},
    {"Ctrl+PageDown", Qt::Key_PageDown, kCtrl, jogKey(ArmVerticalAxis, kLimit, true)},
    {"Ctrl+Plus", Qt::Key_Plus, kCtrl, gripperKey(GripperCommand::Close)},
    {"Ctrl+Shift+Plus, where + is shifted", Qt::Key_Plus, kCtrl | kShift,
     gripperKey(GripperCommand::Close)},
    {"Ctrl+Minus", Qt::Key_Minus, kCtrl, gripperKey(GripperCommand::Open)},
    {"Ctrl+Shift+Right", Qt::Key_Right, kCtrl | kShift, pulseKey(ColumnAxis, kLimit, true)},
    {"Ctrl+Shift+PageDown", Qt::Key_PageDown, kCtrl | kShift,
     pulseKey(ArmVerticalAxis, kLimit, true)},
    {"keypad 4", Qt::Key_4, kKeypad, jogKey(ColumnAxis, kHome, false)},
    {"keypad 6", Qt::Key_6, kKeypad, jogKey(ColumnAxis, kLimit, false)},
    {"keypad 8", Qt::Key_8, kKeypad, jogKey(ArmHorizontalAxis, kLimit, false)},
    {"keypad 2", Qt::Key_2, kKeypad, jogKey(ArmHorizontalAxis, kHome, false)},
    {"keypad 9", Qt::Key_9, kKeypad, jogKey(ArmVerticalAxis, kHome, false)},
    {"keypad 3", Qt::Key_3, kKeypad, jogKey(ArmVerticalAxis, kLimit, false)},
    {"keypad +", Qt::Key_Plus, kKeypad, gripperKey(GripperCommand::Close)},
    {"keypad -", Qt::Key_Minus, kKeypad, gripperKey(GripperCommand::Open)},
    {"keypad 6 with Num Lock off", Qt::Key_Right, kKeypad, jogKey(ColumnAxis, kLimit, false)},
    {"keypad 9 with Num Lock off", Qt::Key_PageUp, kKeypad, jogKey(ArmVerticalAxis, kHome, false)},
    {"keypad 6 with Ctrl", Qt::Key_6, kKeypad | kCtrl, jogKey(ColumnAxis, kLimit, false)},
    // Shift turns the keypad's digits into arrows under Num Lock.
    {"Shift+keypad 4", Qt::Key_Left, kKeypad | kShift, pulseKey(ColumnAxis, kHome, false)},
    {"Shift+keypad 3", Qt::Key_PageDown, kKeypad | kShift,
     pulseKey(ArmVerticalAxis, kLimit, false)},
    // The list's, the buttons' and the menus' keys stay theirs.
    {"Right", Qt::Key_Right, {}, std::nullopt},
    {"Shift+Down", Qt::Key_Down, kShift, std::nullopt},
    {"PageDown", Qt::Key_PageDown, {}, std::nullopt},
    {"4 on the main keys", Qt::Key_4, {}, std::nullopt},
    {"Ctrl+4 on the main keys", Qt::Key_4, kCtrl, std::nullopt},
    {"Alt+Right", Qt::Key_Right, Qt::AltModifier, std::nullopt},
    {"Ctrl+Alt+Right", Qt::Key_Right, kCtrl | Qt::AltModifier, std::nullopt},
    {"Meta+keypad 6", Qt::Key_6, kKeypad | Qt::MetaModifier, std::nullopt},
    {"Ctrl+Z", Qt::Key_Z, kCtrl, std::nullopt},
    {"keypad 5", Qt::Key_5, kKeypad, std::nullopt},
    {"keypad Enter", Qt::Key_Enter, kKeypad, std::nullopt},
};

TEST(TeachKeys, EachKeyAndWhatItDoes) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        const std::optional<TeachKey> found = teachKeyFor(c.key, c.modifiers);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->action, c.expected->action);
        if (found->action == TeachKeyAction::Gripper) {
            EXPECT_EQ(found->gripper, c.expected->gripper);
        } else {
            EXPECT_EQ(found->axis, c.expected->axis);
            EXPECT_EQ(found->direction, c.expected->direction);
            EXPECT_EQ(found->withControl, c.expected->withControl);
        }
    }
}

// --- Jogging by key -------------------------------------------------------

class KeysTest : public SessionTest {
protected:
    // At 1,000 pulses a second an axis moves a pulse in each poll of the
    // wait (the interface answers every millisecond).
    TeachInSession& readyFast() {
        sim::SimConfig config;
        config.pulsesPerSecond.fill(1000);
        configureSimulator(config);
        TeachInSession& s = ready();
        robotOf(s).MoveTo(100, 80, 70, NoMove);
        return s;
    }

    // The auto-repeat of a held key in the three forms it reaches the
    // session: a pair Qt marked; a pair whose release only the X server's
    // key state marked (Qt did not yet see the press behind it); and a press
    // alone, which Qt does not mark where the server sends no releases.
    void repeat(const KeyStroke& key, int form) {
        KeyStroke release = key;
        release.autoRepeat = true;
        KeyStroke press = key;
        press.autoRepeat = form == 0;
        if (form != 2) {
            EXPECT_TRUE(session->keyReleased(release));
        }
        EXPECT_TRUE(session->keyPressed(press));
    }

    // Repeats of `key` every 40 ms from 660 ms after now (the X server's
    // default) until `untilMs` from now, each form in turn; `whileRepeating`
    // runs before each.
    void repeatUntil(const KeyStroke& key, uint64_t untilMs,
                     const std::function<void()>& whileRepeating = {}) {
        int form = 0;
        for (uint64_t ms = 660; ms < untilMs; ms += 40) {
            platform().after(ms, [this, key, form, whileRepeating] {
                if (whileRepeating)
                    whileRepeating();
                repeat(key, form);
            });
            form = (form + 1) % 3;
        }
    }
};

struct HeldKeyCase {
    const char* name;
    KeyStroke key;
    int axis;
    int direction; // of the axis's motor: 1 home, 2 away
};

class HeldKeyTest : public KeysTest, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKeyTest, JogsUntilReleasedAndStopsWithinOnePoll) {
    const HeldKeyCase& c = GetParam();
    TeachInSession& s = readyFast();
    const Positions before = truth();
    OperatingMode modeWhileJogging = OperatingMode::Creating;
    int directionWhileJogging = 0;
    int32_t atRelease = 0;
    KeyStroke release = c.key;
    // Released with no modifier left down, as a user lets go of them first.
    release.modifiers = c.key.modifiers & Qt::KeypadModifier;
    platform().after(40, [&] {
        modeWhileJogging = s.mode();
        directionWhileJogging = sim().motorDirection(c.axis);
        atRelease = sim().truePosition(c.axis);
        s.keyReleased(release);
    });
    EXPECT_TRUE(s.keyPressed(c.key));

    EXPECT_EQ(modeWhileJogging, OperatingMode::TeachIn);
    EXPECT_EQ(directionWhileJogging, c.direction);
    EXPECT_EQ(sim().motorDirection(c.axis), 0);
    EXPECT_LE(std::abs(sim().truePosition(c.axis) - atRelease), 1)
        << "stopped within a poll of the release";
    EXPECT_GE(std::abs(atRelease - before[c.axis - 1]), 30);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(view.motions.back().positions, booked());
    for (int axis = 1; axis <= 3; ++axis) {
        if (axis != c.axis) {
            EXPECT_EQ(truth()[axis - 1], before[axis - 1]) << axis;
        }
    }
    EXPECT_FALSE(motionUnderWay());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    ::testing::Values(HeldKeyCase{"CtrlRight", stroke(Qt::Key_Right, kCtrl, kRightKey), 1, 2},
                      HeldKeyCase{"CtrlDown", stroke(Qt::Key_Down, kCtrl, kDownKey), 2, 1},
                      HeldKeyCase{"Keypad8", stroke(Qt::Key_8, kKeypad, kKeypad8), 2, 2},
                      HeldKeyCase{"Keypad9NumLockOff", stroke(Qt::Key_PageUp, kKeypad, 81), 3, 1},
                      HeldKeyCase{"CtrlPageDown", stroke(Qt::Key_PageDown, kCtrl, 117), 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, AutoRepeatNeverStopsAHeldJog) {
    TeachInSession& s = ready(); // 25 pulses a second, as the robots go
    std::vector<int> directions;
    repeatUntil(ctrlRight(), 1500, [&] { directions.push_back(sim().motorDirection(1)); });
    int32_t atRelease = 0;
    platform().after(1500, [&] {
        atRelease = truth()[0];
        s.keyReleased(ctrlRight());
    });
    s.keyPressed(ctrlRight());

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
    platform().after(500, [&] { platform().pressEscape(); });
    repeatUntil(ctrlRight(), 1500);
    s.keyPressed(ctrlRight());
    const Positions stopped = truth();
    EXPECT_GT(stopped[0], 0);
    EXPECT_EQ(booked(), stopped);
    // The repeats still to come, until the key is let go.
    platform().advanceMs(1500);
    platform().processEvents();
    EXPECT_EQ(truth(), stopped) << "no repeat started the column again";
    EXPECT_EQ(sim().motorDirection(1), 0);
    s.keyReleased(ctrlRight());
    EXPECT_TRUE(robotOf(s).HaltRequest) << "the release only asks for a stop, as the mouse's";

    // Held to the end of the arm's way down.
    const KeyStroke down = stroke(Qt::Key_PageDown, kCtrl, 117);
    s.keyPressed(down);
    ASSERT_EQ(truth()[2], robotOf(s).AxisLimit(3));
    for (int form = 0; form < 3; ++form)
        repeat(down, form);
    EXPECT_EQ(sim().motorDirection(3), 0);
    EXPECT_FALSE(motionUnderWay());
    s.keyReleased(down);
}

TEST_F(KeysTest, ShiftMovesOnePulsePerPressAndHoldingDoesNotRepeat) {
    TeachInSession& s = ready();
    // Ctrl+Shift+Right and the keypad's 6 with Shift (Right under Num Lock).
    const KeyStroke keys[] = {stroke(Qt::Key_Right, kCtrl | kShift, kRightKey),
                              stroke(Qt::Key_Right, kKeypad | kShift, kKeypad6)};
    int32_t expected = 0;
    for (const KeyStroke& key : keys) {
        SCOPED_TRACE(key.physicalKey);
        for (int press = 0; press < 2; ++press) {
            EXPECT_TRUE(s.keyPressed(key));
            ++expected;
            EXPECT_EQ(truth()[0], expected);
            EXPECT_EQ(booked(), truth());
            // Held: the repeats move nothing.
            for (int form = 0; form < 3; ++form)
                repeat(key, form);
            platform().advanceMs(100);
            EXPECT_EQ(truth()[0], expected);
            EXPECT_TRUE(s.keyReleased(key));
            EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
        }
    }
    // And towards home, one pulse.
    s.keyPressed(stroke(Qt::Key_Left, kCtrl | kShift, 113));
    EXPECT_EQ(truth()[0], expected - 1);
    EXPECT_EQ(booked(), truth());
}

TEST_F(KeysTest, LosingTheKeyboardIsARelease) {
    TeachInSession& s = readyFast();
    int32_t atLoss = 0;
    platform().after(40, [&] {
        atLoss = truth()[0];
        s.keyboardLost();
    });
    // The key is still held when the keyboard comes back: the repeats that
    // come then start nothing.
    platform().after(60, [&] {
        for (int form = 0; form < 3; ++form)
            repeat(ctrlRight(), form);
    });
    s.keyPressed(ctrlRight());
    EXPECT_LE(truth()[0] - atLoss, 1);
    EXPECT_EQ(booked(), truth());
    platform().advanceMs(100);
    platform().processEvents();
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(sim().motorDirection(1), 0);

    // Let go and pressed again: a new jog.
    s.keyReleased(ctrlRight());
    const int32_t before = truth()[0];
    platform().after(20, [&] { s.keyReleased(ctrlRight()); });
    s.keyPressed(ctrlRight());
    EXPECT_GT(truth()[0], before + 10);
}

TEST_F(KeysTest, LettingGoOfCtrlEndsACtrlJog) {
    TeachInSession& s = readyFast();
    int32_t atRelease = 0;
    bool plainRightTaken = false;
    platform().after(40, [&] {
        atRelease = truth()[0];
        s.keyReleased(stroke(Qt::Key_Control, {}, kControlKey));
    });
    // Right goes on repeating without Ctrl: neither the list's nor a jog.
    platform().after(
        50, [&] { plainRightTaken = s.keyPressed(stroke(Qt::Key_Right, {}, kRightKey, true)); });
    s.keyPressed(ctrlRight());
    EXPECT_LE(truth()[0] - atRelease, 1);
    EXPECT_EQ(booked(), truth());
    platform().advanceMs(100);
    platform().processEvents();
    EXPECT_TRUE(plainRightTaken);
    EXPECT_EQ(booked(), truth());
    // Its own release then is the key's last.
    EXPECT_TRUE(s.keyReleased(stroke(Qt::Key_Right, {}, kRightKey)));
    EXPECT_FALSE(s.keyPressed(stroke(Qt::Key_Right, {}, kRightKey))) << "the list's again";
}

TEST_F(KeysTest, AnotherTeachingKeyWhileAJogKeyIsHeldIsIgnored) {
    TeachInSession& s = readyFast();
    const Positions before = truth();
    const KeyStroke forward = stroke(Qt::Key_8, kKeypad, kKeypad8);
    const KeyStroke pulse = stroke(Qt::Key_Right, kKeypad | kShift, kKeypad6);
    const KeyStroke plus = stroke(Qt::Key_Plus, kCtrl, kPlusKey);
    bool taken = true;
    platform().after(
        10, [&] { taken = s.keyPressed(forward) && s.keyPressed(pulse) && s.keyPressed(plus); });
    platform().after(20, [&] {
        s.keyReleased(forward);
        s.keyReleased(pulse);
        s.keyReleased(plus);
    });
    int32_t atRelease = 0;
    platform().after(40, [&] {
        atRelease = truth()[0];
        s.keyReleased(ctrlRight());
    });
    s.keyPressed(ctrlRight());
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
    const KeyStroke forward = stroke(Qt::Key_8, kKeypad, kKeypad8);
    const KeyStroke pulse = stroke(Qt::Key_Right, kKeypad | kShift, kKeypad6);
    const KeyStroke plus = stroke(Qt::Key_Plus, kCtrl, kPlusKey);
    EXPECT_TRUE(s.keyPressed(ctrlRight()));
    ASSERT_EQ(truth()[0], robotOf(s).AxisLimit(ColumnAxis)) << "held to the column's end";
    ASSERT_FALSE(motionUnderWay());
    const Positions atEnd = truth();
    const size_t reportsAtEnd = view.motions.size();

    for (const KeyStroke& key : {forward, pulse, plus}) {
        SCOPED_TRACE(key.physicalKey);
        EXPECT_TRUE(s.keyPressed(key)) << "taken, as the session's";
        platform().advanceMs(100);
        EXPECT_TRUE(s.keyReleased(key));
        EXPECT_EQ(truth(), atEnd);
        EXPECT_FALSE(robotOf(s).HaltRequest) << "its release stopped nothing";
    }
    EXPECT_EQ(view.motions.size(), reportsAtEnd) << "nothing moved";
    EXPECT_EQ(stateOf(s).LineValues[3], 0) << "the gripper command was not taken";

    // Pressed while the first is held and still held after its release: it
    // counts as held, and its repeats start nothing.
    EXPECT_TRUE(s.keyPressed(forward));
    EXPECT_TRUE(s.keyReleased(ctrlRight()));
    for (int form = 0; form < 3; ++form)
        repeat(forward, form);
    EXPECT_EQ(truth(), atEnd);
    s.keyReleased(forward);

    // Once the first is let go, the others act again.
    platform().after(40, [&] { s.keyReleased(forward); });
    EXPECT_TRUE(s.keyPressed(forward));
    EXPECT_GT(truth()[1], atEnd[1]);
    EXPECT_EQ(booked(), truth());
}

TEST_F(KeysTest, TheyDoNothingOutsideModeThreeButStayTheSessions) {
    TeachInSession& s = open();
    const KeyStroke keys[] = {ctrlRight(), stroke(Qt::Key_Right, kCtrl | kShift, kRightKey),
                              stroke(Qt::Key_Plus, kCtrl, kPlusKey)};
    const auto pressAll = [&] {
        for (const KeyStroke& key : keys) {
            EXPECT_TRUE(s.keyPressed(key));
            EXPECT_TRUE(s.keyReleased(key));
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

    EXPECT_FALSE(s.keyPressed(stroke(Qt::Key_Right, {}, kRightKey)));
    EXPECT_FALSE(s.keyReleased(stroke(Qt::Key_Right, {}, kRightKey)));
    EXPECT_FALSE(s.keyPressed(stroke(Qt::Key_Z, kCtrl, 52)));
}

TEST_F(KeysTest, GripperKeysClickPlusAndMinus) {
    TeachInSession& s = ready("G");
    OperatingMode modeDuring = OperatingMode::Creating;
    platform().after(20, [&] { modeDuring = s.mode(); });
    EXPECT_TRUE(s.keyPressed(stroke(Qt::Key_Minus, kKeypad, 82)));
    EXPECT_EQ(modeDuring, OperatingMode::Run);
    EXPECT_EQ(truth()[3], 28);
    EXPECT_EQ(stateOf(s).LineValues[3], GripperOpen);
    s.keyReleased(stroke(Qt::Key_Minus, kKeypad, 82));
    EXPECT_TRUE(s.keyPressed(stroke(Qt::Key_Plus, kCtrl | kShift, kPlusKey)));
    EXPECT_EQ(truth()[3], 0);
    EXPECT_EQ(stateOf(s).LineValues[3], GripperClose);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// --- Steps of a number of pulses (the jog symbols' menu) ----------------

struct PulsesCase {
    const char* name;
    AxisDirection direction; // of the column
    int32_t from;
    int32_t pulses;
    int32_t to;
};

class JogPulsesTest : public SessionTest, public ::testing::WithParamInterface<PulsesCase> {};

TEST_P(JogPulsesTest, MovesThatFarWithinHomeAndTheLimit) {
    const PulsesCase& c = GetParam();
    TeachInSession& s = ready();
    robotOf(s).MoveTo(c.from, NoMove, NoMove, NoMove);
    ASSERT_EQ(truth()[0], c.from);
    s.jogPulses(ColumnAxis, c.direction, c.pulses);
    EXPECT_EQ(truth()[0], c.to);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

INSTANTIATE_TEST_SUITE_P(Steps, JogPulsesTest,
                         ::testing::Values(PulsesCase{"TenRight", kLimit, 100, 10, 110},
                                           PulsesCase{"OneLeft", kHome, 100, 1, 99},
                                           PulsesCase{"TenRightNearTheLimit", kLimit, 235, 10, 240},
                                           PulsesCase{"AtTheLimit", kLimit, 240, 1, 240},
                                           PulsesCase{"TenLeftNearHome", kHome, 3, 10, 0},
                                           PulsesCase{"AtHome", kHome, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// From beyond either end of the axis, a step towards that end moves
// nothing, and one the other way moves back towards the workspace: never a
// pulse against the step's direction. The column is booked beyond its limit
// once the limit is lowered below where it stands, and below 0 once a hand
// pushed it away from home and a line drove it back past 0. A move's target
// is capped at the limit (TKelvRobot::MoveTo), so a step back from beyond the
// limit ends at the limit, however few pulses it asked for.
struct BeyondCase {
    const char* name;
    bool belowHome; // otherwise beyond the limit
    AxisDirection direction;
    int32_t pulses;
    bool byKey;    // Shift with the jog key, one pulse; otherwise the step menu's
    int32_t moved; // pulses towards the limit
};

void PrintTo(const BeyondCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int32_t kBeyondLimit = 200; // the limit lowered to 150
constexpr int32_t kBelowHome = -10;

class JogPulsesBeyondTest : public SessionTest, public ::testing::WithParamInterface<BeyondCase> {
protected:
    TeachInSession& readyBeyond(bool belowHome) {
        TeachInSession& s = ready();
        if (belowHome) {
            sim().pushByHand(ColumnAxis, 30);
            robotOf(s).MoveTo(kBelowHome, NoMove, NoMove, NoMove);
        } else {
            robotOf(s).MoveTo(kBeyondLimit, NoMove, NoMove, NoMove);
            robotOf(s).AxisLimit(ColumnAxis) = 150;
        }
        return s;
    }
};

TEST_P(JogPulsesBeyondTest, NeverMovesAgainstTheStep) {
    const BeyondCase& c = GetParam();
    TeachInSession& s = readyBeyond(c.belowHome);
    const int32_t from = c.belowHome ? kBelowHome : kBeyondLimit;
    ASSERT_EQ(booked()[0], from);
    const int32_t trueFrom = truth()[0];
    if (c.byKey) {
        const bool right = c.direction == AxisDirection::TowardsLimit;
        const KeyStroke key =
            stroke(right ? Qt::Key_Right : Qt::Key_Left, kCtrl | kShift, right ? kRightKey : 113);
        EXPECT_TRUE(s.keyPressed(key));
        s.keyReleased(key);
    } else {
        s.jogPulses(ColumnAxis, c.direction, c.pulses);
    }
    EXPECT_EQ(booked()[0], from + c.moved);
    EXPECT_EQ(truth()[0], trueFrom + c.moved);
    EXPECT_EQ(sim().motorDirection(1), 0);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, JogPulsesBeyondTest,
    ::testing::Values(BeyondCase{"BeyondTheLimitOneOn", false, kLimit, 1, false, 0},
                      BeyondCase{"BeyondTheLimitTenOn", false, kLimit, 10, false, 0},
                      BeyondCase{"BeyondTheLimitShiftRight", false, kLimit, 1, true, 0},
                      BeyondCase{"BeyondTheLimitOneBack", false, kHome, 1, false, -50},
                      BeyondCase{"BeyondTheLimitTenBack", false, kHome, 10, false, -50},
                      BeyondCase{"BeyondTheLimitShiftLeft", false, kHome, 1, true, -50},
                      BeyondCase{"BelowHomeOneOn", true, kHome, 1, false, 0},
                      BeyondCase{"BelowHomeTenOn", true, kHome, 10, false, 0},
                      BeyondCase{"BelowHomeShiftLeft", true, kHome, 1, true, 0},
                      BeyondCase{"BelowHomeOneBack", true, kLimit, 1, false, 1},
                      BeyondCase{"BelowHomeTenBack", true, kLimit, 10, false, 10},
                      BeyondCase{"BelowHomeShiftRight", true, kLimit, 1, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, PulseStepsOnlyInModeThreeAndNotOverAnotherMotion) {
    TeachInSession& s = open();
    connect();
    s.jogPulses(ColumnAxis, AxisDirection::TowardsLimit, 10); // mode 2
    EXPECT_EQ(truth(), (Positions{30, 20, 10, 5}));
    driveHome();
    platform().after(200, [&] { s.jogPulses(ArmHorizontalAxis, AxisDirection::TowardsLimit, 10); });
    platform().after(400, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    EXPECT_EQ(truth()[1], 0);
    EXPECT_GT(truth()[0], 0);
}

} // namespace
