/*
 * Checks the reading and writing of INI values against real files in a folder made anew for each
 * test. A test puts exact bytes in place, calls the reader or writer with a section and key, and
 * compares the returned value or the raw bytes left on disk. Comparing bytes is what pins line
 * ends, blanks and the one-byte encoding of umlauts. The fixture's ini object is bound to a path
 * where no file exists until a test or a write makes one.
 */
#include "tests/textio/temp_folder.h"
#include "textio/errors.h"
#include "textio/ini_file.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// As a Windows program leaves it: CR LF, Windows-1252, keys in its own
// letter case, blanks around names and values, comments.
const QByteArray windowsFile = "; Armilo\r\n"
                               "[COMMON]\r\n"
                               "left = 120\r\n"
                               "Top=abc\r\n"
                               "RobModel=Rob5\r\n"
                               "\r\n"
                               "[ Rob5 ]\r\n"
                               "RobType=Z\r\n"
                               "RobText=Ger\xE4t mit Zusatz  \r\n"
                               "S\xC4ULE=300\r\n"
                               "Empty=\r\n"
                               "Hex=$10\r\n"
                               "[Leer]\r\n"
                               "; only a comment\r\n";

// Members are built in the order declared, and each needs the one before it: the folder gives the
// path, the path goes to ini. Keep this order.
class IniFileTest : public testing::Test {
protected:
    TempFolder folder;
    QString path = folder.path("Armilo.INI");
    IniFile ini{path};
};

TEST_F(IniFileTest, ReadsAFileAWindowsProgramWrote) {
    folder.write("Armilo.INI", windowsFile);
    // The file says "[COMMON]" and "left", so neither section nor key may be compared by letter
    // case.
    EXPECT_EQ(ini.readInteger("Common", "Left", 50), 120);
    EXPECT_EQ(ini.readString("common", "ROBMODEL", "Rob3"), "Rob5");
    // Byte E4 comes back as "ä", and the two blanks at the end of the line are not part of the
    // value.
    EXPECT_EQ(ini.readString("Rob5", "RobText", "x"), QStringLiteral("Gerät mit Zusatz"));
    // The key stands in the file as "S\xC4ULE", with a capital umlaut, so ignoring case has to
    // work beyond the ASCII letters. A comparison of ASCII letters alone would give 240.
    EXPECT_EQ(ini.readInteger("Rob5", QStringLiteral("Säule"), 240), 300);
    EXPECT_EQ(ini.readInteger("Rob5", "Hex", 0), 16);
}

TEST_F(IniFileTest, MissingOrBadValuesGiveTheDefault) {
    folder.write("Armilo.INI", windowsFile);
    EXPECT_EQ(ini.readInteger("Common", "Top", 50), 50);               // not an integer
    EXPECT_EQ(ini.readInteger("Rob5", "Empty", 28), 28);               // empty
    // A key with nothing after "=" still exists: as text it gives the empty value, not the
    // default. As a number it gives the default, since empty text is no integer.
    EXPECT_EQ(ini.readString("Rob5", "Empty", "fallback"), QString()); // empty text
    EXPECT_EQ(ini.readString("Rob5", "Greifer", "none"), "none");      // missing key
    EXPECT_EQ(ini.readString("Rob3", "RobType", "G"), "G");            // missing section
    EXPECT_EQ(ini.readString("Common", "; Armilo", "d"), "d");         // comments are no keys
    // A file that does not exist reads like one without sections: defaults come back and nothing
    // is thrown.
    IniFile missing(folder.path("missing.INI"));
    EXPECT_EQ(missing.readString("Common", "RobModel", "Rob3"), "Rob3");
    EXPECT_EQ(missing.readInteger("Common", "Left", 50), 50);
    EXPECT_FALSE(missing.sectionHasKeys("Common"));
}

