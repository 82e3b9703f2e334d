// "Sprache / Language ...": the choice between German and English, kept in
// the settings file's section [Sprache] and nowhere else.
#include "tests/app/fresh_settings.h"
#include "tests/teach_in/session_fixture.h"

namespace {

constexpr int kGerman = 0;
constexpr int kEnglish = 1;
constexpr int kCancel = 2;

const QByteArray kOtherSections("[Common]\r\nLeft=7\r\nTop=9\r\nRobModel=Rob3\r\n\r\n"
                                "[Ansicht]\r\nOpen=1\r\n");

struct LanguageCase {
    const char* name;
    QByteArray before; // the settings file at start; empty: none
    int answer;        // the button chosen in the first box
    int defaultButton; // the language the box offers first
    QByteArray after;  // the file right after the choice; "<missing>": none
    bool restartBoxShown;
};

class LanguageChoiceTest : public SessionTest,
                           public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoiceTest, WritesOnlyItsSectionAndSaysWhenItShows) {
    const LanguageCase& c = GetParam();
    if (!c.before.isEmpty())
        folder.writeIni(c.before);
    TeachInSession& s = open();
    dialogs.answerMessage(c.answer);

    s.chooseLanguage();

    const std::vector<MessageBoxRequest> shown = dialogs.messages();
    ASSERT_EQ(shown.size(), c.restartBoxShown ? 2u : 1u);
    const MessageBoxRequest& choice = shown[0];
    EXPECT_EQ(choice.title, "Sprache / Language");
    EXPECT_EQ(choice.buttons, (QStringList{"&Deutsch", "&English", "Abbrechen"}));
    EXPECT_EQ(choice.defaultButton, c.defaultButton);
    EXPECT_EQ(choice.escapeButton, kCancel);
    if (c.restartBoxShown) {
        EXPECT_EQ(shown[1].text, "Die Sprache wechselt beim nächsten Start des Programms.\n"
                                 "The language changes when the program starts next.");
        EXPECT_EQ(shown[1].buttons, QStringList{"OK"});
    }
    EXPECT_EQ(folder.readIni(), c.after);
}

const QByteArray kEnglishChosen = kOtherSections + "\r\n[Sprache]\r\nCode=en\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(
        LanguageCase{
            "EnglishOnAFreshFolder", {}, kEnglish, kGerman, "[Sprache]\r\nCode=en\r\n", true},
        LanguageCase{"EnglishBesideOtherSections", kOtherSections, kEnglish, kGerman,
                     kEnglishChosen, true},
        LanguageCase{"GermanAgain", kEnglishChosen, kGerman, kEnglish,
                     kOtherSections + "\r\n[Sprache]\r\nCode=de\r\n", true},
        LanguageCase{"TheSameLanguageWritesNothing", kEnglishChosen, kEnglish, kEnglish,
                     kEnglishChosen, false},
        LanguageCase{"GermanAsByDefaultWritesNothing", kOtherSections, kGerman, kGerman,
                     kOtherSections, false},
        LanguageCase{"CancelWritesNothing", kOtherSections, kCancel, kGerman, kOtherSections,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// The shutdown writes every other section and leaves the language as chosen.
TEST_F(SessionTest, TheShutdownKeepsTheChosenLanguage) {
    TeachInSession& s = open();
    dialogs.answerMessage(kEnglish);
    s.chooseLanguage();
    s.ShutDown();
    EXPECT_EQ(folder.readIni(), "[Sprache]\r\nCode=en\r\n\r\n" + kFreshSettings);
}

} // namespace
