// The script's history: every kind of change undone and redone with its
// selection, many steps deep; the saved state counts as unchanged however it
// is reached; "Neu" and "&Öffnen" on a changed script brought back whole;
// and no undo while a motion may still read the script.
#include "tests/teach_in/script_files_fixture.h"

#include <functional>

namespace {

// A script line is four numbers, each right-aligned in six columns, 24 characters in all; the
// first number alone tells these three apart.
const QString L1 = "     1     0     0     0";
const QString L2 = "     2     0     0     0";
const QString L3 = "     3     0     0     0";
// What the position commands record below: the robot at home, gripper value 7.
const QString New = "     0     0     0     7";

// Opens a known script from a file and sets its selection, so that a test starts from an
// unmodified script whose opening is already a step of the history.
class HistoryTest : public ScriptFilesTest {
public:
    // The line dialog answers "OK" with these values.
    void answerLineDialog(const LineValueTexts& texts) {
        // The texts are captured by copy because the handler runs later, when the dialog opens,
        // and the caller's temporary is gone by then. Checking that the press closes the dialog
        // makes values the form refuses fail here.
        view.onLineValues = [texts](LineValuesForm& form) {
            EXPECT_TRUE(form.press(LineDialogButton::Ok, texts).close);
        };
    }
    // "&Öffnen" of the file `name` of the program folder, which now holds `bytes`.
    void openOther(const QString& name, const QByteArray& bytes) {
        openFile(inProgramFolder(name), bytes);
    }

protected:
    // Mode 3, the script of `lines` opened from a file, line `selected` selected.
    TeachInSession& readyWith(const QStringList& lines, int selected) {
        TeachInSession& s = ready();
        // The fourth value becomes the last column of what the position commands record, which
        // gives the line in New.
        stateOf(s).LineValues[3] = 7;
        // No lines means a file of zero bytes; joining an empty list and adding the line end would
        // leave a file with one blank line instead.
        writeBytes(inProgramFolder("a.RB3"),
                   lines.isEmpty() ? QByteArray() : (lines.join("\r\n") + "\r\n").toLatin1());
        openFile(inProgramFolder("a.RB3"));
        s.script().select(selected);
        return s;
    }
};

// One change with the script and selection around it. The rows count from 0 but the undo text
// counts lines from 1: storing at row 1 is offered as "Position Speichern (Zeile 2)".
struct ChangeCase {
    const char* name;
    std::function<void(HistoryTest&, TeachInSession&)> change;
    QStringList before;
    int selected;
    QStringList after;
    int selectedAfter;
    QString undoText;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangeTest : public HistoryTest, public ::testing::WithParamInterface<ChangeCase> {};

// Compares whole snapshots, not just lines, so an undo or redo that lost the selection, the
// caption or the modified flag would fail too.
TEST_P(ChangeTest, IsUndoneAndRedoneWithItsSelection) {
    const ChangeCase& c = GetParam();
    TeachInSession& s = readyWith(c.before, c.selected);
    const ScriptSnapshot before = snapshot();
    ASSERT_FALSE(before.modified);

    c.change(*this, s);
    const ScriptSnapshot after = snapshot();
    EXPECT_EQ(after.lines, c.after);
    EXPECT_EQ(after.selected, c.selectedAfter);
    EXPECT_TRUE(after.modified);
    EXPECT_EQ(view.undoText, c.undoText);
    EXPECT_EQ(view.redoText, QString());

    s.undo();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(view.redoText, c.undoText);
    s.redo();
    EXPECT_EQ(snapshot(), after);
    EXPECT_EQ(view.undoText, c.undoText);
    EXPECT_TRUE(dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeTest,
    ::testing::Values(ChangeCase{"Store",
                                 [](HistoryTest&, TeachInSession& s) { s.storePosition(); },
                                 {L1, L2, L3},
                                 1,
                                 {L1, New, L3},
                                 1,
                                 "Position Speichern (Zeile 2)"},
                      ChangeCase{"Insert",
                                 [](HistoryTest&, TeachInSession& s) { s.insertPosition(); },
                                 {L1, L2, L3},
                                 0,
                                 {New, L1, L2, L3},
                                 0,
                                 "Position Einfügen (Zeile 1)"},
                      ChangeCase{"Append",
                                 [](HistoryTest&, TeachInSession& s) { s.appendPosition(); },
                                 {L1, L2, L3},
                                 1,
                                 {L1, L2, L3, New},
                                 3,
                                 "Position Anfügen (Zeile 4)"},
                      ChangeCase{"DeleteTheFirst",
                                 [](HistoryTest&, TeachInSession& s) { s.deletePosition(); },
                                 {L1, L2, L3},
                                 0,
                                 {L2, L3},
                                 0,
                                 "Position Löschen (Zeile 1)"},
                      ChangeCase{"DeleteTheLast",
                                 [](HistoryTest&, TeachInSession& s) { s.deletePosition(); },
                                 {L1, L2, L3},
                                 2,
                                 {L1, L2},
                                 1,
                                 "Position Löschen (Zeile 3)"},
                      ChangeCase{"EditedLine",
                                 [](HistoryTest& t, TeachInSession& s) {
                                     t.answerLineDialog({"5", "6", "7", "1"});
                                     s.editLine(2);
                                 },
                                 {L1, L2, L3},
                                 0,
                                 {L1, L2, "     5     6     7     1"},
                                 2,
                                 "Werte eingeben (Zeile 3)"},
                      // A file without lines: nothing to delete, yet a change.
                      ChangeCase{"DeleteOnAnEmptyScript",
                                 [](HistoryTest&, TeachInSession& s) { s.deletePosition(); },
                                 {},
                                 -1,
                                 {},
                                 -1,
                                 "Position Löschen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, ManyStepsDeepAndANewChangeEndsTheRedo) {
    TeachInSession& s = readyWith({L1}, 0);
    // The script alone: the line values below only make each line differ.
    const auto script = [&] {
        ScriptSnapshot now = snapshot();
        now.lineValues = {};
        return now;
    };
    const ScriptSnapshot opened = script();
    // Two appends, then a delete: an append selects its new line and the delete takes that line
    // away again, so the 60 steps are 40 appends and 20 deletes, and the script grows from 1 line
    // to 21.
    for (int i = 0; i < 60; ++i) {
        stateOf(s).LineValues[3] = i;
        if (i % 3 == 2)
            s.deletePosition();
        else
            s.appendPosition();
    }
    const ScriptSnapshot edited = script();
    for (int i = 0; i < 60; ++i)
        s.undo();
    EXPECT_EQ(script(), opened);
    // The opening lies beneath the 60 changes, so it is what the next undo would take back.
    EXPECT_EQ(view.undoText, "Öffnen a.RB3");
    for (int i = 0; i < 60; ++i)
        s.redo();
    EXPECT_EQ(script(), edited);
    EXPECT_EQ(view.redoText, QString());

    s.undo();
    s.undo();
    // Two steps are waiting to be redone here. Storing starts another way from this state, and
    // redoing them on top of it would apply them to lines they were not made for.
    s.storePosition();
    EXPECT_EQ(view.redoText, QString()) << "a new change drops what was undone";
    EXPECT_FALSE(s.script().history().canRedo());
}

// The saved state acts as a place in the history: moving away from it in either direction marks
// the script modified, and coming back to it clears the mark.
TEST_F(HistoryTest, TheSavedStateIsUnchangedHoweverItIsReached) {
    TeachInSession& s = readyWith({L1, L2}, 0);
    s.appendPosition();
    s.saveScript(); // back to a.RB3
    const ScriptSnapshot saved = snapshot();
    EXPECT_FALSE(saved.modified);
    s.appendPosition();
    EXPECT_TRUE(stateOf(s).ScriptModified);

    s.undo();
    EXPECT_EQ(snapshot(), saved) << "undone back to what the file holds";
    s.undo();
    EXPECT_TRUE(stateOf(s).ScriptModified) << "the file holds the line undone";
    s.redo();
    EXPECT_EQ(snapshot(), saved);
    s.redo();
    EXPECT_TRUE(stateOf(s).ScriptModified);
    s.undo();

    // The exit question sees it so: nothing is asked, nothing written.
    const QByteArray file = bytesOf(inProgramFolder("a.RB3"));
    s.ShutDown();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(bytesOf(inProgramFolder("a.RB3")), file);
}

// After the save the file holds two lines. The first undo leaves that state on the redo side, the
// store drops it there, and the second undo returns to L1 alone, which differs from the file.
TEST_F(HistoryTest, ASavedStateUndoneAndChangedOtherwiseIsNeverUnchangedAgain) {
    TeachInSession& s = readyWith({L1}, 0);
    s.appendPosition();
    s.saveScript();
    s.undo();
    s.storePosition(); // another way from the same start
    s.undo();
    EXPECT_TRUE(stateOf(s).ScriptModified) << "the saved state is gone from the history";
    EXPECT_EQ(s.script().lines(), QStringList({L1}));
}

struct ReplaceCase {
    const char* name;
    std::function<void(HistoryTest&, TeachInSession&)> replace;
    QString caption;
    QStringList lines;
    QString undoText;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplaceTest : public HistoryTest, public ::testing::WithParamInterface<ReplaceCase> {};

// No question is needed before a modified script is replaced, because one undo brings it back with
// its changes, its name and its path.
TEST_P(ReplaceTest, OnAChangedScriptIsUndoneWithNoQuestion) {
    const ReplaceCase& c = GetParam();
    TeachInSession& s = readyWith({L1, L2, L3}, 2);
    s.appendPosition();
    // The append left the last row selected; choosing another one shows that the undo restores the
    // selection at the moment of the replacement, not the one the append left.
    s.script().select(1);
    const ScriptSnapshot changed = snapshot();
    ASSERT_TRUE(changed.modified);
    ASSERT_EQ(changed.caption, "Armilo für Industry Robots [a.RB3]");

    c.replace(*this, s);
    const ScriptSnapshot replaced = snapshot();
    EXPECT_EQ(replaced.lines, c.lines);
    EXPECT_EQ(replaced.caption, c.caption);
    EXPECT_FALSE(replaced.modified);
    EXPECT_EQ(view.undoText, c.undoText);
    EXPECT_TRUE(dialogs.messages().empty()) << "no question";

    s.undo();
    ScriptSnapshot back = snapshot();
    // The line values describe the robot, not the script: what "Neu" zeroed stays so.
    EXPECT_EQ(back.lineValues, replaced.lineValues);
    // The line values were compared on their own above; levelling them here lets the whole
    // snapshot be compared for the rest.
    back.lineValues = changed.lineValues;
    EXPECT_EQ(back, changed) << "lines, selection, name, path, changed state and caption";
    s.redo();
    EXPECT_EQ(snapshot(), replaced);

    // Undone again and saved, it goes back to its own file.
    s.undo();
    s.saveScript();
    EXPECT_EQ(bytesOf(inProgramFolder("a.RB3")),
              (QStringList{L1, L2, L3, changed.lines.back()}.join("\r\n") + "\r\n").toLatin1());
    EXPECT_FALSE(stateOf(s).ScriptModified);
}

INSTANTIATE_TEST_SUITE_P(
    NewAndOpen, ReplaceTest,
    ::testing::Values(ReplaceCase{"New",
                                  [](HistoryTest&, TeachInSession& s) { s.newScript(); },
                                  "Armilo für Industry Robots [Neu]",
                                  {"     0     0     0     0"},
                                  "Neu"},
                      ReplaceCase{"Open",
                                  [](HistoryTest& t, TeachInSession&) {
                                      t.openOther("b.RB3", "    42     0     0     0\r\n");
                                  },
                                  "Armilo für Industry Robots [b.RB3]",
                                  {"    42     0     0     0"},
                                  "Öffnen b.RB3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The script a session starts with is no step: there is nothing to offer, and an undo leaves it as
// it is.
TEST_F(HistoryTest, TheFirstScriptIsWhereTheHistoryStarts) {
    TeachInSession& s = open();
    EXPECT_EQ(view.undoText, QString());
    s.undo();
    EXPECT_EQ(s.script().lines(), QStringList({"     0     0     0     0"}));
    EXPECT_EQ(view.caption, "Armilo für Industry Robots [Neu]");
    EXPECT_FALSE(stateOf(s).ScriptModified);
}

// While a motion runs, undo and redo change nothing and the view offers no undo; the step itself
// is kept and offered again afterwards.
TEST_F(HistoryTest, NoUndoWhileAMotionMayReadTheScript) {
    TeachInSession& s = readyWith({line(0, 0, 0, 0), line(20, 0, 0, 0)}, 0);
    s.appendPosition();
    const QString offered = view.undoText;
    ASSERT_EQ(offered, "Position Anfügen (Zeile 3)");
    const QStringList lines = s.script().lines();

    struct Seen {
        QString undoText;
        QStringList lines;
    };
    std::vector<Seen> seen;
    // Runs from inside the motion and just records; the checks follow when the motions are over,
    // and the count of three proves that each attempt was really made.
    const auto tryUndo = [&] {
        s.undo();
        s.redo();
        seen.push_back({view.undoText, s.script().lines()});
    };
    // A run (mode 4), a jog (mode 3), and a run halted but still ending.
    platform().after(100, tryUndo);
    // The attempt is scheduled before the run starts, because the call carries the run to its end
    // on the platform's clock before it returns.
    s.runScript();
    platform().after(100, tryUndo);
    platform().after(200, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    // Halting and trying in the same callback catches the run between the halt and the return of
    // runScript.
    platform().after(100, [&] {
        s.halt();
        tryUndo();
    });
    s.runScript();

    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& each : seen) {
        EXPECT_EQ(each.undoText, QString());
        EXPECT_EQ(each.lines, lines);
    }
    EXPECT_EQ(view.undoText, offered) << "offered again once the motion has ended";
    s.undo();
    EXPECT_EQ(s.script().lines().size(), 2);
}

// The opening and 1100 appends make 1101 steps, of which the newest 1000 stay. Gone are the
// opening and the first 100 appends, so undoing stops at 1 + 100 = 101 lines, and the redo gives
// 102.
TEST_F(HistoryTest, TheDepthIsBoundedAndTheOldestStepsGo) {
    TeachInSession& s = readyWith({L1}, 0);
    for (int i = 0; i < 1100; ++i)
        s.appendPosition();
    int undone = 0;
    while (s.script().history().canUndo()) {
        s.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(s.script().count(), 101);
    EXPECT_TRUE(stateOf(s).ScriptModified) << "the opened state went with the oldest steps";
    s.redo();
    EXPECT_EQ(s.script().count(), 102);
}

// A long script opened again and again: each "&Öffnen" keeps the whole
// script it replaced, so the history is bounded by the memory it holds too.
TEST_F(HistoryTest, TheMemoryItHoldsIsBoundedTooAndTheOldestStepsGoFirst) {
    TeachInSession& s = readyWith({L1}, 0);
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += line(i % 240, i % 160, i % 150, i % 2).toLatin1() + "\r\n";
    const QString longScript = inProgramFolder("lang.RB3");
    openFile(longScript, bytes);
    // The cost of a reopen is measured as a difference, so that the first opening, which replaced
    // a short script, does not count.
    const int64_t before = s.script().history().bytes();
    openFile(longScript);
    const int64_t perReopen = s.script().history().bytes() - before;
    // The bound is two scripts of 2000 lines of 24 characters at 2 bytes each: 192000 bytes.
    EXPECT_GT(perReopen, 2 * 2000 * 24 * 2) << "both scripts it keeps, counted whole";
    EXPECT_EQ(s.script().history().budget(), int64_t{64} << 20) << "the program's budget";

    // Room for three reopens and a few edits beside them.
    const int64_t budget = perReopen * 7 / 2;
    // The budget is three and a half reopens: three fit whole, the half left over holds the five
    // appends, and a fourth reopen would not fit.
    s.script().setHistoryBudget(budget);
    for (int i = 0; i < 8; ++i)
        openFile(longScript);
    for (int i = 0; i < 5; ++i)
        s.appendPosition();
    const ScriptHistory& history = s.script().history();
    EXPECT_LE(history.bytes(), budget);
    EXPECT_EQ(history.count(), 3 + 5) << "the oldest reopens went first";

    int undone = 0;
    while (history.canUndo()) {
        s.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 8);
    // Undoing the oldest step left restores the script it replaced, an earlier opening of the same
    // file, so it has 2000 lines and counts as unmodified.
    EXPECT_EQ(s.script().count(), 2000) << "back to the script the oldest step kept replaced";
    EXPECT_EQ(stateOf(s).ScriptName, "lang.RB3");
    EXPECT_FALSE(stateOf(s).ScriptModified) << "as it was opened";
    for (int i = 0; i < 8; ++i)
        s.redo();
    EXPECT_EQ(s.script().count(), 2005);
}

// A budget of one byte is below what a step takes, so a new step pushes out the one before it but
// is itself kept.
TEST_F(HistoryTest, TheNewestStepStaysThoughItAloneIsBeyondTheBudget) {
    TeachInSession& s = readyWith({L1, L2}, 1);
    s.script().setHistoryBudget(1);
    openOther("b.RB3", "     5     5     5     1\r\n");
    EXPECT_EQ(s.script().history().count(), 1);
    s.undo();
    EXPECT_EQ(s.script().lines(), QStringList({L1, L2})) << "the last change can be undone";
    EXPECT_EQ(s.script().selectedRow(), 1);
    s.redo();
    // The append is now the newest step, so the opening of b.RB3 goes and its line becomes the
    // oldest state that can be reached.
    s.appendPosition();
    EXPECT_EQ(s.script().history().count(), 1) << "the reopen went for the edit";
    s.undo();
    EXPECT_FALSE(s.script().history().canUndo());
    EXPECT_EQ(s.script().lines(), QStringList({"     5     5     5     1"}));
}

} // namespace
