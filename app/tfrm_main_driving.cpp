// Driving: jogging on the robot picture, the gripper buttons, the script run
// and the step commands.
#include "app/motion_scope.h"
#include "app/tfrm_main.h"

void TfrmMain::shpMotMouseDown(int) {}

void TfrmMain::shpMotMouseUp(int) {}

void TfrmMain::lblM4Click(int) {}

void TfrmMain::SetGripper(int32_t) {}

void TfrmMain::cmdScriptStartenClick() {}

void TfrmMain::cmdZuPositionClick(int) {}
