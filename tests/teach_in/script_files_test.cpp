// Script files: the dialogs' set-up, reading and writing byte for byte, the
// caption, and failures that change nothing.
#include "app/teach_in/application_title.h"
#include "tests/teach_in/script_files_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Captions are this title followed by the script's name in brackets.
const QString Title = applicationTitle();
const QString L1 = "     1     0     0     0";
const QString L2 = "     2     0     0     0";

TEST_F(ScriptFilesTest, BothDialogsStartInTheProgramFolderWithTheModelsExtension) {
    TeachInSession& s = open();
    // Differs from the RB3 of the other tests, so a fixed extension in either dialog would fail
    // here.
    stateOf(s).ScriptExt = "RB5"; // as after choosing model "Rob5"
    s.openScript();
    s.saveScriptAs();

    const auto& shown = dialogs.shown();
    // Fatal on a wrong count, because the entries are indexed next.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(shown[1].kind, ScriptedDialogs::Kind::SaveFile);
    for (const auto& dialog : shown) {
        EXPECT_EQ(dialog.file.filter, "Rob Script|*.RB5");
        EXPECT_EQ(dialog.file.defaultSuffix, "RB5");
        // absolutePath() gives no closing slash for such a folder, while the dialogs are handed
        // one.
        EXPECT_EQ(dialog.file.initialDir, QDir(folder.path()).absolutePath() + "/");
    }
}

TEST_F(ScriptFilesTest, SavingANewScriptAddsTheExtensionAndNamesItInTheCaption) {
    TeachInSession& s = open();
    // Connects and drives home first, as the session has just been opened, and then adds a second
    // home line to the one a new script has. That is why the saved file holds two equal lines.
    appendPosition();
    ASSERT_TRUE(stateOf(s).ScriptModified);
    dialogs.answerFile(inProgramFolder("test"));
    s.saveScript(); // no file yet: asks for one

    const QString saved = inProgramFolder("test.RB3");
    EXPECT_EQ(bytesOf(saved), "     0     0     0     0\r\n     0     0     0     0\r\n");
    // The extension is added to the name before writing, so no file appears under the bare name as
    // well.
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("test")));
    EXPECT_EQ(view.caption, Title + " [test.RB3]");
    EXPECT_EQ(stateOf(s).ScriptName, "test.RB3");
    EXPECT_EQ(stateOf(s).ScriptPath, saved);
    EXPECT_FALSE(stateOf(s).ScriptModified);
}

// The bytes survive only if each one maps to a character of its own and back again, including
// those without a Windows-1252 meaning.
TEST_F(ScriptFilesTest, SaveThenOpenRoundTripsEveryByte) {
    TeachInSession& s = open();
    // Lines as another program may have left them: bytes outside ASCII,
    // including ones Windows-1252 leaves undefined, and an empty line.
    const QByteArray original("   -20     5     0     0\r\n"
                              "\xE4\x81\x8D\x8F\x90\x9D\x80\xFF x\r\n"
                              "\r\n"
                              "    12\r\n");
    const QString source = inProgramFolder("quelle.RB3");
    openFile(source, original);
    // The empty line counts as a line, but the line end closing the file does not open a fifth.
    ASSERT_EQ(s.script().count(), 4);
    // E4, 80 and FF become ä, € and ÿ as in Windows-1252. The undefined 81, 8D, 8F, 90 and 9D
    // become the code points of the same number, which lets saving restore them.
    EXPECT_EQ(s.script().lines()[1], QString::fromUtf16(u"ä\u0081\u008D\u008F\u0090\u009D€ÿ x"));

    const QString copy = inProgramFolder("kopie.RB3");
    dialogs.answerFile(copy);
    s.saveScriptAs();
    EXPECT_EQ(bytesOf(copy), original);

    // Opened again, the copy gives the same list.
    const QStringList lines = s.script().lines();
    // Clears the list first, so the comparison below cannot pass on lines still there from the
    // first opening.
    s.newScript();
    openFile(copy);
    EXPECT_EQ(s.script().lines(), lines);
    EXPECT_TRUE(dialogs.messageTexts().empty());
}

TEST_F(ScriptFilesTest, OpeningFollowsTheLineEndRules) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"last line without line end",
         "     1     0     0     0\r\n     2     0     0     0",
         {L1, L2}},
        {"LF CR ends two lines",
         "     1     0     0     0\n\r     2     0     0     0\r\n",
         {L1, "", L2}},
        {"CR and LF alone", "     1     0     0     0\r     2     0     0     0\n", {L1, L2}},
        {"NUL ends the file",
         QByteArray("     1     0     0     0\r\n") + '\0' + " junk\r\n",
         {L1}},
    };
    TeachInSession& s = open();
    const QString path = inProgramFolder("regeln.RB3");
    // All cases share one session and one path, so each opening must fully replace the list of the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        // Values opening would not produce itself: the flag must be cleared, these numbers must
        // stay.
        stateOf(s).LineValues = {4, 3, 2, 1};
        stateOf(s).ScriptModified = true;
        openFile(path);
        EXPECT_EQ(s.script().lines(), c.lines);
        EXPECT_EQ(s.script().selectedRow(), 0);
        EXPECT_EQ(view.caption, Title + " [regeln.RB3]");
        EXPECT_EQ(stateOf(s).ScriptName, "regeln.RB3");
        EXPECT_EQ(stateOf(s).ScriptPath, path);
        EXPECT_FALSE(stateOf(s).ScriptModified);
        // Opening is not driving: the line values stay.
        EXPECT_EQ(stateOf(s).LineValues, (Positions{4, 3, 2, 1}));
    }
}

