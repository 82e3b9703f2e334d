// The command line `armilo [--program-folder DIR] [SCRIPT]`: what it names,
// the folders the program refuses, and the real program started with it:
// its settings and current folder in DIR, its library and translation
// always from beside the program file.
#include "app/command_line.h"
#include "app/program_windows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// One row of the parsing table. std::nullopt means the arguments name no such thing, and a refused
// row expects both optionals empty together with an error text.
struct ParseCase {
    const char* name;
    QStringList arguments;
    std::optional<QString> programFolder;
    std::optional<QString> scriptFile;
    bool refused;
};

const QString kFolder = QStringLiteral("/home/anna/Armilo");
const QString kScript = QStringLiteral("lesson.RB3");
const QString kOption = QStringLiteral("--program-folder");

// A traced row: of option, folder, option, "/tmp", the first two are taken as the folder, the
// third becomes the script file although it looks like an option, and "/tmp" is dropped as
// surplus.
const ParseCase kParseCases[] = {
    {"nothing", {}, std::nullopt, std::nullopt, false},
    {"a script alone", {kScript}, std::nullopt, kScript, false},
    {"a folder", {kOption, kFolder}, kFolder, std::nullopt, false},
    {"a folder and a script", {kOption, kFolder, kScript}, kFolder, kScript, false},
    {"more after the script is ignored",
     {kOption, kFolder, kScript, QStringLiteral("b.RB1")},
     kFolder,
     kScript,
     false},
    // The option counts only first: after a script it is no option.
    {"the option after a script", {kScript, kOption, kFolder}, std::nullopt, kScript, false},
    {"the option twice: the second is the script",
     {kOption, kFolder, kOption, QStringLiteral("/tmp")},
     kFolder,
     kOption,
     false},
    {"the option without its folder", {kOption}, std::nullopt, std::nullopt, true},
    {"the option with an empty folder", {kOption, QString()}, std::nullopt, std::nullopt, true},
};

// The checks are EXPECT, so a row that fails does not hide the rows after it, and the trace puts
// the row's name in each failure message.
TEST(CommandLine, NamesTheFolderAndTheScriptOrRefuses) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.name);
        const CommandLine line(c.arguments);
        EXPECT_EQ(line.programFolder, c.programFolder);
        EXPECT_EQ(line.scriptFile, c.scriptFile);
        EXPECT_EQ(!line.error.isEmpty(), c.refused) << line.error.toStdString();
        if (c.refused) {
            EXPECT_TRUE(line.error.contains(kOption));
        }
    }
}

// No value means the folder is usable. Otherwise the result is a bare phrase, which the refusal
// test below expects after "program folder", the path and a colon.
TEST(ProgramFolderFault, AFolderTheProgramCanUseOrWhyNot) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QFile file(scratch.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(programFolderFault(scratch.path()), std::nullopt);
    EXPECT_EQ(programFolderFault(scratch.filePath(QStringLiteral("missing"))),
              QStringLiteral("does not exist"));
    EXPECT_EQ(programFolderFault(file.fileName()), QStringLiteral("is not a folder"));
    // Root may write anywhere: only a normal user meets a folder it cannot write.
    if (geteuid() != 0) {
        const QString locked = scratch.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkdir(locked));
        // Reading and entering stay allowed and only writing is taken away, so this shows that a
        // missing write permission is enough for the refusal.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(programFolderFault(locked), QStringLiteral("cannot be read and written"));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The program and the simulated library of this build, copied into a folder
// of their own without the English translation.
class StartedProgram : public testing::Test {
protected:
    // Prepares the process without starting it, so that each test can still write settings and set
    // arguments. The copied program stays executable because QFile::copy takes the permissions
    // along.
    void SetUp() override {
        ASSERT_TRUE(install_.isValid() && folder_.isValid());
        const QString build = QCoreApplication::applicationDirPath();
        for (const QString& name : {QStringLiteral("armilo"), QStringLiteral("libkelvio40.so")})
            ASSERT_TRUE(QFile::copy(build + QLatin1Char('/') + name, install_.filePath(name)));
        // What the program must not take from its folder: a library and a
        // translation lying there.
        ASSERT_TRUE(QFile::copy(build + QStringLiteral("/serial_interface/libkelvio40.so"),
                                folder_.filePath(QStringLiteral("libkelvio40.so"))));
        ASSERT_TRUE(QFile::copy(build + QStringLiteral("/armilo_en.qm"),
                                folder_.filePath(QStringLiteral("armilo_en.qm"))));
        program_.setProgram(install_.filePath(QStringLiteral("armilo")));
        // Starts in the root folder, which is neither install_ nor folder_. A test that later
        // finds the process in one of them knows that the program went there itself.
        program_.setWorkingDirectory(QDir::rootPath());
        // The environment set here replaces the inherited one as a whole, so it begins as a copy
        // of the system's and only the platform is changed, to run without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program_.setProcessEnvironment(environment);
    }

    // Runs also when an assertion has ended the test early, so a program still running is stopped
    // before the temporary folders are removed.
    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(10000);
        }
    }

    // A failed assertion leaves only this helper, not the calling test. The file is closed on
    // return, so the bytes are written before the program is started.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The path holds only while the program runs: without a process the id is 0, so the tests read
    // these files before they kill it.
    QString procFile(const char* name) const {
        return QStringLiteral("/proc/%1/%2").arg(program_.processId()).arg(QLatin1String(name));
    }

    // Waits until the program has made `folder` its current one, which it
    // does once its settings are read, before its window shows.
    bool waitUntilCurrentFolder(const QString& folder) {
        // The link in /proc gives the resolved path, so the wanted folder is resolved as well.
        // Otherwise a temporary folder reached through a symbolic link would never match.
        const QString wanted = QFileInfo(folder).canonicalFilePath();
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && program_.state() != QProcess::NotRunning) {
            if (QFileInfo(procFile("cwd")).canonicalFilePath() == wanted)
                return true;
            // Both the pause between two looks, 20 ms, and what lets QProcess notice an exit: no
            // event loop runs here, so without it state() would go on saying the program runs.
            program_.waitForFinished(20);
        }
        return false;
    }

    // Lists the files mapped into the running process, among them its loaded libraries. If it
    // cannot be read the text is empty, which a check for an absent library would pass, so pair
    // that with one for a present library.
    QString mappedFiles() const {
        QFile maps(procFile("maps"));
        return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
    }

    // Waits for the end before reading, so that everything written until then is collected.
    // Reading empties the buffer, so a second call would not return the same text.
    QString endAndReadErrors() {
        program_.kill();
        program_.waitForFinished(10000);
        return QString::fromLocal8Bit(program_.readAllStandardError());
    }

    QTemporaryDir install_;
    QTemporaryDir folder_;
    // Declared after the two folders, so it is destroyed before they are.
    QProcess program_;
};

