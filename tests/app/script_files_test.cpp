// Script files through the "Datei" menu: the dialogs' set-up, reading and
// writing byte for byte, the caption, and failures that change nothing.
#include "app/application_title.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString Title = applicationTitle();
const QString L1 = "     1     0     0     0";
const QString L2 = "     2     0     0     0";

// Being in an unnamed namespace, this does not clash with a function of the same name in another
// test source.
QStringList scriptOf(const MainWindowControls& ui) {
    QStringList lines;
    for (int row = 0; row < ui.lstScript->count(); ++row)
        lines.append(ui.lstScript->item(row)->text());
    return lines;
}

// A path that cannot be opened as a file gives the marker, and that includes a folder. An empty
// file gives empty bytes, so the two can be told apart.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// Replaces what the file held, which lets a test use one path for several cases. Without the Text
// flag the line ends go out exactly as given. A failing ASSERT leaves this function but not the
// test that called it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Everything about the script that a failed read or write must leave alone.
struct ScriptSnapshot {
    // Copies the values, so a snapshot taken before an action stays as it was while the window
    // changes. Tests compare it with a second one taken afterwards.
    ScriptSnapshot(TfrmMain& window, const MainWindowControls& ui)
        : lines(scriptOf(ui)), selected(ui.lstScript->currentRow()), caption(window.windowTitle()),
          name(window.state().ScriptName), path(window.state().ScriptPath),
          modified(window.state().ScriptModified), lineValues(window.state().LineValues) {}
    // Compares all the members below, so a field added there takes part without a change here, but
    // the constructor has to fill it.
    bool operator==(const ScriptSnapshot&) const = default;

    QStringList lines;
    int selected;
    QString caption;
    QString name;
    QString path;
    bool modified;
    std::array<int32_t, 4> lineValues;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of ScriptSnapshot.
void PrintTo(const ScriptSnapshot& s, std::ostream* out) {
    *out << s.lines.join('|').toStdString() << " sel " << s.selected << " "
         << s.caption.toStdString() << " " << s.path.toStdString() << " modified " << s.modified;
}

class ScriptFilesTest : public MainWindowTest {
protected:
    // Builds the path and creates nothing; several tests use it for files that must not exist.
    QString inProgramFolder(const QString& name) const { return folder.filePath(name); }
    // The text the default exception handler showed last.
    QString lastErrorShown() {
        // With no message shown the result is an empty string, so a test fails on its comparison
        // instead of calling back() on an empty vector.
        const auto texts = dialogs->messageTexts();
        return texts.empty() ? QString() : texts.back();
    }
    // Records the robot's position as a new last line: "Position Anfügen",
    // after switching on and driving home where that has not been done.
    void appendPosition() {
        // Mode 1 is the freshly opened window. In mode 3 the click follows at once, so the helper
        // also works in a test that has already driven home.
        if (frm->state().Mode == 1) {
            connect();
            driveHome();
        }
        ui.cmdPosAnfugen->click();
    }
};

TEST_F(ScriptFilesTest, BothDialogsStartInTheProgramFolderWithTheModelsExtension) {
    TfrmMain& window = open();
    // Differs from the RB3 that the other tests get, so a fixed extension in either dialog would
    // fail here.
    window.state().ScriptExt = "RB5"; // as after choosing model "Rob5"
    // One answer for each of the two dialogs, queued before the menu items ask for them. Both
    // cancel, so only the dialogs' set-up matters.
    dialogs->cancelFile();
    dialogs->cancelFile();
    ui.mnuOffnen->trigger();
    ui.mnuSpeichernU->trigger();

    const auto& shown = dialogs->shown();
    // ASSERT, because the next lines index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(shown[1].kind, ScriptedDialogs::Kind::SaveFile);
    for (const auto& dialog : shown) {
        EXPECT_EQ(dialog.file.filter, "Rob Script|*.RB5");
        EXPECT_EQ(dialog.file.defaultSuffix, "RB5");
        EXPECT_EQ(dialog.file.initialDir, QDir(folder.path()).absolutePath() + "/");
    }
}

TEST_F(ScriptFilesTest, SavingANewScriptAddsTheExtensionAndNamesItInTheCaption) {
    TfrmMain& window = open();
    appendPosition();
    // Without this the check for a cleared flag at the end would prove nothing about saving.
    ASSERT_TRUE(window.state().ScriptModified);
    dialogs->answerFile(inProgramFolder("test"));
    ui.mnuSpeichern->trigger(); // no file yet: asks for one

    const QString saved = inProgramFolder("test.RB3");
    // Two lines, the one a new script starts with and the recorded one, both all zero. The last
    // line gets its CR LF too.
    EXPECT_EQ(bytesOf(saved), "     0     0     0     0\r\n     0     0     0     0\r\n");
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("test")));
    EXPECT_EQ(window.windowTitle(), Title + " [test.RB3]");
    EXPECT_EQ(window.state().ScriptName, "test.RB3");
    EXPECT_EQ(window.state().ScriptPath, saved);
    EXPECT_FALSE(window.state().ScriptModified);
}