TEST_F(IniFileTest, SectionHasKeys) {
    folder.write("Armilo.INI", windowsFile);
    EXPECT_TRUE(ini.sectionHasKeys("rob5"));
    // The section is there but holds only a comment, which counts the same as a section that is
    // absent.
    EXPECT_FALSE(ini.sectionHasKeys("Leer"));
    EXPECT_FALSE(ini.sectionHasKeys("Rob9"));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
    folder.write("Armilo.INI", "[Common]\r\nLeft=1\r\n");
    EXPECT_EQ(ini.readInteger("Common", "Left", 50), 1);
    // The file changes behind the back of the same ini object. Values kept from the first read
    // would give 1 here.
    folder.write("Armilo.INI", "[Common]\r\nLeft=2\r\n");
    EXPECT_EQ(ini.readInteger("Common", "Left", 50), 2);
}

TEST_F(IniFileTest, CreatesANewFileWithCrLf) {
    // No file exists yet, so this write has to create the file, the section and the key.
    ini.writeInteger("Common", "Left", 50);
    EXPECT_EQ(TempFolder::read(path), QByteArray("[Common]\r\nLeft=50\r\n"));
    ini.writeInteger("Common", "Top", -7);
    ini.writeString("Rob3", QStringLiteral("Säule"), "240");
    // Left is replaced where it stands and does not move behind Top. Rob3, added just before, is
    // set off by one blank line, and its "ä" is written as the single byte E4.
    ini.writeString("Common", "Left", "60");
    EXPECT_EQ(TempFolder::read(path),
              QByteArray("[Common]\r\nLeft=60\r\nTop=-7\r\n\r\n[Rob3]\r\nS\xE4ule=240\r\n"));
}