TEST_F(StartedProgram, WithAFolderKeepsItsSettingsThereAndItsLibraryAndTextsBesideItself) {
    // English chosen in the folder's settings, and German beside the program.
    writeFile(folder_.filePath(QStringLiteral("Armilo.INI")), "[Sprache]\r\nCode=en\r\n");
    // The two settings files differ in language, so the message about armilo_en.qm at the end
    // tells which one was read.
    writeFile(install_.filePath(QStringLiteral("Armilo.INI")), "[Sprache]\r\nCode=de\r\n");
    program_.setArguments({QStringLiteral("--program-folder"), folder_.path()});
    program_.start();
    ASSERT_TRUE(program_.waitForStarted());
    // The text after the assertion is built only on failure, so reading standard error there takes
    // nothing from the check at the end.
    ASSERT_TRUE(waitUntilCurrentFolder(folder_.path()))
        << "not current: " << folder_.path().toStdString()
        << "; standard error: " << program_.readAllStandardError().toStdString();
    const QString maps = mappedFiles();
    EXPECT_TRUE(maps.contains(install_.filePath(QStringLiteral("libkelvio40.so"))))
        << "the library beside the program is not loaded";
    EXPECT_FALSE(maps.contains(folder_.filePath(QStringLiteral("libkelvio40.so"))))
        << "the library in the program folder is loaded";
    // English is read from the folder, and looked for beside the program
    // file only, where this copy has none.
    const QString errors = endAndReadErrors();
    // One message covers two rules: the language came from folder_, and the armilo_en.qm lying
    // there was not used.
    EXPECT_TRUE(errors.contains(QStringLiteral("armilo_en.qm is not in ") + install_.path()))
        << errors.toStdString();
}

TEST_F(StartedProgram, WithoutAFolderKeepsItsSettingsBesideItself) {
    program_.start();
    ASSERT_TRUE(program_.waitForStarted());
    EXPECT_TRUE(waitUntilCurrentFolder(install_.path()));
    EXPECT_TRUE(mappedFiles().contains(install_.filePath(QStringLiteral("libkelvio40.so"))));
}

// One QProcess serves all the refusals in turn, which works because each run has ended before the
// next start.
TEST_F(StartedProgram, RefusesAFolderItCannotUseWithoutAWindow) {
    const QString file = folder_.filePath(QStringLiteral("Armilo.INI"));
    writeFile(file, "[Common]\r\n");
    const struct {
        QStringList arguments;
        QString said;
    } refusals[] = {
        {{QStringLiteral("--program-folder")},
         QStringLiteral("Armilo: --program-folder needs a folder")},
        {{QStringLiteral("--program-folder"), folder_.filePath(QStringLiteral("missing"))},
         QStringLiteral("Armilo: program folder %1: does not exist")
             .arg(folder_.filePath(QStringLiteral("missing")))},
        {{QStringLiteral("--program-folder"), file},
         QStringLiteral("Armilo: program folder %1: is not a folder").arg(file)},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(QLatin1Char(' ')).toStdString());
        program_.setArguments(refusal.arguments);
        program_.start();
        // The program has to end by itself within 20 seconds; one that opened its window and
        // waited for the user would run into this limit.
        ASSERT_TRUE(program_.waitForFinished(20000)) << "the program did not end";
        // Checked beside the exit code, which means something only after a normal exit and not
        // after a crash.
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program_.exitCode(), 2);
        // The line break pins the end of the message: nothing may follow the reason on its line,
        // though other lines may stand around it.
        EXPECT_TRUE(QString::fromLocal8Bit(program_.readAllStandardError())
                        .contains(refusal.said + QLatin1Char('\n')));
    }
    // A refused folder must not be created on the way.
    EXPECT_FALSE(QFileInfo::exists(folder_.filePath(QStringLiteral("missing"))));
}

} // namespace
