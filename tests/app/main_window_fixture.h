// The real main window offscreen, in a temporary program folder, on the
// in-process simulator or the recording fake, with the virtual clock and
// scripted message boxes and file dialogs.
#pragma once

#include "app/program_windows.h"
#include "app/tfrm_main.h"
#include "tests/support/qt_printers.h"
#include "tests/support/recording_library.h"
#include "tests/support/sim_fixture.h"
#include "tests/support_qt/main_window_controls.h"
#include "tests/support_qt/scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Creates and shows the window over the simulator (or over `table`).
    TfrmMain& open();
    TfrmMain& openOn(const LibraryTable& table);
    // The program's four windows over the simulator, made as the program
    // makes them, with the main window shown.
    ProgramWindows& openProgram();
    // Replaces the simulator; only before the window is opened.
    void configureSimulator(const sim::SimConfig& config);
    sim::SimInterface& sim() { return simulator_->sim; }
    VirtualPlatform& platform() { return simulator_->platform; }
    // A recording fake over the same virtual clock, for faults the
    // simulator cannot show.
    RecordingLibrary& fake();

    QString iniPath() const;
    void writeIni(const QByteArray& bytes) const;
    QByteArray readIni() const;

    // The lines of the model data box.
    QStringList dataLines() const;
    // Switches the interface on ("EIN") and asserts mode 2.
    void connect();
    // Runs the home command ("STARTEN"/"HOME").
    void driveHome();
    // The window is gone for good: closed, robot freed.
    bool programEnded() const;

    QTemporaryDir folder;
    ScopedDialogs dialogs;
    std::unique_ptr<TfrmMain> frm;
    std::unique_ptr<ProgramWindows> program;
    // The controls of the main window last opened.
    MainWindowControls ui;

private:
    void show(std::unique_ptr<TfrmMain> window);

    QString previousCurrentFolder_;
    std::unique_ptr<InProcessSimulator> simulator_;
    std::unique_ptr<RecordingLibrary> fake_;
};