TEST_F(ScriptFilesTest, SaveThenOpenRoundTripsEveryByte) {
    open();
    // Lines as another program may have left them: bytes outside ASCII,
    // including ones Windows-1252 leaves undefined, and an empty line.
    const QByteArray original("   -20     5     0     0\r\n"
                              "\xE4\x81\x8D\x8F\x90\x9D\x80\xFF x\r\n"
                              "\r\n"
                              "    12\r\n");
    const QString source = inProgramFolder("quelle.RB3");
    writeBytes(source, original);
    dialogs->answerFile(source);
    ui.mnuOffnen->trigger();
    ASSERT_EQ(ui.lstScript->count(), 4);
    // E4, 80 and FF become ä, € and ÿ, while the undefined bytes 81, 8D, 8F, 90 and 9D become the
    // code points of the same number. Each byte keeps a character of its own, so saving can turn
    // them back.
    EXPECT_EQ(ui.lstScript->item(1)->text(),
              QString::fromUtf16(u"ä\u0081\u008D\u008F\u0090\u009D€ÿ x"));

    // A second file, so that the bytes compared are ones the program wrote and not the source left
    // as it was.
    const QString copy = inProgramFolder("kopie.RB3");
    dialogs->answerFile(copy);
    ui.mnuSpeichernU->trigger();
    EXPECT_EQ(bytesOf(copy), original);

    // Opened again, the copy gives the same list.
    const QStringList lines = scriptOf(ui);
    // Replaces the list with the single line of a new script, so that the lines compared below
    // must come from reading the copy.
    ui.mnuNeu->trigger();
    dialogs->answerFile(copy);
    ui.mnuOffnen->trigger();
    EXPECT_EQ(scriptOf(ui), lines);
    EXPECT_TRUE(dialogs->messageTexts().empty());
}

TEST_F(ScriptFilesTest, OpeningFollowsTheLineEndRules) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // CR LF counts as one line end, and CR or LF alone as one each. LF CR is therefore two, with
    // an empty line between them. The NUL is appended as a char because a QByteArray built from a
    // plain literal would stop at it.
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
    TfrmMain& window = open();
    const QString path = inProgramFolder("regeln.RB3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        // Values that differ from one another and from the lines in the file, so that a read into
        // them would show.
        window.state().LineValues = {4, 3, 2, 1};
        // Set again in each round, so that the flag found cleared below was cleared by this
        // opening.
        window.state().ScriptModified = true;
        dialogs->answerFile(path);
        ui.mnuOffnen->trigger();
        EXPECT_EQ(scriptOf(ui), c.lines);
        EXPECT_EQ(ui.lstScript->currentRow(), 0);
        EXPECT_EQ(window.windowTitle(), Title + " [regeln.RB3]");
        EXPECT_EQ(window.state().ScriptName, "regeln.RB3");
        EXPECT_EQ(window.state().ScriptPath, path);
        EXPECT_FALSE(window.state().ScriptModified);
        // Opening is not driving: the line values stay.
        EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{4, 3, 2, 1}));
    }
}

TEST_F(ScriptFilesTest, AnEmptyScriptFileLeavesNoLineSelected) {
    TfrmMain& window = open();
    const QString path = inProgramFolder("leer.RB3");
    writeBytes(path, "");
    dialogs->answerFile(path);
    ui.mnuOffnen->trigger();
    EXPECT_EQ(ui.lstScript->count(), 0);
    EXPECT_EQ(ui.lstScript->currentRow(), -1);
    EXPECT_EQ(window.windowTitle(), Title + " [leer.RB3]");
    // Driving to the selected line finds none.
    connect();
    // Mode 3 is reached with the list still empty, so the click below meets a list without a
    // current row.
    driveHome();
    ui.cmdAufPosition->click();
    EXPECT_EQ(dialogs->messageTexts(),
              std::vector<QString>{"Listenindex überschreitet das Maximum (-1)"});
    // Mode 3 is needed again for the append: there appendPosition() goes straight to the edit
    // button.
    ui.cmdAction->click(); // "HALT"
    ASSERT_EQ(window.state().Mode, 3);
    appendPosition();
    EXPECT_EQ(scriptOf(ui), QStringList{"     0     0     0     0"});
    // The first line put into an empty list also becomes the current one.
    EXPECT_EQ(ui.lstScript->currentRow(), 0);
}

