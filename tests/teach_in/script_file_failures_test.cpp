// Script files that cannot be read or written: the error is raised, and the
// script, its file and the caption stay as they were.
#include "tests/teach_in/script_files_fixture.h"

#include <QDir>

namespace {

TEST_F(ScriptFilesTest, CancelledSaveDialogChangesNothing) {
    TeachInSession& s = open();
    for (bool modified : {true, false}) {
        SCOPED_TRACE(modified);
        stateOf(s).ScriptModified = modified;
        const ScriptSnapshot before = snapshot();
        dialogs.cancelFile();
        s.saveScript();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(QDir(folder.path()).entryList({"*.RB3"}, QDir::Files), QStringList{});
}

TEST_F(ScriptFilesTest, AFailedSaveChangesNothing) {
    TeachInSession& s = open();
    const QString opened = inProgramFolder("alt.RB3");
    openFile(opened, "     1     0     0     0\r\n");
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
        const ScriptSnapshot before = snapshot();
        dialogs.answerFile(c.path);
        run([&] { s.saveScriptAs(); });
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(bytesOf(c.path), c.untouched);
        EXPECT_EQ(lastError(),
                  "Datei " + QDir::toNativeSeparators(c.path) + " kann nicht erstellt werden");
    }
    EXPECT_EQ(bytesOf(opened), "     1     0     0     0\r\n");

    // "Speichern" to a file whose folder has gone away fails the same way.
    stateOf(s).ScriptPath = inProgramFolder("fehlt/alt.RB3");
    const ScriptSnapshot before = snapshot();
    run([&] { s.saveScript(); });
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(lastError().endsWith("kann nicht erstellt werden"));
}

TEST_F(ScriptFilesTest, AFailedReadChangesNothing) {
    TeachInSession& s = open();
    appendPosition();
    stateOf(s).LineValues = {1, 2, 3, 1};
    ASSERT_TRUE(QDir(folder.path()).mkdir("ordner.RB3"));
    const QString huge = inProgramFolder("riesig.RB3");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{65} << 20)); // sparse: no time spent writing
    }
    // Small on disk, but more lines than a script can sensibly hold.
    const QString endless = inProgramFolder("zeilen.RB3");
    writeBytes(endless, QByteArray(1'000'001, '\n'));
    for (const QString& path :
         {inProgramFolder("fehlt.RB3"), inProgramFolder("ordner.RB3"), huge, endless}) {
        SCOPED_TRACE(path.toStdString());
        const ScriptSnapshot before = snapshot();
        dialogs.answerFile(path);
        run([&] { s.openScript(); });
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(lastError(),
                  "Datei " + QDir::toNativeSeparators(path) + " kann nicht geöffnet werden");
    }
}

} // namespace
