// The language installed at start-up: English from armilo_en.qm beside the
// program with Qt's own English texts, German (Qt's too) otherwise.
#include "tests/support_qt/language_for_a_test.h"
#include "ui/program_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both helpers look their text up anew on every call, so they show the translators in force at
// that moment.
class ProgramTexts : public testing::Test {
protected:
    // The source text is German: "Abbrechen" comes back unchanged when no translator knows it.
    static QString cancel() { return QCoreApplication::translate("TfrmMain", "Abbrechen"); }
    // Here the source is English, so only a loaded German translation can give "Speichern unter".
    static QString qtSaveAs() { return QCoreApplication::translate("QFileDialog", "Save As"); }

private:
    // A member, because gtest builds a new fixture for each test: it is constructed before the
    // test body and destroyed after it.
    LanguageForATest asBefore_;
};

TEST_F(ProgramTexts, EnglishBesideTheProgramWithQtsOwnEnglish) {
    const QString folder = QCoreApplication::applicationDirPath(); // the build folder
    EXPECT_EQ(installProgramTexts(Language::English, folder), Language::English);
    EXPECT_EQ(cancel(), "Cancel");
    EXPECT_EQ(qtSaveAs(), "Save As");
    // A default-constructed QLocale is the program's default locale, so the install must set that
    // too.
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

TEST_F(ProgramTexts, GermanWhenChosen) {
    EXPECT_EQ(installProgramTexts(Language::German, QCoreApplication::applicationDirPath()),
              Language::German);
    EXPECT_EQ(cancel(), "Abbrechen");
    EXPECT_EQ(qtSaveAs(), "Speichern unter");
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

TEST_F(ProgramTexts, WithoutTheTranslationEnglishFallsBackToGermanAndSaysWhy) {
    QTemporaryDir empty;
    ::testing::internal::CaptureStderr();
    // The result names the language really installed, not the one asked for.
    EXPECT_EQ(installProgramTexts(Language::English, empty.path()), Language::German);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("armilo_en.qm"), std::string::npos) << said;
    EXPECT_NE(said.find(empty.path().toStdString()), std::string::npos) << said;
    EXPECT_EQ(cancel(), "Abbrechen");
    EXPECT_EQ(qtSaveAs(), "Speichern unter");
}

} // namespace
