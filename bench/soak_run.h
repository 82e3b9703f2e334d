// The soak's driver: the program's windows on the simulated interface sped
// up, and a user who does at random moments what a user does in a day.
#pragma once

#include "app/program_windows.h"
#include "app/teach_in/teach_in_session.h"
#include "bench/soak.h"
#include "tests/support/real_time_simulator.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support_qt/find_control.h"
#include "ui/qt_platform_services.h"

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

// Closes the next modal dialog with its "cmdEnde" button as soon as it shows.
void cancelNextDialog();

class SoakRun {
public:
    explicit SoakRun(const SoakOptions& options);
    SoakFigures run();

private:
    // The program's windows and the controls the driver uses.
    void startProgram();
    void endProgram();
    void switchOnAndHome();
    TfrmMain& frm() { return windows_->frmMain; }
    TeachInSession& session() { return frm().session(); }
    ScriptModel& script() { return session().script(); }
    // A control of the main window, by its name.
    template <class T> T& ui(const char* name) { return control<T>(frm(), name); }

    void replaySegment();
    void onLineSelected(int row);
    void idleActions();
    void jog();
    void gripper();
    void edit();
    void saveAndReopen();
    void showAbout();
    void restartProgram();
    void checkPositions();

    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool chance(int oneIn) { return between(1, oneIn) == 1; }

    SoakOptions options_;
    std::mt19937 random_;
    QTemporaryDir folder_;
    QString scriptPath_;
    std::unique_ptr<RealTimeSimulator> simulator_;
    QtPlatformServices platform_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<ProgramWindows> windows_;

    // The run under way.
    int64_t segments_ = 0;
    bool replaying_ = false;
    int64_t haltAtLine_ = 0;
    bool haltSent_ = false;
    bool haltClickedYet_ = false;
    bool pullCable_ = false;
    std::chrono::steady_clock::time_point haltClicked_;

    SoakFigures figures_;
};
