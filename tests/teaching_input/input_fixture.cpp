#include "tests/teaching_input/input_fixture.h"

TeachingInput& InputTest::input() {
    if (!input_)
        input_.emplace(*session);
    return *input_;
}

TeachInSession& InputTest::readyFast() {
    sim::SimConfig config;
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
        platform().after(ms, [this, key, form, whileRepeating] {
            if (whileRepeating)
                whileRepeating();
            repeat(key, form);
        });
        form = (form + 1) % 3;
    }
}
