// Writing a file the user may write in a folder where the user may not
// create files (a shared class folder): the file is written in place.
#include "tests/textio/temp_folder.h"
#include "textio/ansi_text_file.h"
#include "textio/file_bytes.h"
#include "textio/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

// Runs `write` as a user who owns `file` but may not create files in its
// folder, and returns whether it reported success. As root, which may create
// files anywhere, a child process that has become that user runs it.
bool writeWithoutFolderRights(const QString& file, const std::function<bool()>& write) {
    const QString folder = QFileInfo(file).absolutePath();
    if (geteuid() != 0) {
        chmod(QFile::encodeName(folder).constData(), 0555);
        const bool written = write();
        chmod(QFile::encodeName(folder).constData(), 0755);
        return written;
    }
    // The folders down to the file may be entered, the file is the user's.
    // The temporary folder itself is everyone's and keeps its rights.
    const QString inside = QDir::tempPath() + QLatin1Char('/');
    for (QString path = folder; path.startsWith(inside); path = QFileInfo(path).absolutePath())
        chmod(QFile::encodeName(path).constData(), 0755);
    EXPECT_EQ(chown(QFile::encodeName(file).constData(), Nobody, Nobody), 0);
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgid(Nobody) == 0 && setuid(Nobody) == 0;
        _exit(dropped && write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ino_t inodeOf(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

struct Writer {
    const char* what;
    std::function<bool(const QString&)> write;
    QByteArray expected;
};

const Writer writers[] = {
    {"script",
     [](const QString& path) {
         try {
             writeAnsiLines(path, {"     1     2     3     0"});
             return true;
         } catch (const std::exception&) {
             return false;
         }
     },
     "     1     2     3     0\r\n"},
    {"settings",
     [](const QString& path) {
         try {
             IniFile(path).writeInteger("Common", "Left", 7);
             return true;
         } catch (const std::exception&) {
             return false;
         }
     },
     "[Common]\r\nLeft=7\r\n"},
};

TEST(WriteInPlace, AFileInAFolderThatRefusesNewFilesIsWrittenInPlace) {
    for (const Writer& writer : writers) {
        TempFolder folder;
        ASSERT_TRUE(QDir(folder.root()).mkdir("shared"));
        // Longer than what is written, so a write in place must cut it.
        const QString file = folder.write("shared/file", "[Common]\r\nLeft=123456789\r\n");
        const ino_t before = inodeOf(file);
        EXPECT_TRUE(writeWithoutFolderRights(file, [&] { return writer.write(file); }))
            << writer.what;
        EXPECT_EQ(TempFolder::read(file), writer.expected) << writer.what;
        EXPECT_EQ(inodeOf(file), before) << writer.what;
        EXPECT_EQ(QDir(folder.path("shared")).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << writer.what;
    }
}

TEST(WriteInPlace, WhereTheFolderAllowsItTheFileIsReplacedAtOnce) {
    TempFolder folder;
    const QString file = folder.write("file", "old");
    const ino_t before = inodeOf(file);
    ASSERT_TRUE(replaceFileBytes(file, "new"));
    EXPECT_EQ(TempFolder::read(file), QByteArray("new"));
    EXPECT_NE(inodeOf(file), before) << "written in place, not replaced";
}

TEST(WriteInPlace, AFileTheUserMayNotWriteEitherIsReportedAsFailed) {
    TempFolder folder;
    ASSERT_TRUE(QDir(folder.root()).mkdir("shared"));
    const QString file = folder.write("shared/file", "old");
    EXPECT_FALSE(writeWithoutFolderRights(file, [&] {
        chmod(QFile::encodeName(file).constData(), 0444);
        return replaceFileBytes(file, "new");
    }));
    chmod(QFile::encodeName(file).constData(), 0644);
    EXPECT_EQ(TempFolder::read(file), QByteArray("old"));
}

} // namespace
