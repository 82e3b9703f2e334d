// SessionMode: the operating mode and what shows it, the motions under way
// and the phase of the session's life, and what may run for them. Every
// other part of the session asks here before it acts; it asks no part.
#pragma once

#include "app/teach_in/motion_counter.h"
#include "state/operating_mode.h"

#include <functional>

struct AppState;
class TeachInView;

// Running until the shutdown sequence starts; back to running when a step
// of it fails; ended once it has freed the robot and the settings.
enum class SessionPhase { Running, ShuttingDown, Ended };

class SessionMode {
public:
    // The mode is kept in `state`, where the windows read it.
    SessionMode(AppState& state, TeachInView& view);

    SessionMode(const SessionMode&) = delete;
    SessionMode& operator=(const SessionMode&) = delete;

    OperatingMode mode() const;
    // The view's mode table first, then the state, then onAllowedChanged.
    void SetMode(OperatingMode mode);

    // Told whenever what may run may have changed: a mode set, the first
    // motion started, the last one ended. It must not throw.
    std::function<void()> onAllowedChanged;

    // Every motion command counts itself here for as long as it runs.
    MotionCounter& motions() { return motions_; }

    SessionPhase phase() const { return phase_; }
    bool ended() const { return phase_ == SessionPhase::Ended; }
    // The shutdown sequence runs for as long as it lives; left by an
    // exception, the session runs on.
    class ShutdownScope {
    public:
        explicit ShutdownScope(SessionMode& mode);
        ~ShutdownScope();
        ShutdownScope(const ShutdownScope&) = delete;
        ShutdownScope& operator=(const ShutdownScope&) = delete;

    private:
        SessionMode& mode_;
    };
    // The robot and the settings are gone: nothing runs any more.
    void end() { phase_ = SessionPhase::Ended; }

    // In mode 4, during a jog, and after HALT while the halted motion still
    // ends. Nothing may open over it then, no dialog, box or menu: their
    // event loops would keep its wait from polling.
    bool motionUnderWay() const { return !motions_.idle(); }
    // A motion command may start: not over another one, nor after the end.
    bool motionAllowed() const;
    // The "Datei" commands and the history: not in mode 4, where the menu is
    // off, nor while a motion runs or may still read the script, nor in the
    // shutdown sequence or after it.
    bool scriptCommandsAllowed() const;
    // Where "Postion Anfahren" is: modes 2 and 3, and a motion may start.
    bool lineValuesAllowed() const;
    // The program may end: not over a motion, which still uses the robot
    // the shutdown frees, not in mode 4, and not from inside the shutdown
    // sequence (a close request from one of its boxes) or after it.
    bool shutDownAllowed() const;

private:
    void allowedChanged();

    AppState& state_;
    TeachInView& view_;
    MotionCounter motions_;
    SessionPhase phase_ = SessionPhase::Running;
};
