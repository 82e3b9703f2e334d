// The place of the window "Ansicht" in the settings file: a section of its
// own, read at start-up and handed to the window, written at the shutdown only
// once the window has been shown; every other line stays as it was.
#include "tests/app/fresh_settings.h"
#include "tests/teach_in/session_fixture.h"

#include <ostream>

namespace {

// The exact bytes for a place at (700, -20) of 640 by 330, open. A negative coordinate is valid,
// and the key order matters because whole files are compared.
const QByteArray kViewSection("[Ansicht]\r\nLeft=700\r\nTop=-20\r\nWidth=640\r\nHeight=330\r\n"
                              "Open=1\r\n");

TEST_F(SessionTest, AWindowNeverShownWritesNoSectionAndLeavesOneThatIsThere) {
    open().ShutDown();
    EXPECT_EQ(folder.readIni(), kFreshSettings);
    EXPECT_FALSE(robotView.placeRead.has_value());

    session.reset();
    // One blank line parts the sections, as the writer leaves it, so an untouched file can be
    // compared byte for byte.
    const QByteArray before = kFreshSettings + "\r\n" + kViewSection;
    folder.writeIni(before);
    open().ShutDown();
    EXPECT_EQ(folder.readIni(), before);
}

TEST_F(SessionTest, AShownWindowsPlaceIsWrittenInItsOwnSectionAndReadBack) {
    TeachInSession& s = open();
    // Stands for a window that has been shown; while this is unset, the shutdown writes no
    // section.
    robotView.placeToKeep = ViewWindowPlace{QPoint(700, -20), QSize(640, 330), true};
    s.ShutDown();
    EXPECT_EQ(folder.readIni(), kFreshSettings + "\r\n" + kViewSection)
        << "after every other key, which stays as it was";

    session.reset();
    open();
    EXPECT_EQ(robotView.placeRead, (ViewWindowPlace{QPoint(700, -20), QSize(640, 330), true}));
    EXPECT_EQ(view.position, QPoint(50, 50)) << "the main window's place is its own";
}

TEST_F(SessionTest, AClosedWindowKeepsItsPlace) {
    folder.writeIni(kViewSection);
    TeachInSession& s = open();
    robotView.placeToKeep = ViewWindowPlace{QPoint(10, 20), QSize(400, 250), false};
    s.ShutDown();
    const QByteArray written = folder.readIni();
    // The file held just this section, so it keeps its place at the top and its values are
    // replaced there. Closed is written as Open=0.
    EXPECT_TRUE(written.startsWith(
        "[Ansicht]\r\nLeft=10\r\nTop=20\r\nWidth=400\r\nHeight=250\r\nOpen=0\r\n"));
}

struct PlaceCase {
    const char* name;
    QByteArray section;
    // Empty if the section holds no keys. Otherwise the position is missing unless both
    // coordinates are integers, and the size is QSize() unless both lengths are usable.
    std::optional<ViewWindowPlace> read;
};

// One bad half spoils its pair: Top=5 is lost beside Left=abc. Both "$" and "x" mark hexadecimal,
// so $10 is 16 and x200 is 512. Open=2 counts as open, "ja" or no key as closed.
const PlaceCase kPlaces[] = {
    {"NoSection", "", std::nullopt},
    {"EmptySection", "[Ansicht]\r\n", std::nullopt},
    {"OnlyOpen", "[Ansicht]\r\nOpen=1\r\n", ViewWindowPlace{std::nullopt, QSize(), true}},
    {"ValuesThatAreNotIntegers",
     "[Ansicht]\r\nLeft=abc\r\nTop=5\r\nWidth=12x\r\nHeight=300\r\nOpen=ja\r\n",
     ViewWindowPlace{std::nullopt, QSize(), false}},
    {"NoSize", "[ansicht]\r\nleft=$10\r\ntop=20\r\nwidth=0\r\nheight=-5\r\n",
     ViewWindowPlace{QPoint(16, 20), QSize(), false}},
    {"Hexadecimal", "[Ansicht]\r\nLeft=-1\r\nTop=0\r\nWidth=x200\r\nHeight=$100\r\nOpen=2\r\n",
     ViewWindowPlace{QPoint(-1, 0), QSize(512, 256), true}},
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class ViewPlaceReadTest : public SessionTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ViewPlaceReadTest, GivesTheViewWhatTheSectionHolds) {
    folder.writeIni(kFreshSettings + "\r\n" + GetParam().section);
    open();
    EXPECT_EQ(robotView.placeRead, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Sections, ViewPlaceReadTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
