#include "app/teaching_input/teaching_input.h"

#include "app/teach_in/teach_in_session.h"
#include "app/teaching_input/control_tags.h"
#include "state/app_state.h"

TeachingInput::TeachingInput(TeachInSession& session) : session_(session) {}

bool TeachingInput::keyPressed(const KeyStroke& stroke) {
    // A repeat of a key held down, wherever it is sent.
    if (keysDown_.contains(stroke.physicalKey))
        return true;
    const std::optional<TeachKey> key = teachKeyFor(stroke.key, stroke.modifiers);
    if (!key)
        return false;
    keysDown_.insert(stroke.physicalKey);
    // Not over a motion under way (a key pressed inside a jog's wait), nor
    // once the session has ended.
    if (stroke.autoRepeat || session_.mode() != OperatingMode::TeachIn || heldJog_ ||
        session_.motionUnderWay() || session_.ended())
        return true;
    act(*key, stroke.physicalKey);
    return true;
}

void TeachingInput::act(const TeachKey& key, quint32 physicalKey) {
    switch (key.action) {
    case TeachKeyAction::Jog:
        heldJog_ = HeldJog{physicalKey, key.withControl};
        session_.jog(key.axis, key.direction);
        break;
    case TeachKeyAction::Pulse:
        session_.jogPulses(key.axis, key.direction, 1);
        break;
    case TeachKeyAction::Gripper:
        session_.gripper(key.gripper);
        break;
    }
}

bool TeachingInput::keyReleased(const KeyStroke& stroke) {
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
                     (heldJog_->withControl && stroke.key == Qt::Key_Control)))
        endHeldJog();
    return wasDown;
}

void TeachingInput::keyboardLost() {
    // The releases go elsewhere now: every key counts as let go.
    keysDown_.clear();
    if (heldJog_)
        endHeldJog();
}

void TeachingInput::endHeldJog() {
    heldJog_.reset();
    session_.jogRelease();
}

void TeachingInput::jogSymbolPressed(int tag) {
    if (const std::optional<AxisJog> jog = jogForTag(tag))
        session_.jog(jog->axis, jog->direction);
}

void TeachingInput::mouseReleased() {
    // Whichever button, wherever it is let go.
    session_.jogRelease();
}

bool TeachingInput::stepMenuMayOpen() const {
    return !session_.motionUnderWay();
}

void TeachingInput::stepMenuChosen(int tag, int pulses) {
    if (const std::optional<AxisJog> step = jogForTag(tag))
        session_.jogPulses(step->axis, step->direction, pulses);
}

void TeachingInput::gripperLabelClicked(int tag) {
    if (const std::optional<GripperCommand> command = gripperForTag(tag))
        session_.gripper(*command);
}

void TeachingInput::stepButtonClicked(int tag) {
    if (const std::optional<LineStep> line = lineStepForTag(tag))
        session_.step(*line);
}