TEST_F(ScriptFilesTest, SaveWritesBackToTheFileOpenedFromAnotherFolder) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString path = elsewhere.filePath("fremd.RB3");
    writeBytes(path, "     1     0     0     0\r\n");
    TfrmMain& window = open();
    dialogs->answerFile(path);
    ui.mnuOffnen->trigger();
    appendPosition();

    // No dialog answer is queued: the script has a path from being opened, and saving goes there
    // without asking.
    ui.mnuSpeichern->trigger();
    EXPECT_EQ(bytesOf(path), "     1     0     0     0\r\n     0     0     0     0\r\n");
    EXPECT_FALSE(window.state().ScriptModified);
    EXPECT_EQ(dialogs->shown().size(), 1u) << "only the open dialog was shown";
    // The path counts, not the bare name: a file of that name in the program folder would mean the
    // original folder was lost.
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("fremd.RB3")));
}

TEST_F(ScriptFilesTest, CancelledSaveDialogChangesNothing) {
    TfrmMain& window = open();
    // Both values, since a cancelled save must neither clear the flag nor set it.
    for (bool modified : {true, false}) {
        SCOPED_TRACE(modified);
        window.state().ScriptModified = modified;
        const ScriptSnapshot before(window, ui);
        dialogs->cancelFile();
        ui.mnuSpeichern->trigger();
        EXPECT_EQ(ScriptSnapshot(window, ui), before);
    }
    EXPECT_EQ(QDir(folder.path()).entryList({"*.RB3"}, QDir::Files), QStringList{});
}