TEST_F(ScriptFilesTest, AnEmptyScriptFileLeavesNoLineSelected) {
    TeachInSession& s = open();
    const QString path = inProgramFolder("leer.RB3");
    openFile(path, "");
    EXPECT_EQ(s.script().count(), 0);
    EXPECT_EQ(s.script().selectedRow(), -1);
    EXPECT_EQ(view.caption, Title + " [leer.RB3]");
    // Driving to the selected line finds none.
    connect();
    driveHome();
    // The selected row, -1, is used as the list index, and that is the number in the message.
    run([&] { s.step(LineStep::Selected); });
    EXPECT_EQ(errors, std::vector<QString>{"Listenindex überschreitet das Maximum (-1)"});
    // The failed step leaves the session in run mode, so HALT is needed to get back to teach-in,
    // where a position can be appended.
    halt();
    ASSERT_EQ(s.mode(), OperatingMode::TeachIn);
    // The session is past SwitchOn, so the helper only appends. On the empty list the new line is
    // row 0.
    appendPosition();
    EXPECT_EQ(s.script().lines(), QStringList{"     0     0     0     0"});
    EXPECT_EQ(s.script().selectedRow(), 0);
}

// Saving goes by the stored full path, not by the file's name in the program folder, and a known
// path means no dialog.
TEST_F(ScriptFilesTest, SaveWritesBackToTheFileOpenedFromAnotherFolder) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString path = elsewhere.filePath("fremd.RB3");
    writeBytes(path, "     1     0     0     0\r\n");
    TeachInSession& s = open();
    openFile(path);
    appendPosition();

    s.saveScript();
    EXPECT_EQ(bytesOf(path), "     1     0     0     0\r\n     0     0     0     0\r\n");
    EXPECT_FALSE(stateOf(s).ScriptModified);
    EXPECT_EQ(dialogs.shown().size(), 1u) << "only the open dialog was shown";
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("fremd.RB3")));
}

TEST_F(ScriptFilesTest, NewStartsFromOneHomeLine) {
    TeachInSession& s = open();
    const QString path = inProgramFolder("alt.RB3");
    openFile(path, "     1     0     0     0\r\n     2     0     0     0\r\n");
    // From here each piece of state that New must reset is given a value differing from the
    // expected one.
    s.script().select(1);
    stateOf(s).LineValues = {1, 2, 3, 1};
    stateOf(s).ScriptModified = true;

    s.newScript();
    EXPECT_EQ(s.script().lines(), QStringList{"     0     0     0     0"});
    EXPECT_EQ(s.script().selectedRow(), 0);
    EXPECT_EQ(view.caption, Title + " [Neu]");
    EXPECT_EQ(stateOf(s).ScriptName, "");
    // The caption's "Neu" is not a file name: name and path are empty, so the next save asks for a
    // file.
    EXPECT_EQ(stateOf(s).ScriptPath, "");
    EXPECT_EQ(stateOf(s).LineValues, (Positions{0, 0, 0, 0}));
    EXPECT_FALSE(stateOf(s).ScriptModified);
    EXPECT_TRUE(dialogs.messageTexts().empty()) << "no question about unsaved changes";
}

TEST_F(ScriptFilesTest, TheFileCommandsDoNothingWhileAScriptRuns) {
    // The "Datei" menu is off in mode 4, and its keys reach the same commands.
    TeachInSession& s = ready();
    // Gives the script the path test.RB3 without writing that file, so a save that got through
    // would create it.
    setScript({line(0, 0, 0, 0), line(20, 0, 0, 0)});
    ScriptSnapshot before = snapshot();
    // Queued before the run starts, so that the four commands arrive from the virtual clock in the
    // middle of it.
    platform().after(200, [&] {
        s.newScript();
        s.openScript();
        s.saveScript();
        s.saveScriptAs();
    });
    s.runScript();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("test.RB3"))) << "not written back";
    ScriptSnapshot after = snapshot();
    // What the run itself changes.
    before.selected = after.selected;
    // With selection and line values taken over from the run, the comparison covers the lines,
    // caption, name, path and modified flag.
    before.lineValues = after.lineValues;
    EXPECT_EQ(after, before);
}

} // namespace
