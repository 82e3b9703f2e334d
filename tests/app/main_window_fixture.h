// The real main window offscreen, in a temporary program folder, on the
// in-process simulator or the recording fake, with the virtual clock and
// scripted message boxes and file dialogs. Controls are found by the names
// the layout gives them.
#pragma once

#include "app/main_window.h"
#include "app/program_windows.h"
#include "app/teach_in/teach_in_session.h"
#include "tests/support/program_folder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/recording_library.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support/sim_fixture.h"
#include "tests/support_qt/find_control.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Creates and shows the window over the simulator (or over `library`).
    TfrmMain& open();
    TfrmMain& openOn(kelvio40::HardwareLibrary& library);
    // The program's four windows over the simulator, made as the program
    // makes them, with the main window shown.
    ProgramWindows& openProgram();
    // Replaces the simulator; only before the window is opened.
    void configureSimulator(const sim::SimConfig& config);
    sim::ObservedSimInterface& sim() { return simulator_->sim; }
    VirtualPlatform& platform() { return simulator_->platform; }
    // A recording fake over the same virtual clock, for faults the
    // simulator cannot show.
    RecordingLibrary& fake();

    // The control of the window last opened named `name`.
    template <class T> T& ui(const char* name) { return control<T>(*window_, name); }
    TeachInSession& session() { return window_->session(); }

    // The lines of the model data box, and of the script list as it shows them.
    QStringList dataLines();
    QStringList listLines();
    // Switches the interface on ("EIN") and asserts mode 2.
    void connect();
    // Runs the home command ("STARTEN"/"HOME").
    void driveHome();
    // Opens the window, switches on and drives home: mode 3.
    TfrmMain& teachIn();
    // With the window open in mode 1: runs `check` there, in mode 2, in
    // mode 3, and a second into a run of the script `run` (mode 4), which
    // then goes on to its end, back in mode 3.
    void inEveryMode(const QStringList& run, const std::function<void(const char* mode)>& check);
    // Replaces the script with `lines`, as opened from a file, and selects line `selected`.
    void setScript(const QStringList& lines, int selected = 0);
    // The watchdog's tick, as its timer delivers it.
    void tick();
    // The window is gone for good: closed, session ended.
    bool programEnded();

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMain> frm;
    std::unique_ptr<ProgramWindows> program;

private:
    void show(TfrmMain& window);

    std::unique_ptr<InProcessSimulator> simulator_;
    std::unique_ptr<RecordingLibrary> fake_;
    TfrmMain* window_ = nullptr;
};
