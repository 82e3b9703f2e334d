// Driving: jogging on the robot picture, the gripper buttons, the script run
// and the step commands. Every motion runs synchronously inside its handler;
// the robot's waits pump the events that stop it (HALT, the jog release).
#include "app/motion_scope.h"
#include "app/release_watch.h"
#include "app/tfrm_main.h"

#include <QCheckBox>
#include <QListWidget>
#include <array>

namespace {

// The jog symbols' tags 1-6: odd tags drive their axis home, even ones to
// its limit; axis 1 has tags 1 and 2, axis 2 tags 3 and 4, axis 3 tags 5 and 6.
bool isJogTag(int tag) {
    return tag >= 1 && tag <= 6;
}

int jogAxis(int tag) {
    return (tag + 1) / 2;
}

bool jogsTowardsLimit(int tag) {
    return tag % 2 == 0;
}

constexpr int kStepBack = 1;
constexpr int kStepForward = 2;

} // namespace

bool TfrmMain::motionAllowed() const {
    // A command reached from inside another motion's event pump (a key
    // press during a jog, a click queued behind HALT) would start a second
    // move over the one under way and spoil its booking.
    return robot_ != nullptr && motionDepth_ == 0;
}

void TfrmMain::shpMotMouseDown(int tag) {
    if (!motionAllowed())
        return;
    MotionScope motion(motionDepth_);
    robot_->HaltRequest = false;
    if (!isJogTag(tag))
        return;
    const int axis = jogAxis(tag);
    std::array<int32_t, 4> targets{NoMove, NoMove, NoMove, NoMove};
    targets[axis - 1] = jogsTowardsLimit(tag) ? robot_->AxisLimit(axis) : 0;
    // Removed when the move returns, also by an exception.
    ReleaseWatch release([this] { robot_->HaltRequest = true; });
    robot_->MoveTo(targets[0], targets[1], targets[2], targets[3]);
}

void TfrmMain::shpMotMouseUp(int) {
    if (robot_)
        robot_->HaltRequest = true;
}

void TfrmMain::lblM4Click(int tag) {
    if (!motionAllowed())
        return;
    MotionScope motion(motionDepth_);
    SetMode(4);
    robot_->HaltRequest = false;
    SetGripper(tag);
    SetMode(3);
}

void TfrmMain::SetGripper(int32_t value) {
    MotionScope motion(motionDepth_);
    // Recorded with the next line whatever the motion does.
    state_.LineValues[3] = value;
    if (!hasGripper(state_)) {
        // An auxiliary motor is switched, not positioned; it keeps running.
        robot_->SetMotor(4, value);
        robot_->Pause(500);
        return;
    }
    robot_->MoveTo(NoMove, NoMove, NoMove, value == 1 ? 0 : robot_->AxisLimit(4));
}

void TfrmMain::driveToLineValues() {
    const auto& values = state_.LineValues;
    robot_->MoveTo(values[0], values[1], values[2], NoMove);
    SetGripper(values[3]);
}

void TfrmMain::cmdScriptStartenClick() {
    if (!motionAllowed())
        return;
    MotionScope motion(motionDepth_);
    SetMode(4);
    do {
        lstScript->setCurrentRow(-1);
        robot_->HaltRequest = false;
        do {
            // The user may have selected another line meanwhile: the run
            // goes on after it.
            lstScript->setCurrentRow(lstScript->currentRow() + 1);
            ParseSelectedLine();
            driveToLineValues();
            // A line whose moves are all done already pumps nothing; HALT
            // must still get through, also with "Wiederholen" checked.
            platform_.processEvents();
        } while (lstScript->currentRow() != lstScript->count() - 1 && !robot_->HaltRequest);
    } while (chkWiederholen->isChecked());
    SetMode(3);
}

void TfrmMain::cmdZuPositionClick(int tag) {
    if (!motionAllowed())
        return;
    const int row = lstScript->currentRow();
    // At either end of the list the selection stays and that line is driven again.
    if (tag == kStepBack && row > 0)
        lstScript->setCurrentRow(row - 1);
    else if (tag == kStepForward && row + 1 < lstScript->count())
        lstScript->setCurrentRow(row + 1);
    MotionScope motion(motionDepth_);
    SetMode(4);
    ParseSelectedLine();
    robot_->HaltRequest = false;
    driveToLineValues();
    SetMode(3);
}
