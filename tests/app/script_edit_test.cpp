// The four edit buttons of the script panel, the position line they record
// and the selected line read back, on the real window in mode 3.
#include "tests/app/main_window_fixture.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Rows are read from top to bottom, so one comparison with an expected list checks the texts,
// their order and their number. An empty list gives an empty QStringList.
QStringList scriptOf(const MainWindowControls& ui) {
    QStringList lines;
    for (int row = 0; row < ui.lstScript->count(); ++row)
        lines.append(ui.lstScript->item(row)->text());
    return lines;
}

class ScriptEditTest : public MainWindowTest {
protected:
    // Interface on, robot at home: mode 3, where the edit buttons work.
    TfrmMain& teachIn() {
        TfrmMain& window = open();
        connect();
        driveHome();
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function that
        // returns a reference cannot do.
        EXPECT_EQ(window.state().Mode, 3);
        return window;
    }
};

// A script line is four numbers, each right-aligned in six columns: five blanks and "1", then
// three times five blanks and "0".
const QString L1 = "     1     0     0     0";
const QString L2 = "     2     0     0     0";
const QString L3 = "     3     0     0     0";
// What the buttons record below: the robot at home, gripper value 7.
const QString New = "     0     0     0     7";

TEST_F(ScriptEditTest, AppendRecordsTheRobotPositionAndTheLastGripperCommand) {
    TfrmMain& window = teachIn();
    window.robot().MoveTo(12, 0, 80, NoMove);
    // The fourth column comes from here and not from the robot, whose MoveTo() gives the first
    // three: 12, 0 and 80.
    window.state().LineValues[3] = 1; // as after "+"
    ui.cmdPosAnfugen->click();
    // The opened window already holds one line, so the recorded one is the second, at row 1.
    ASSERT_EQ(ui.lstScript->count(), 2);
    EXPECT_EQ(ui.lstScript->item(1)->text(), "    12     0    80     1");
    EXPECT_EQ(ui.lstScript->currentRow(), 1);
}

TEST_F(ScriptEditTest, EditButtonsKeepTheirSelectionRules) {
    struct Case {
        const char* name;
        // A pointer to member, so that the table can name a button without holding one. The loop
        // binds it to this test's controls.
        QPushButton* MainWindowControls::*button;
        QStringList before;
        int selected;
        QStringList after;
        int selectedAfter;
        bool modified;
    };
    // Deleting moves the selection up one row but not past the top: from row 2 to 1, from 1 to 0,
    // and from 0 to 0. Inserting selects the new line, which takes the row of the old selection.
    const Case cases[] = {
        {"delete first of three",
         &MainWindowControls::cmdPosLoschen,
         {L1, L2, L3},
         0,
         {L2, L3},
         0,
         true},
        {"delete middle of three",
         &MainWindowControls::cmdPosLoschen,
         {L1, L2, L3},
         1,
         {L1, L3},
         0,
         true},
        {"delete last of three",
         &MainWindowControls::cmdPosLoschen,
         {L1, L2, L3},
         2,
         {L1, L2},
         1,
         true},
        {"delete the only line", &MainWindowControls::cmdPosLoschen, {L1}, 0, {L1}, 0, false},
        {"insert before line 1",
         &MainWindowControls::cmdPosEinfugen,
         {L1, L2, L3},
         0,
         {New, L1, L2, L3},
         0,
         true},
        {"insert before line 3",
         &MainWindowControls::cmdPosEinfugen,
         {L1, L2, L3},
         2,
         {L1, L2, New, L3},
         2,
         true},
        {"store replaces in place",
         &MainWindowControls::cmdPosSpeichern,
         {L1, L2, L3},
         1,
         {L1, New, L3},
         1,
         true},
        {"append after the last",
         &MainWindowControls::cmdPosAnfugen,
         {L1, L2, L3},
         0,
         {L1, L2, L3, New},
         3,
         true},
        // An opened file without lines leaves the list empty.
        {"store on an empty list", &MainWindowControls::cmdPosSpeichern, {}, -1, {}, -1, false},
        {"insert on an empty list", &MainWindowControls::cmdPosEinfugen, {}, -1, {}, -1, false},
        {"append on an empty list", &MainWindowControls::cmdPosAnfugen, {}, -1, {New}, 0, true},
        {"delete on an empty list", &MainWindowControls::cmdPosLoschen, {}, -1, {}, -1, true},
    };
    TfrmMain& window = teachIn();
    // Set once for all cases. A button that changed it would make the later recorded lines differ
    // from New.
    window.state().LineValues[3] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.lstScript->clear();
        ui.lstScript->addItems(c.before);
        ui.lstScript->setCurrentRow(c.selected);
        // Cleared after the list is filled, so that a flag found set below comes from the click.
        window.state().ScriptModified = false;

        (ui.*c.button)->click();

        EXPECT_EQ(scriptOf(ui), c.after);
        EXPECT_EQ(ui.lstScript->currentRow(), c.selectedAfter);
        // With row -1 there is no current item, and currentItem() would return null. Being current
        // and being selected are separate states in Qt, hence the extra check.
        if (c.selectedAfter >= 0) {
            EXPECT_TRUE(ui.lstScript->currentItem()->isSelected());
        }
        EXPECT_EQ(window.state().ScriptModified, c.modified);
    }
}

TEST_F(ScriptEditTest, TheSelectedLineIsReadIntoTheLineValues) {
    // "Postion Anfahren" reads the selected line before it drives; on the
    // fake every run is over at once.
    TfrmMain& window = openOn(fake().table());
    connect();
    ui.lstScript->addItems({"   -20     5     0     0", "     1     2   abc     4"});
    // Neither line contains a 9, so a value that was not read would show.
    window.state().LineValues = {9, 9, 9, 9};

    // addItems() appends behind the line the window opened with, so the two test lines are at rows
    // 1 and 2.
    ui.lstScript->setCurrentRow(1);
    EXPECT_EQ(ui.lstScript->currentItem()->text(), "   -20     5     0     0");
    ui.cmdAufPosition->click();
    EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{-20, 5, 0, 0}));
    EXPECT_TRUE(dialogs->shown().empty());

    ui.lstScript->setCurrentRow(2);
    ui.cmdAufPosition->click();
    EXPECT_EQ(dialogs->messageTexts(),
              std::vector<QString>{"'   abc' ist kein gültiger Integerwert."});
    // Reading stops at the third column. 1 and 2 are already stored, while the last two values are
    // still the zeros of the line read before; the 4 is not reached.
    EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{1, 2, 0, 0}));
}

} // namespace
