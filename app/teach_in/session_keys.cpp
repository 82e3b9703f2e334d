// The keys that teach: a jog key held jogs as the mouse held on its symbol
// does, and its release stops the jog within one poll of the wait; Shift
// makes it one pulse per press; the gripper keys click "+" and "-".
//
// A key held down repeats: the window system sends further presses, on X11
// as release and press pairs. Only the first press of a key acts, and only a
// release that is not a repeat's ends its jog. A key counts as down from its
// first press (or a repeat seen of it) until its own release, so that a
// repeat never starts anything, whatever the window system marked it as.
#include "app/teach_in/teach_in_session.h"

bool TeachInSession::keyPressed(const KeyStroke& stroke) {
    // A repeat of a key held down, wherever it is sent.
    if (keysDown_.contains(stroke.physicalKey))
        return true;
    const std::optional<TeachKey> key = teachKeyFor(stroke.key, stroke.modifiers);
    if (!key)
        return false;
    keysDown_.insert(stroke.physicalKey);
    if (stroke.autoRepeat || mode() != OperatingMode::TeachIn || heldJog_ || !motionAllowed())
        return true;
    switch (key->action) {
    case TeachKeyAction::Jog:
        heldJog_ = HeldJog{stroke.physicalKey, key->withControl};
        jog(key->axis, key->direction);
        break;
    case TeachKeyAction::Pulse:
        jogPulses(key->axis, key->direction, 1);
        break;
    case TeachKeyAction::Gripper:
        gripper(key->gripper);
        break;
    }
    return true;
}

bool TeachInSession::keyReleased(const KeyStroke& stroke) {
    if (stroke.autoRepeat) {
        // The key is still held: the press that follows is a repeat.
        if (keysDown_.contains(stroke.physicalKey) || teachKeyFor(stroke.key, stroke.modifiers)) {
            keysDown_.insert(stroke.physicalKey);
            return true;
        }
        return false;
    }
    const bool wasDown = keysDown_.erase(stroke.physicalKey) > 0;
    if (heldJog_ && (heldJog_->physicalKey == stroke.physicalKey ||
                     (heldJog_->withControl && stroke.key == Qt::Key_Control))) {
        heldJog_.reset();
        jogRelease();
    }
    return wasDown;
}

void TeachInSession::keyboardLost() {
    // The releases go elsewhere now: every key counts as let go.
    keysDown_.clear();
    if (heldJog_) {
        heldJog_.reset();
        jogRelease();
    }
}