TEST_F(ScriptFilesTest, AFailedSaveChangesNothingAndIsShown) {
    TfrmMain& window = open();
    const QString opened = inProgramFolder("alt.RB3");
    writeBytes(opened, "     1     0     0     0\r\n");
    dialogs->answerFile(opened);
    // With a file open and a line added, the script has a name, a path, a caption and a set flag
    // that a failed save could damage.
    ui.mnuOffnen->trigger();
    appendPosition();

    ASSERT_TRUE(QDir(folder.path()).mkdir("ordner.RB3"));
    writeBytes(inProgramFolder("datei"), "keine Ordner");
    // An existing script whose name leaves no room for the temporary file
    // the atomic replace writes beside it.
    const QString longName = inProgramFolder(QString(251, 'n') + ".RB3");
    writeBytes(longName, "alter Inhalt\r\n");
    struct Case {
        const char* name;
        QString path;
        // For the folder this is the marker too, because bytesOf() cannot open it as a file.
        QByteArray untouched; // what the path holds afterwards
    };
    const Case cases[] = {
        {"folder does not exist", inProgramFolder("fehlt/neu.RB3"), "<missing>"},
        {"a folder in its place", inProgramFolder("ordner.RB3"), "<missing>"},
        {"inside a plain file", inProgramFolder("datei/neu.RB3"), "<missing>"},
        {"no room to replace", longName, "alter Inhalt\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptSnapshot before(window, ui);
        // Drops the messages of the round before, so that lastErrorShown() cannot pass on an old
        // one.
        dialogs->clear();
        dialogs->answerFile(c.path);
        ui.mnuSpeichernU->trigger();
        EXPECT_EQ(ScriptSnapshot(window, ui), before);
        EXPECT_EQ(bytesOf(c.path), c.untouched);
        EXPECT_EQ(lastErrorShown(),
                  "Datei " + QDir::toNativeSeparators(c.path) + " kann nicht erstellt werden.");
    }
    // The failed saves under other names have not touched the file the script was opened from.
    EXPECT_EQ(bytesOf(opened), "     1     0     0     0\r\n");

    // "Speichern" to a file whose folder has gone away fails the same way.
    window.state().ScriptPath = inProgramFolder("fehlt/alt.RB3");
    // Taken after the path was changed, so the new path belongs to the state that must survive.
    const ScriptSnapshot before(window, ui);
    ui.mnuSpeichern->trigger();
    EXPECT_EQ(ScriptSnapshot(window, ui), before);
    EXPECT_TRUE(lastErrorShown().endsWith("kann nicht erstellt werden."));
}

TEST_F(ScriptFilesTest, AFailedReadChangesNothingAndIsShown) {
    TfrmMain& window = open();
    appendPosition();
    // Not zeros, so that a failed read that resets the values would show.
    window.state().LineValues = {1, 2, 3, 1};
    ASSERT_TRUE(QDir(folder.path()).mkdir("ordner.RB3"));
    const QString huge = inProgramFolder("riesig.RB3");
    {
        // The inner block closes the file before the window tries to read it.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 65 shifted left by 20 is 65 MiB, or 68,157,440 bytes, and is refused.
        ASSERT_TRUE(file.resize(qint64{65} << 20)); // sparse: no time spent writing
    }
    // Small on disk, but more lines than a script can sensibly hold.
    const QString endless = inProgramFolder("zeilen.RB3");
    // Each LF ends an empty line, which makes 1,000,001 lines in about one megabyte. That is far
    // below the size of the file above, so here it is the number of lines that is refused.
    writeBytes(endless, QByteArray(1'000'001, '\n'));
    for (const QString& path :
         {inProgramFolder("fehlt.RB3"), inProgramFolder("ordner.RB3"), huge, endless}) {
        SCOPED_TRACE(path.toStdString());
        const ScriptSnapshot before(window, ui);
        dialogs->clear();
        dialogs->answerFile(path);
        ui.mnuOffnen->trigger();
        EXPECT_EQ(ScriptSnapshot(window, ui), before);
        // All four causes give the same message, with the path in the platform's own separators.
        EXPECT_EQ(lastErrorShown(),
                  "Datei " + QDir::toNativeSeparators(path) + " kann nicht geöffnet werden.");
    }
}

TEST_F(ScriptFilesTest, NewStartsFromOneHomeLine) {
    TfrmMain& window = open();
    const QString path = inProgramFolder("alt.RB3");
    writeBytes(path, "     1     0     0     0\r\n     2     0     0     0\r\n");
    dialogs->answerFile(path);
    ui.mnuOffnen->trigger();
    // Moved off row 0, so that finding row 0 selected afterwards is the work of "Neu". The values
    // and the flag set next serve the same purpose.
    ui.lstScript->setCurrentRow(1);
    window.state().LineValues = {1, 2, 3, 1};
    window.state().ScriptModified = true;

    ui.mnuNeu->trigger();
    EXPECT_EQ(scriptOf(ui), QStringList{"     0     0     0     0"});
    EXPECT_EQ(ui.lstScript->currentRow(), 0);
    EXPECT_EQ(window.windowTitle(), Title + " [Neu]");
    EXPECT_EQ(window.state().ScriptName, "");
    EXPECT_EQ(window.state().ScriptPath, "");
    EXPECT_EQ(window.state().LineValues, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(window.state().ScriptModified);
    EXPECT_TRUE(dialogs->messageTexts().empty()) << "no question about unsaved changes";
}

TEST_F(ScriptFilesTest, ExitPromptWithYesAndACancelledDialogEndsWithoutSaving) {
    TfrmMain& window = open();
    appendPosition();
    dialogs->answerMessage(0); // "&Ja"
    // Needed because "&Ja" on a script without a path leads to the file dialog.
    dialogs->cancelFile();
    window.close();
    // Cancelling that dialog does not keep the window open, unlike a save that fails, which the
    // next test covers.
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"Script-Datei Speichern?"});
    EXPECT_EQ(QDir(folder.path()).entryList({"*.RB3"}, QDir::Files), QStringList{});
}

TEST_F(ScriptFilesTest, ExitPromptWithAFailingSaveKeepsTheWindowOpen) {
    TfrmMain& window = open();
    appendPosition();
    dialogs->answerMessage(0);
    // The folder "fehlt" does not exist, so the save is tried and fails.
    dialogs->answerFile(inProgramFolder("fehlt/ende.RB3"));
    window.close();
    EXPECT_FALSE(programEnded());
    EXPECT_TRUE(window.robotAlive());
    // The flag has to stay set, since it is what makes the next close ask again.
    EXPECT_TRUE(window.state().ScriptModified);
    EXPECT_TRUE(lastErrorShown().endsWith("kann nicht erstellt werden."));

    // The next close asks again.
    dialogs->clear();
    dialogs->answerMessage(1); // "&Nein"
    window.close();
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(dialogs->messageTexts(), std::vector<QString>{"Script-Datei Speichern?"});
}

} // namespace
