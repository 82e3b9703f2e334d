/*
 * Runs the teaching input on the simulator's virtual clock. A press that starts a jog returns only
 * once the motion has ended, so whatever must happen during it, such as a release or a repeat, is
 * queued with platform().after before the press. The session must be started before input() is
 * first called, since the input is built over it.
 */
#include "tests/teaching_input/input_fixture.h"

#include <cstdlib>

TeachingInput& InputTest::input() {
    if (!input_)
        input_.emplace(*session);
    return *input_;
}

TeachInSession& InputTest::readyFast() {
    sim::SimConfig config;
    // One pulse per millisecond, so a 40 ms jog covers about 40 pulses; the move to 100, 80, 70
    // below leaves that much room towards home.
    config.pulsesPerSecond.fill(1000);
    configureSimulator(config);
    TeachInSession& s = ready();
    robotOf(s).MoveTo(100, 80, 70, NoMove);
    return s;
}

void InputTest::repeat(const KeyStroke& key, int form) {
    KeyStroke release = key;
    release.autoRepeat = true;
    KeyStroke press = key;
    // Form 0 marks both events, form 1 only the release, and form 2 sends an unmarked press alone.
    press.autoRepeat = form == 0;
    if (form != 2) {
        EXPECT_TRUE(input().keyReleased(release));
    }
    EXPECT_TRUE(input().keyPressed(press));
}

void InputTest::repeatUntil(const KeyStroke& key, uint64_t untilMs,
                            const std::function<void()>& whileRepeating) {
    int form = 0;
    for (uint64_t ms = 660; ms < untilMs; ms += 40) {
        // Captured by value, because the callbacks run after this function has returned.
        platform().after(ms, [this, key, form, whileRepeating] {
            if (whileRepeating)
                whileRepeating();
            repeat(key, form);
        });
        form = (form + 1) % 3;
    }
}

void InputTest::expectJogUntilRelease(int axis, int direction, const std::function<void()>& press,
                                      const std::function<void()>& release) {
    const Positions before = truth();
    OperatingMode modeWhileJogging = OperatingMode::Creating;
    int directionWhileJogging = 0;
    int32_t atRelease = 0;
    platform().after(40, [&] {
        modeWhileJogging = session->mode();
        directionWhileJogging = sim().motorDirection(axis);
        atRelease = sim().truePosition(axis);
        release();
    });
    press();

    EXPECT_EQ(modeWhileJogging, OperatingMode::TeachIn);
    EXPECT_EQ(directionWhileJogging, direction);
    EXPECT_EQ(sim().motorDirection(axis), 0);
    EXPECT_LE(std::abs(sim().truePosition(axis) - atRelease), 1)
        << "stopped within a poll of the release";
    EXPECT_GE(std::abs(atRelease - before[axisIndex(axis)]), 30);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(view.motions.back().positions, booked());
    for (const int other : JoggedAxes) {
        if (other != axis) {
            EXPECT_EQ(truth()[axisIndex(other)], before[axisIndex(other)]) << other;
        }
    }
    EXPECT_FALSE(motionUnderWay());
    EXPECT_EQ(session->mode(), OperatingMode::TeachIn);
}
