// The four edit buttons of the script panel, the position line they record
// and the selected line read back, on the real window in mode 3.
#include "tests/app/main_window_fixture.h"
#include "textio/errors.h"

#include <QListWidget>
#include <QPushButton>

namespace {

QStringList scriptOf(const TfrmMain& window) {
    QStringList lines;
    for (int row = 0; row < window.lstScript->count(); ++row)
        lines.append(window.lstScript->item(row)->text());
    return lines;
}

class ScriptEditTest : public MainWindowTest {
protected:
    // Interface on, robot at home: mode 3, where the edit buttons work.
    TfrmMain& teachIn() {
        TfrmMain& window = open();
        connect();
        driveHome();
        EXPECT_EQ(window.state().Mode, 3);
        return window;
    }
};

const QString L1 = "     1     0     0     0";
const QString L2 = "     2     0     0     0";
const QString L3 = "     3     0     0     0";
// What the buttons record below: the robot at home, gripper value 7.
const QString New = "     0     0     0     7";

TEST_F(ScriptEditTest, AppendRecordsTheRobotPositionAndTheLastGripperCommand) {
    TfrmMain& window = teachIn();
    window.robot().MoveTo(12, 0, 80, NoMove);
    window.state().LineValues[3] = 1; // as after "+"
    window.cmdPosAnfugen->click();
    ASSERT_EQ(window.lstScript->count(), 2);
    EXPECT_EQ(window.lstScript->item(1)->text(), "    12     0    80     1");
    EXPECT_EQ(window.lstScript->currentRow(), 1);
}

TEST_F(ScriptEditTest, EditButtonsKeepTheirSelectionRules) {
    struct Case {
        const char* name;
        QPushButton* TfrmMain::*button;
        QStringList before;
        int selected;
        QStringList after;
        int selectedAfter;
        bool modified;
    };
    const Case cases[] = {
        {"delete first of three", &TfrmMain::cmdPosLoschen, {L1, L2, L3}, 0, {L2, L3}, 0, true},
        {"delete middle of three", &TfrmMain::cmdPosLoschen, {L1, L2, L3}, 1, {L1, L3}, 0, true},
        {"delete last of three", &TfrmMain::cmdPosLoschen, {L1, L2, L3}, 2, {L1, L2}, 1, true},
        {"delete the only line", &TfrmMain::cmdPosLoschen, {L1}, 0, {L1}, 0, false},
        {"insert before line 1",
         &TfrmMain::cmdPosEinfugen,
         {L1, L2, L3},
         0,
         {New, L1, L2, L3},
         0,
         true},
        {"insert before line 3",
         &TfrmMain::cmdPosEinfugen,
         {L1, L2, L3},
         2,
         {L1, L2, New, L3},
         2,
         true},
        {"store replaces in place",
         &TfrmMain::cmdPosSpeichern,
         {L1, L2, L3},
         1,
         {L1, New, L3},
         1,
         true},
        {"append after the last",
         &TfrmMain::cmdPosAnfugen,
         {L1, L2, L3},
         0,
         {L1, L2, L3, New},
         3,
         true},
        // An opened file without lines leaves the list empty.
        {"store on an empty list", &TfrmMain::cmdPosSpeichern, {}, -1, {}, -1, false},
        {"insert on an empty list", &TfrmMain::cmdPosEinfugen, {}, -1, {}, -1, false},
        {"append on an empty list", &TfrmMain::cmdPosAnfugen, {}, -1, {New}, 0, true},
        {"delete on an empty list", &TfrmMain::cmdPosLoschen, {}, -1, {}, -1, true},
    };
    TfrmMain& window = teachIn();
    window.state().LineValues[3] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.lstScript->clear();
        window.lstScript->addItems(c.before);
        window.lstScript->setCurrentRow(c.selected);
        window.state().ScriptModified = false;

        (window.*c.button)->click();

        EXPECT_EQ(scriptOf(window), c.after);
        EXPECT_EQ(window.lstScript->currentRow(), c.selectedAfter);
        if (c.selectedAfter >= 0) {
            EXPECT_TRUE(window.lstScript->currentItem()->isSelected());
        }
        EXPECT_EQ(window.state().ScriptModified, c.modified);
    }
}

TEST_F(ScriptEditTest, TheSelectedLineIsReadIntoTheLineValues) {
    TfrmMain& window = open();
    window.lstScript->addItems({"   -20     5     0     0", "     1     2   abc     4"});
    window.state().LineValues = {9, 9, 9, 9};

    window.lstScript->setCurrentRow(1);
    EXPECT_EQ(window.lstScript->currentItem()->text(), "   -20     5     0     0");
    window.ParseSelectedLine();
    EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{-20, 5, 0, 0}));

    window.lstScript->setCurrentRow(2);
    EXPECT_THROW(window.ParseSelectedLine(), ConversionError);
    EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{1, 2, 0, 0}));
}

} // namespace
