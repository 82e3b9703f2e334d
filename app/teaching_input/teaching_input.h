// TeachingInput: the one way in for what the user teaches with. The keys
// (teach_keys.h) and the main window's controls, by their tags
// (control_tags.h), become the session's driving commands here; the window
// only hands their events on. It holds what the input itself must remember:
// the teaching keys held down and the jog one of them runs.
//
// A key held down repeats: the window system sends further presses, on X11
// as release and press pairs. Only the first press of a key acts, and only a
// release that is not a repeat's ends its jog. A key counts as down from its
// first press (or a repeat seen of it) until its own release, so that a
// repeat never starts anything, whatever the window system marked it as.
#pragma once

#include "app/teaching_input/teach_keys.h"

#include <QtGlobal>
#include <optional>
#include <set>

class TeachInSession;

class TeachingInput {
public:
    // `session` must outlive the input.
    explicit TeachingInput(TeachInSession& session);

    TeachingInput(const TeachingInput&) = delete;
    TeachingInput& operator=(const TeachingInput&) = delete;

    // The keys, as the window hands them on. A press answers whether it was
    // a teaching key, which is then the input's alone; in modes other than 3
    // such keys do nothing. A jog key jogs until its release, the loss of the
    // keyboard, Ctrl let go (for a Ctrl jog), the end of the axis or Escape;
    // auto-repeat starts and stops nothing, and another teaching key while a
    // jog key is held is ignored, its release too. A release answers whether
    // it was of a key the input had taken.
    bool keyPressed(const KeyStroke& stroke);
    bool keyReleased(const KeyStroke& stroke);
    // The window lost the keyboard: its releases go elsewhere now.
    void keyboardLost();

    // The mouse, by the tag of the control it acts on. A jog symbol pressed
    // ("shpMotMouseDown") jogs until a mouse button is released anywhere
    // ("shpMotMouseUp", and the release watch while the jog runs).
    void jogSymbolPressed(int tag);
    void mouseReleased();
    // A jog symbol's step menu opens only while no motion runs: its event
    // loop would hold up the motion's wait.
    bool stepMenuMayOpen() const;
    // "1 Impuls" or "10 Impulse" chosen in the menu of the jog symbol with `tag`.
    void stepMenuChosen(int tag, int pulses);
    void gripperLabelClicked(int tag); // "lblM4Click"
    void stepButtonClicked(int tag);   // "cmdZuPositionClick"

private:
    // The command of `key`, at its first press, as `physicalKey`.
    void act(const TeachKey& key, quint32 physicalKey);
    void endHeldJog();

    TeachInSession& session_;
    // The teaching keys held down, by physical key, and the one whose jog runs.
    std::set<quint32> keysDown_;
    struct HeldJog {
        quint32 physicalKey;
        bool withControl;
    };
    std::optional<HeldJog> heldJog_;
};
