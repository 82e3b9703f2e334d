#include "app/teach_in/session_mode.h"

#include "app/teach_in/teach_in_view.h"
#include "state/app_state.h"

SessionMode::SessionMode(AppState& state, TeachInView& view) : state_(state), view_(view) {
    motions_.onIdleChanged = [this] { allowedChanged(); };
}

OperatingMode SessionMode::mode() const {
    return state_.Mode;
}

void SessionMode::SetMode(OperatingMode mode) {
    view_.showMode(mode);
    state_.Mode = mode;
    allowedChanged();
}

void SessionMode::allowedChanged() {
    if (onAllowedChanged)
        onAllowedChanged();
}

SessionMode::ShutdownScope::ShutdownScope(SessionMode& mode) : mode_(mode) {
    mode_.phase_ = SessionPhase::ShuttingDown;
}

SessionMode::ShutdownScope::~ShutdownScope() {
    if (mode_.phase_ == SessionPhase::ShuttingDown)
        mode_.phase_ = SessionPhase::Running;
}

bool SessionMode::motionAllowed() const {
    // A command reached from inside another motion's event pump (a key
    // press during a jog, a click queued behind HALT) would start a second
    // move over the one under way and spoil its booking.
    return !ended() && motions_.idle();
}

bool SessionMode::scriptCommandsAllowed() const {
    // Nor while the shutdown asks whether to save the script.
    return phase_ == SessionPhase::Running && mode() != OperatingMode::Run && motions_.idle();
}

bool SessionMode::lineValuesAllowed() const {
    return (mode() == OperatingMode::Home || mode() == OperatingMode::TeachIn) && motionAllowed();
}

bool SessionMode::shutDownAllowed() const {
    // Exactly when the script commands may run.
    return scriptCommandsAllowed();
}
