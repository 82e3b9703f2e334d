// Script lines and the four edit buttons of the script panel.
#include "app/script_line.h"
#include "app/tfrm_main.h"
#include "ui/errors.h"

#include <QListWidget>

void TfrmMain::cmdPosSpeichernClick() {}

void TfrmMain::cmdPosEinfugenClick() {}

void TfrmMain::cmdPosAnfugenClick() {}

void TfrmMain::cmdPosLoschenClick() {}

QString TfrmMain::FormatPositionLine() {
    // The gripper field is the value last commanded, not a measured position.
    return formatScriptLine(robot_->AxisPos(1), robot_->AxisPos(2), robot_->AxisPos(3),
                            state_.LineValues[3]);
}

void TfrmMain::ParseSelectedLine() {
    const int row = lstScript->currentRow();
    const QListWidgetItem* item = lstScript->item(row);
    if (!item)
        throw ListIndexError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(row));
    parseScriptLine(item->text(), state_.LineValues);
}
