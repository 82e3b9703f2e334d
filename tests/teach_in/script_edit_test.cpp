// The four edit commands, the position line they record and the selected
// line read back; the script model's rules behind them.
#include "tests/teach_in/session_fixture.h"

namespace {

// The first number alone tells these three apart, so a list compared after an edit shows which
// line went and where the new one landed. Each number is right-aligned in six columns.
const QString L1 = "     1     0     0     0";
const QString L2 = "     2     0     0     0";
const QString L3 = "     3     0     0     0";
// What the commands record below: the robot at home, gripper value 7.
const QString New = "     0     0     0     7";

// The recorded line has two sources: the first three numbers are the robot's position, here 12, 0
// and 80, and the fourth is LineValues[3], not anything MoveTo was given.
TEST_F(SessionTest, AppendRecordsTheRobotPositionAndTheLastGripperCommand) {
    TeachInSession& s = ready();
    robotOf(s).MoveTo(12, 0, 80, NoMove);
    stateOf(s).LineValues[3] = 1; // as after "+"
    s.appendPosition();
    // The line of zeros is the one a new session's script begins with, so the appended line
    // becomes row 1 and takes the selection.
    EXPECT_EQ(s.script().lines(),
              QStringList({"     0     0     0     0", "    12     0    80     1"}));
    EXPECT_EQ(s.script().selectedRow(), 1);
}

struct EditCase {
    const char* name;
    // A pointer to member lets one loop drive all four commands.
    void (TeachInSession::*command)();
    QStringList before;
    // Row before the command; -1 stands for no line selected.
    int selected;
    QStringList after;
    int selectedAfter;
    bool modified;
};
// After a delete the selection moves up one row but not above the first: row 2 gives 1, row 1
// gives 0, row 0 stays 0. Insert and store keep the row number, which then belongs to the new
// line, and append goes to the end whatever was selected. A script's only line is not deleted, and
// the modified flag then stays false.
const EditCase kEditCases[] = {
    {"delete first of three", &TeachInSession::deletePosition, {L1, L2, L3}, 0, {L2, L3}, 0, true},
    {"delete middle of three", &TeachInSession::deletePosition, {L1, L2, L3}, 1, {L1, L3}, 0, true},
    {"delete last of three", &TeachInSession::deletePosition, {L1, L2, L3}, 2, {L1, L2}, 1, true},
    {"delete the only line", &TeachInSession::deletePosition, {L1}, 0, {L1}, 0, false},
    {"insert before line 1",
     &TeachInSession::insertPosition,
     {L1, L2, L3},
     0,
     {New, L1, L2, L3},
     0,
     true},
    {"insert before line 3",
     &TeachInSession::insertPosition,
     {L1, L2, L3},
     2,
     {L1, L2, New, L3},
     2,
     true},
    {"store replaces in place",
     &TeachInSession::storePosition,
     {L1, L2, L3},
     1,
     {L1, New, L3},
     1,
     true},
    {"append after the last",
     &TeachInSession::appendPosition,
     {L1, L2, L3},
     0,
     {L1, L2, L3, New},
     3,
     true},
    // An opened file without lines leaves the list empty.
    {"store on an empty list", &TeachInSession::storePosition, {}, -1, {}, -1, false},
    {"insert on an empty list", &TeachInSession::insertPosition, {}, -1, {}, -1, false},
    {"append on an empty list", &TeachInSession::appendPosition, {}, -1, {New}, 0, true},
    {"delete on an empty list", &TeachInSession::deletePosition, {}, -1, {}, -1, true},
};

TEST_F(SessionTest, EditCommandsKeepTheirSelectionRules) {
    TeachInSession& s = ready();
    // Set once for the whole table: neither setScript nor the edits touch it, so each recorded
    // line ends in 7.
    stateOf(s).LineValues[3] = 7;
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        setScript(c.before, c.selected);
        // setScript must have cleared the flag the previous case left, or a true afterwards would
        // prove nothing about this command.
        ASSERT_FALSE(stateOf(s).ScriptModified);

        (s.*c.command)();

        EXPECT_EQ(s.script().lines(), c.after);
        EXPECT_EQ(s.script().selectedRow(), c.selectedAfter);
        // With -1 there is no row to look up. Otherwise the selection model must agree with
        // selectedRow() and hold that row alone, so a row left selected from before the edit
        // fails.
        if (c.selectedAfter >= 0) {
            EXPECT_TRUE(s.script().selection().isRowSelected(c.selectedAfter));
            EXPECT_EQ(s.script().selection().selectedRows().size(), 1);
        }
        EXPECT_EQ(stateOf(s).ScriptModified, c.modified);
    }
}

// What a view showing the model sees: each edit as the rows it changes.
TEST_F(SessionTest, TheModelReportsEachEditAsItsRows) {
    TeachInSession& s = ready();
    setScript({L1, L2, L3}, 1);
    ScriptModel& model = s.script();
    // One list for all three signals, so their order across the commands is checked too.
    std::vector<std::string> seen;
    // Connected after setScript, so filling the list is not among the recorded changes.
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            seen.push_back("inserted " + std::to_string(first) + "-" + std::to_string(last));
        });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int) {
                         seen.push_back("removed " + std::to_string(first));
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) {
                         seen.push_back("changed " + std::to_string(from.row()));
                     });
    // Insert puts the new line at row 1 and selects it, store rewrites that row, and delete
    // removes it again. Three lines remain, so append lands at row 3.
    s.insertPosition();
    s.storePosition();
    s.deletePosition();
    s.appendPosition();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"inserted 1-1", "changed 1", "removed 1", "inserted 3-3"}));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(3)).toString(), "     0     0     0     0");
    // Row 4 is one past the end of the four lines.
    EXPECT_FALSE(model.data(model.index(4)).isValid());
}

TEST_F(SessionTest, TheSelectedLineIsReadIntoTheLineValues) {
    // "Postion Anfahren" reads the selected line before it drives; on the
    // fake every run is over at once.
    TeachInSession& s = openOn(fake());
    connect();
    setScript({"   -20     5     0     0", "     1     2   abc     4"}, 0);
    // Nines occur in neither line, so any left over would show a value that was not read.
    stateOf(s).LineValues = {9, 9, 9, 9};
    s.step(LineStep::Selected);
    EXPECT_EQ(stateOf(s).LineValues, (Positions{-20, 5, 0, 0}));

    s.script().select(1);
    run([&] { s.step(LineStep::Selected); });
    // The message quotes the whole six-column field, blanks included.
    EXPECT_EQ(errors, std::vector<QString>{"'   abc' ist kein gültiger Integerwert"});
    // The fields before the bad one have been taken by the time the error is thrown, while the 4
    // behind it has not.
    EXPECT_EQ(stateOf(s).LineValues, (Positions{1, 2, 0, 0}));
}

} // namespace