TEST_F(IniFileTest, WritingAValueLeavesEveryOtherByteAsItWas) {
    // Three kinds of line end are mixed on purpose: LF alone, CR LF, and CR alone after
    // "[Interface]". Rob3 appears twice in different letter case. A writer that split the text and
    // joined it again with one line end would alter lines it was not asked to touch.
    const QByteArray before = "[Common]\nLeft=1\r\n; note\r\n\r\n"
                              "[Rob3]\r\nA=1\r\nB = 2\r\n\r\n"
                              "[Interface]\rName=x\r\n[rob3]\r\nB=dup\r\n";
    const struct {
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        // In place, first occurrence, the file's own spelling of the key kept.
        {"ROB3", "b", "9",
         "[Common]\nLeft=1\r\n; note\r\n\r\n[Rob3]\r\nA=1\r\nB=9\r\n\r\n"
         "[Interface]\rName=x\r\n[rob3]\r\nB=dup\r\n"},
        // Appended after the section's last key, before its blank line.
        {"Rob3", "C", "3",
         "[Common]\nLeft=1\r\n; note\r\n\r\n[Rob3]\r\nA=1\r\nB = 2\r\nC=3\r\n\r\n"
         "[Interface]\rName=x\r\n[rob3]\r\nB=dup\r\n"},
        {"Common", "Top", "",
         "[Common]\nLeft=1\r\nTop=\r\n; note\r\n\r\n[Rob3]\r\nA=1\r\nB = 2\r\n\r\n"
         "[Interface]\rName=x\r\n[rob3]\r\nB=dup\r\n"},
        // A new section at the end.
        {"Rob4", "A", "x",
         "[Common]\nLeft=1\r\n; note\r\n\r\n[Rob3]\r\nA=1\r\nB = 2\r\n\r\n"
         "[Interface]\rName=x\r\n[rob3]\r\nB=dup\r\n\r\n[Rob4]\r\nA=x\r\n"},
    };
    for (const auto& c : cases) {
        // Each case starts from the same bytes again, so a case does not depend on the writes
        // before it.
        folder.write("Armilo.INI", before);
        ini.writeString(c.section, c.key, c.value);
        EXPECT_EQ(TempFolder::read(path), c.after) << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, AppendsToFilesWithoutAFinalLineEnd) {
    // The missing line end is supplied before anything is appended, or "Left=1" and "Top=2" would
    // run together. A new section gets a blank line in front, but in the last case the file
    // already ends with one and no second is added.
    const struct {
        QByteArray before;
        const char* section;
        QByteArray after;
    } cases[] = {
        {"[Common]\r\nLeft=1", "Common", "[Common]\r\nLeft=1\r\nTop=2\r\n"},
        {"[Common]", "Common", "[Common]\r\nTop=2\r\n"},
        {"[Other]\r\nX=1", "Common", "[Other]\r\nX=1\r\n\r\n[Common]\r\nTop=2\r\n"},
        {"[Other]\r\n\r\n", "Common", "[Other]\r\n\r\n[Common]\r\nTop=2\r\n"},
    };
    for (const auto& c : cases) {
        folder.write("Armilo.INI", c.before);
        ini.writeString(c.section, "Top", "2");
        EXPECT_EQ(TempFolder::read(path), c.after) << c.before.toStdString();
    }
}

// A line is split at its first "=": a value may hold more of them (a model
// description, say), and reads back as written, and writing it again
// replaces that one line.
TEST_F(IniFileTest, AValueMayHoldEqualsSigns) {
    folder.write("Armilo.INI", "[Rob3]\r\nRobText = a=b = c\r\nSaule==5\r\n");
    EXPECT_EQ(ini.readString("Rob3", "RobText", "x"), "a=b = c");
    EXPECT_EQ(ini.readString("Rob3", "Saule", "x"), "=5");
    EXPECT_EQ(ini.readInteger("Rob3", "Saule", 240), 240) << "=5 is no number";
    // Each round overwrites the value of the round before, so only the last, "a==b", is in the
    // file at the end. "Greifer=28" looks like a line of its own but must stay a value.
    for (const char* value : {"x = y", "=", "Greifer=28", "a==b"}) {
        ini.writeString("Rob3", "RobText", value);
        EXPECT_EQ(ini.readString("Rob3", "RobText", {}), value);
    }
    EXPECT_EQ(TempFolder::read(path), QByteArray("[Rob3]\r\nRobText=a==b\r\nSaule==5\r\n"))
        << "one line for the key, written in place";
}

TEST_F(IniFileTest, ValuesStayOnOneLine) {
    // CR and LF each become one blank, hence two blanks in the result. Written as they are, they
    // would put "[Zeilen]" on its own line, where the next read would take it for a section.
    ini.writeString("Rob3", "RobText", "zwei\r\n[Zeilen]");
    EXPECT_EQ(ini.readString("Rob3", "RobText", {}), "zwei  [Zeilen]");
    EXPECT_FALSE(ini.sectionHasKeys("Zeilen"));
}

TEST_F(IniFileTest, AFailedWriteThrowsAndKeepsTheFile) {
    // A plain file used as if it were a folder: no path below it can be opened.
    const QString blocker = folder.write("plain-file", "x");
    // Here a folder already has the name of the file to be written.
    ASSERT_TRUE(QDir(folder.root()).mkdir("folder.INI"));
    {
        // Over the size the settings may have: not read, and not replaced.
        QFile huge(path);
        // The length is 16 * 1048576 + 1 = 16777217 bytes, one over the limit. The inner block
        // closes the file before it is used below.
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize((qint64{16} << 20) + 1));
    }
    EXPECT_EQ(ini.readString("Common", "Left", "d"), "d");
    for (const QString& target : {blocker + "/Armilo.INI", folder.path("folder.INI"), path}) {
        IniFile unwritable(target);
        try {
            unwritable.writeString("Common", "Left", "1");
            // Records the failure without leaving the test, so the remaining targets are still
            // tried.
            ADD_FAILURE() << "wrote " << target.toStdString();
        } catch (const IniWriteError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("nach %1 kann nicht geschrieben werden").arg(target));
        }
    }
    EXPECT_EQ(QFileInfo(path).size(), (qint64{16} << 20) + 1);
    EXPECT_EQ(TempFolder::read(blocker), QByteArray("x"));
}

} // namespace
