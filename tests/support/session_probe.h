// What the tests and the benchmark may see of the teach-in session beyond
// its public interface: its parts' public state, the robot, the settings
// file and the application state it owns, and whether a motion is under way.
#pragma once

#include "app/teach_in/teach_in_session.h"

struct TeachInSessionProbe {
    static bool motionUnderWay(const TeachInSession& session) {
        return session.mode_.motionUnderWay();
    }
    static TKelvRobot& robot(TeachInSession& session) { return *session.driving_.robot(); }
    static AppState& state(TeachInSession& session) { return session.state_; }
    static IniFile& settings(TeachInSession& session) { return *session.settings_.file(); }
};

// Both valid until the session's shutdown sequence has ended.
inline TKelvRobot& robotOf(TeachInSession& session) {
    return TeachInSessionProbe::robot(session);
}
inline IniFile& settingsOf(TeachInSession& session) {
    return TeachInSessionProbe::settings(session);
}
inline AppState& stateOf(TeachInSession& session) {
    return TeachInSessionProbe::state(session);
}
