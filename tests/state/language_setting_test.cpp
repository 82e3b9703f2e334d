// The language read from the settings file: German unless English is there.
#include "state/language_setting.h"
#include "textio/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One settings file and the language it must yield; the name becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct ReadCase {
    const char* name;
    const char* file; // nullptr: no file
    Language expected;
};

class ReadLanguageTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLanguageTest, GermanUnlessEnglishIsChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Armilo.INI"));
    if (const char* bytes = GetParam().file) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writing from a char pointer stops at the first zero byte, so a case cannot contain one.
        // The file closes at the end of this block, which puts the bytes on disk before IniFile is
        // given the path.
        file.write(bytes);
    }
    EXPECT_EQ(readLanguage(IniFile(path)), GetParam().expected);
}

// The value must match as a whole once case and outer blanks are ignored: " EN " gives English,
// "english" does not. In the malformed case the section header is never closed, and the Code=en
// below it must not count.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadLanguageTest,
    ::testing::Values(ReadCase{"NoFile", nullptr, Language::German},
                      ReadCase{"NoSection", "[Common]\r\nLeft=1\r\n", Language::German},
                      ReadCase{"English", "[Sprache]\r\nCode=en\r\n", Language::English},
                      ReadCase{"AnyCaseAndBlanks", "[sprache]\r\ncode= EN \r\n", Language::English},
                      ReadCase{"German", "[Sprache]\r\nCode=de\r\n", Language::German},
                      ReadCase{"Unknown", "[Sprache]\r\nCode=fr\r\n", Language::German},
                      ReadCase{"Empty", "[Sprache]\r\nCode=\r\n", Language::German},
                      ReadCase{"NotTheCode", "[Sprache]\r\nCode=english\r\n", Language::German},
                      ReadCase{"Malformed", "\xff\xfe[Sprache\r\nCode=en", Language::German}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteLanguage, SetsItsOneKeyAndLeavesTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Armilo.INI"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Common]\r\nLeft=1\r\n\r\n[Sprache]\r\nCode=de\r\nOther=x\r\n");
    }
    IniFile ini(path);
    writeLanguage(ini, Language::English);
    EXPECT_EQ(readLanguage(ini), Language::English);
    // Read back while ini still exists, so the change must be on disk when writeLanguage returns,
    // not only after ini is destroyed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Common]\r\nLeft=1\r\n\r\n[Sprache]\r\nCode=en\r\nOther=x\r\n");
}

} // namespace
