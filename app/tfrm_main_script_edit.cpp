// Script lines and the four edit buttons of the script panel.
#include "app/script_line.h"
#include "app/tfrm_main.h"

void TfrmMain::cmdPosSpeichernClick() {}

void TfrmMain::cmdPosEinfugenClick() {}

void TfrmMain::cmdPosAnfugenClick() {}

void TfrmMain::cmdPosLoschenClick() {}

QString TfrmMain::FormatPositionLine() {
    return {};
}

void TfrmMain::ParseSelectedLine() {}
