// Script lines and the four edit buttons of the script panel.
#include "app/tfrm_main.h"
#include "state/script_line.h"
#include "textio/errors.h"

#include <QListWidget>

// The list's current row is the selected line (-1: none). The commands here
// keep a line selected whenever the list has lines; only an opened file with
// no lines leaves the list empty.

void TfrmMain::cmdPosSpeichernClick() {
    QListWidgetItem* item = lstScript->currentItem();
    if (!item)
        return;
    item->setText(FormatPositionLine());
    state_.ScriptModified = true;
}

void TfrmMain::cmdPosEinfugenClick() {
    const int row = lstScript->currentRow();
    if (row < 0)
        return;
    lstScript->insertItem(row, FormatPositionLine());
    lstScript->setCurrentRow(row);
    state_.ScriptModified = true;
}

void TfrmMain::cmdPosAnfugenClick() {
    lstScript->addItem(FormatPositionLine());
    lstScript->setCurrentRow(lstScript->count() - 1);
    state_.ScriptModified = true;
}

void TfrmMain::cmdPosLoschenClick() {
    // A script keeps at least one line.
    if (lstScript->count() == 1)
        return;
    const int row = lstScript->currentRow();
    if (row >= 0) {
        delete lstScript->takeItem(row);
        lstScript->setCurrentRow(row > 0 ? row - 1 : 0);
    }
    // Even on an empty list, where nothing is deleted, the script counts as
    // changed: the user asked for a change.
    state_.ScriptModified = true;
}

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
