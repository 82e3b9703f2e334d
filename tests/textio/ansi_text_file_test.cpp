/*
 * Checks how script text travels between bytes on disk and a list of strings, in both directions.
 * Splitting is tested on bytes in memory, while the other tests write real files in a temporary
 * folder and compare what is there byte for byte. The round trip joins the two halves: what was
 * written by these rules must come back unchanged after a read and a write. The last tests cover
 * failure, where a FileError must name the path and a failed write must leave the disk as it was.
 */
#include "tests/textio/temp_folder.h"
#include "textio/ansi_text_file.h"
#include "textio/errors.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Lines = QStringList;

// CR LF is one break, but "\n\r" is two, and a break at the end starts no further line. A NUL ends
// the text, so "b\0c" yields "b" and nothing after it. Such cases pass their length, since a
// QByteArray made from a plain literal would stop at the NUL.
TEST(AnsiTextFile, SplitsLinesAsWindowsProgramsWriteThem) {
    const struct {
        QByteArray bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"\n", {""}},
        {"\r", {""}},
        {"a\n\r", {"a", ""}},
        {QByteArray("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {QByteArray("\0a\r\n", 4), {}},
        {"S\xE4ule \x80\r\n", {QStringLiteral("Säule €")}},
        {"  1 \t2  \r\n", {"  1 \t2  "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitAnsiLines(c.bytes), c.lines) << c.bytes.toHex().toStdString();
}

// An empty string still gets its CR LF, whereas an empty list leaves a file of no bytes, replacing
// the three lines written before.
TEST(AnsiTextFile, WritesCrLfAfterEveryLineInWindows1252) {
    TempFolder folder;
    const QString path = folder.path("script.RB3");
    writeAnsiLines(path,
                   {QStringLiteral("     0     0     0     0"), QString(), QStringLiteral("ä€")});
    EXPECT_EQ(TempFolder::read(path), QByteArray("     0     0     0     0\r\n\r\n\xE4\x80\r\n"));
    writeAnsiLines(path, {});
    EXPECT_EQ(TempFolder::read(path), QByteArray());
}

TEST(AnsiTextFile, AFileTheProgramWroteRoundTripsByteForByte) {
    TempFolder folder;
    QByteArray bytes;
    for (int line = 0; line < 40; ++line) {
        // Every byte but NUL, CR and LF, in changing order.
        for (int i = 0; i < 253; ++i) {
            const int b = 1 + (i * 7 + line) % 255;
            if (b != '\r' && b != '\n')
                bytes.append(static_cast<char>(b));
        }
        bytes.append("\r\n");
    }
    // Windows-1252 assigns no character to these five bytes, yet they must survive the way through
    // QString and back.
    bytes.append("\x81\x8D\x8F\x90\x9D\r\n");
    const QString original = folder.write("in.RB3", bytes);
    const QString copy = folder.path("out.RB3");
    writeAnsiLines(copy, readAnsiLines(original));
    EXPECT_EQ(TempFolder::read(copy), bytes);
}

TEST(AnsiTextFile, ReadErrorsNameTheFile) {
    TempFolder folder;
    const QString missing = folder.path("missing.RB3");
    const QString tooLarge = folder.path("large.RB3");
    {
        QFile file(tooLarge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // That is 67108865 bytes, one more than 64 MiB, reached without writing any content. The
        // file is closed at the end of the block, before it is read.
        ASSERT_TRUE(file.resize((qint64{64} << 20) + 1));
    }
    for (const QString& path : {missing, tooLarge, folder.path(".")}) {
        try {
            readAnsiLines(path);
            // Reached when the read did not throw, which would otherwise go unnoticed.
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
        }
    }
}

TEST(AnsiTextFile, AFailedWriteLeavesTheOldFileAsItWas) {
    TempFolder folder;
    const QString blocker = folder.write("plain-file", "not a folder");
    // A path that runs through a plain file, so nothing can be created below it.
    const QString inBlockedFolder = blocker + "/script.RB3";
    // A folder in the place of the file cannot be replaced by a file.
    ASSERT_TRUE(QDir(folder.root()).mkdir("taken.RB3"));
    // With something inside, the folder cannot simply be removed to make room for the file.
    ASSERT_TRUE(QDir(folder.path("taken.RB3")).mkdir("inner"));
    for (const QString& path : {inBlockedFolder, folder.path("taken.RB3")}) {
        try {
            writeAnsiLines(path, {"a"});
            ADD_FAILURE() << "wrote " << path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));
        }
    }
    EXPECT_EQ(TempFolder::read(blocker), QByteArray("not a folder"));
    EXPECT_TRUE(QFileInfo(folder.path("taken.RB3/inner")).isDir());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
