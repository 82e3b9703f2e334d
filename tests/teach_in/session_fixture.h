// The teach-in session without a window, in a temporary program folder, on
// the in-process simulator or the recording fake, with the virtual clock,
// scripted message boxes and file dialogs, and a view and a picture of the
// robot that record.
#pragma once

#include "app/teach_in/teach_in_session.h"
#include "tests/support/program_folder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/recording_library.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support/sim_fixture.h"
#include "tests/teach_in/fake_robot_view.h"
#include "tests/teach_in/fake_view.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using Positions = AxisValues;

class SessionTest : public ::testing::Test {
protected:
    SessionTest();
    ~SessionTest() override;

    // Starts the session over the simulator (or over `library`), with
    // `robotView` attached as the program attaches its window "Ansicht".
    TeachInSession& open();
    TeachInSession& openOn(kelvio40::HardwareLibrary& library);
    // Replaces the simulator; only before the session is started.
    void configureSimulator(const sim::SimConfig& config);
    sim::ObservedSimInterface& sim() { return simulator_->sim; }
    VirtualPlatform& platform() { return simulator_->platform; }
    // A recording fake over the same virtual clock.
    RecordingLibrary& fake();

    QString inProgramFolder(const QString& name) const { return folder.filePath(name); }

    // Switches the interface on and asserts mode 2.
    void connect();
    // The home command, from mode 2 or 3.
    void driveHome();
    // Starts the session, sets the robot kind ("G" gripper, "Z" auxiliary
    // motor), switches on and drives home: mode 3.
    TeachInSession& ready(const char* robType = "G");
    // HALT, which the mode must offer.
    void halt();

    // Replaces the script with `lines` and selects `selected`.
    void setScript(const QStringList& lines, int selected = 0);
    static QString line(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper);

    // Where axes 1 to 4 really are, and where the robot has booked them.
    Positions truth();
    Positions booked();
    bool motionUnderWay() const { return TeachInSessionProbe::motionUnderWay(*session); }

    // Runs a command as the window's handlers do: what it throws is kept in
    // `errors` (its message), as the default exception handler would show it.
    template <class F> void run(F&& command) {
        try {
            command();
        } catch (const std::exception& error) {
            errors.push_back(QString::fromUtf8(error.what()));
        }
    }

    // Each line selection, with where the robot then really was: a run
    // selects the next line once the line before is done.
    struct Selection {
        int row;
        Positions truth;
    };
    // Starts recording selections; the list is cleared.
    void recordSelections();
    // The rows of `selections`, without the "no line" of a new pass.
    std::vector<int> selectedRows() const;

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    FakeView view;
    FakeRobotView robotView;
    std::unique_ptr<TeachInSession> session;
    std::vector<QString> errors;
    std::vector<Selection> selections;

private:
    std::unique_ptr<InProcessSimulator> simulator_;
    std::unique_ptr<RecordingLibrary> fake_;
};
