// The teaching input over the teach-in session without a window: the session
// on the simulator and the virtual clock (tests/teach_in/session_fixture.h),
// the keys as the window hands them on, and the controls by their tags.
#pragma once

#include "app/teaching_input/teaching_input.h"
#include "tests/teach_in/session_fixture.h"

#include <cstdint>
#include <functional>
#include <optional>

// Physical key numbers, as X11 gives them.
inline constexpr quint32 kControlKey = 37;
inline constexpr quint32 kLeftKey = 113;
inline constexpr quint32 kRightKey = 114;
inline constexpr quint32 kDownKey = 116;
inline constexpr quint32 kPageDownKey = 117;
inline constexpr quint32 kKeypad8 = 80;
inline constexpr quint32 kKeypad9 = 81;
inline constexpr quint32 kKeypadMinus = 82;
inline constexpr quint32 kKeypad6 = 85;
inline constexpr quint32 kPlusKey = 21;
inline constexpr quint32 kZKey = 52;

inline constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
inline constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;
inline constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

inline constexpr AxisDirection kHome = AxisDirection::TowardsHome;
inline constexpr AxisDirection kLimit = AxisDirection::TowardsLimit;

inline KeyStroke stroke(int key, Qt::KeyboardModifiers modifiers, quint32 physical,
                        bool autoRepeat = false) {
    return {key, modifiers, physical, autoRepeat};
}

// Ctrl+Right: the column to the right.
inline KeyStroke ctrlRight(bool autoRepeat = false) {
    return stroke(Qt::Key_Right, kCtrl, kRightKey, autoRepeat);
}

class InputTest : public SessionTest {
protected:
    // The input over the session started last; made at the first use.
    TeachingInput& input();

    // At 1,000 pulses a second an axis moves a pulse in each poll of the
    // wait (the interface answers every millisecond).
    TeachInSession& readyFast();

    // The auto-repeat of a held key in the three forms it reaches the
    // input: a pair Qt marked; a pair whose release only the X server's key
    // state marked (Qt did not yet see the press behind it); and a press
    // alone, which Qt does not mark where the server sends no releases.
    void repeat(const KeyStroke& key, int form);
    // Repeats of `key` every 40 ms from 660 ms after now (the X server's
    // default) until `untilMs` from now, each form in turn; `whileRepeating`
    // runs before each.
    void repeatUntil(const KeyStroke& key, uint64_t untilMs,
                     const std::function<void()>& whileRepeating = {});

    // In mode 3, `press` starts a jog of `axis` that `release`, 40 ms
    // later, ends: the axis's motor ran in `direction` (1 home, 2 away) in
    // mode 3, stopped within a poll of the release and the move booked
    // where it stands; the other axes stayed.
    void expectJogUntilRelease(int axis, int direction, const std::function<void()>& press,
                               const std::function<void()>& release);

private:
    std::optional<TeachingInput> input_;
};
