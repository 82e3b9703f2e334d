// The main window on the simulator, switched on and at home (mode 3), for
// the driving commands: jog, gripper, script run and stepping.
#pragma once

#include "tests/app/main_window_fixture.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class QWidget;

class DrivingTest : public MainWindowTest {
protected:
    // Opens the window, sets the robot kind ("G" gripper, "Z" auxiliary
    // motor), switches the interface on and drives home.
    TfrmMain& ready(const char* robType = "G");

    // Replaces the script with `lines` and selects `selected`.
    void setScript(const QStringList& lines, int selected = 0);
    static QString line(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper);

    // Where axes 1 to 4 really are.
    std::array<int32_t, 4> truth();
    // The robot's booked positions of axes 1 to 4.
    std::array<int32_t, 4> booked();

    // Clicks the action button, which must read "HALT".
    void clickHalt();

    // A mouse-button release as the window system delivers it, to `target`.
    static void releaseMouseOn(QWidget* target, Qt::MouseButton button = Qt::LeftButton);
    static void pressMouseOn(QWidget* target, Qt::MouseButton button = Qt::LeftButton);

    // Each line selection during a run, with where the robot then really
    // was: a run selects the next line once the line before is done.
    struct Selection {
        int row;
        std::array<int32_t, 4> truth;
    };
    // Starts recording selections; the list is cleared.
    void recordSelections();
    std::vector<Selection> selections;
    // The rows of `selections`, without the "no line" of a new pass.
    std::vector<int> selectedRows() const;
};
