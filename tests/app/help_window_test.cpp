// The help window beside the real main window, offscreen: opened by its menu
// item after "Ansicht" and by F1 in every mode, also during a motion, which
// it leaves running; one window, reused; the guide in the program's
// language, its headings, pictures and own links; other links not
// followed; a key jog ends as it takes the keyboard, a mouse jog goes on;
// its first place beside the main window on screens large and small.
#include "app/help_window.h"
#include "app/help_window_place.h"
#include "tests/app/main_window_fixture.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTranslator>

namespace {

QString line(int32_t a, int32_t b, int32_t c, int32_t d) {
    return QStringLiteral("%1%2%3%4").arg(a, 6).arg(b, 6).arg(c, 6).arg(d, 6);
}

// The headings of a document, as they read.
QStringList headings(const QTextDocument& document) {
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            found << block.text();
    return found;
}

class HelpWindowTest : public MainWindowTest {
protected:
    QAction& menuItem() { return ui<QAction>("mnuAnleitung"); }
    TfrmAnleitung* help() { return frm->findChild<TfrmAnleitung*>("frmAnleitung"); }
    QTextBrowser& guide() { return help()->browser(); }

    // F1 works in the active window; the offscreen platform activates every
    // window it shows, so the main window is made active again first.
    void pressF1() {
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::keyClick(frm.get(), Qt::Key_F1);
    }

    void ready() {
        open();
        connect();
        driveHome();
        ASSERT_EQ(session().mode(), OperatingMode::TeachIn);
    }
};

TEST_F(HelpWindowTest, TheMenuItemFollowsAnsichtOnTheMenuBarWithF1) {
    open();
    const QList<QAction*> bar = frm->menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[3], &ui<QAction>("mnuAnsicht"));
    EXPECT_EQ(bar[4], &menuItem());
    EXPECT_EQ(menuItem().text(), "Hilfe");
    EXPECT_EQ(menuItem().menu(), nullptr) << "a command on the menu bar itself";
    EXPECT_EQ(menuItem().shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_F1)}))
        << "with Ctrl too, still held from a jog key";
    EXPECT_EQ(help(), nullptr) << "made when first opened";

    // The items before it stay where they were without it.
    QList<QRect> with;
    for (int i = 0; i < 4; ++i)
        with << frm->menuBar()->actionGeometry(bar[i]);
    menuItem().setVisible(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frm->menuBar()->actionGeometry(bar[i]), with[i]) << bar[i]->text().toStdString();
    menuItem().setVisible(true);
}

TEST_F(HelpWindowTest, OpensByF1AndTheMenuItemInEveryModeAlsoDuringARunWhichGoesOn) {
    open();
    TfrmAnleitung* first = nullptr;
    const auto opensBothWays = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(menuItem().isEnabled());
        menuItem().trigger();
        ASSERT_NE(help(), nullptr);
        EXPECT_TRUE(help()->isVisible()) << "from the menu";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not modal";
        if (!first)
            first = help();
        EXPECT_EQ(help(), first) << "one window, shown again";
        help()->close();
        EXPECT_FALSE(help()->isVisible());
        pressF1();
        EXPECT_TRUE(help()->isVisible()) << "by F1";
        help()->close();
    };
    inEveryMode({line(60, 0, 0, 0), line(0, 40, 0, 0)}, opensBothWays);
    EXPECT_EQ(sim().truePosition(1), 0) << "the run went on to its last line";
    EXPECT_EQ(sim().truePosition(2), 40);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(first->windowTitle(), "Armilo : Hilfe");
    EXPECT_EQ(first->parentWidget(), frm.get());
    EXPECT_FALSE(first->testAttribute(Qt::WA_QuitOnClose)) << "closing it ends nothing";
}

TEST_F(HelpWindowTest, ShowsTheGermanGuideWithItsHeadingsPicturesAndOwnLinks) {
    open();
    menuItem().trigger();
    QTextBrowser& browser = guide();
    EXPECT_EQ(browser.source(), QUrl("qrc:/guide/user-guide.de.md"));
    const QStringList titles = headings(*browser.document());
    ASSERT_GT(titles.size(), 15);
    EXPECT_EQ(titles[0], "Armilo: Anleitung");
    for (const char* title : {"Einschalten", "Home anfahren", "Fahren mit der Maus",
                              "Fahren mit der Tastatur", "Werte eintippen: der Zeilendialog",
                              "Rückgängig und Wiederherstellen", "Das Fenster „Ansicht“",
                              "Einen echten Roboter anschließen", "Wenn das Einschalten scheitert"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;

    // A picture, from the resources, at most as wide as the text.
    const QVariant picture =
        browser.document()->resource(QTextDocument::ImageResource, QUrl("main-window.png"));
    const QImage image = picture.canConvert<QImage>() ? picture.value<QImage>()
                                                      : QImage::fromData(picture.toByteArray());
    EXPECT_EQ(image.size(), QSize(613, 451));
    bool fitted = false;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                EXPECT_GT(image.width(), 100) << image.name().toStdString();
                EXPECT_LE(image.width(), browser.viewport()->width());
                fitted = true;
            }
    EXPECT_TRUE(fitted);
    // Qt lays a long text out in steps, between events.
    const auto nothingWider = [&] { return browser.horizontalScrollBar()->maximum() == 0; };
    EXPECT_TRUE(QTest::qWaitFor(nothingWider, 2000)) << "nothing wider than the window";
    // Narrower, by the user: so are the pictures.
    help()->resize(help()->width() - 60, help()->height());
    EXPECT_TRUE(QTest::qWaitFor(nothingWider, 2000)) << "narrower";

    // The guide's own link scrolls to its heading, in the window.
    browser.verticalScrollBar()->setValue(0);
    emit browser.anchorClicked(QUrl("qrc:/guide/user-guide.de.md#wenn-das-einschalten-scheitert"));
    EXPECT_GT(browser.verticalScrollBar()->value(), 0);
    EXPECT_EQ(browser.source(), QUrl("qrc:/guide/user-guide.de.md"));
}

TEST_F(HelpWindowTest, FollowsNoLinkToAnotherFileOrTheWeb) {
    open();
    menuItem().trigger();
    QTextBrowser& browser = guide();
    const QString shown = browser.toPlainText();
    browser.verticalScrollBar()->setValue(0);
    for (const char* link : {"https://example.org/#einschalten", "qrc:/guide/user-guide.en.md",
                             "qrc:/guide/README.md", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        emit browser.anchorClicked(QUrl(link));
        EXPECT_EQ(browser.source(), QUrl("qrc:/guide/user-guide.de.md"));
        EXPECT_EQ(browser.toPlainText(), shown);
        EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
    }
    EXPECT_FALSE(browser.openLinks());
    EXPECT_FALSE(browser.openExternalLinks());
}

TEST_F(HelpWindowTest, ShowsTheEnglishGuideWhenTheProgramSpeaksEnglish) {
    QTranslator english;
    ASSERT_TRUE(
        english.load(QStringLiteral("armilo_en.qm"), QCoreApplication::applicationDirPath()));
    QCoreApplication::installTranslator(&english);
    open();
    EXPECT_EQ(menuItem().text(), "Help");
    pressF1();
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->windowTitle(), "Armilo : Help");
    EXPECT_EQ(guide().source(), QUrl("qrc:/guide/user-guide.en.md"));
    const QStringList titles = headings(*guide().document());
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles[0], "Armilo: User guide");
    EXPECT_TRUE(titles.contains("When switching on fails"));
    QCoreApplication::removeTranslator(&english);
}

// The window takes the keyboard: a jog held by a key ends there, as when
// any window takes it; a jog held by the mouse goes on to its release.
TEST_F(HelpWindowTest, F1EndsAKeyJogAndLetsAMouseJogGoOn) {
    ready();
    QWidget& list = ui<QWidget>("lstScript");
    list.setFocus();
    int32_t atF1 = 0;
    platform().after(400, [&] {
        atF1 = sim().truePosition(1);
        QTest::keyClick(&list, Qt::Key_F1, Qt::ControlModifier); // Ctrl still held
    });
    QTest::keyPress(&list, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_NE(help(), nullptr);
    EXPECT_TRUE(help()->isVisible());
    EXPECT_GT(atF1, 0);
    EXPECT_LE(sim().truePosition(1) - atF1, 1) << "stopped as the keyboard went";
    EXPECT_EQ(sim().motorDirection(1), 0);
    QTest::keyRelease(&list, Qt::Key_Right, Qt::ControlModifier);
    help()->close();

    auto& jog = ui<ShapeWidget>("sphM2R");
    bool opened = false;
    platform().after(500, [&] {
        pressF1();
        opened = help()->isVisible();
    });
    int32_t later = 0;
    platform().after(1500, [&] {
        later = sim().truePosition(2);
        session().jogRelease();
    });
    emit jog.mousePressed(jog.tag());
    EXPECT_TRUE(opened);
    EXPECT_GE(later, 35) << "the jog went on: 1.5 s at 25 pulses a second";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(HelpWindowTest, IsResizableAndOpensAgainWhereItWas) {
    open();
    menuItem().trigger();
    TfrmAnleitung& window = *help();
    EXPECT_LT(window.minimumWidth(), window.width());
    EXPECT_GT(window.maximumWidth(), window.width());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    window.move(window.pos() + QPoint(-30, 20));
    window.resize(window.size() + QSize(40, -50));
    const QRect moved = window.geometry();
    window.close();
    menuItem().trigger();
    EXPECT_EQ(window.geometry(), moved);
}

// Where the window first opens, from the main window's frame (the program's
// default place, 50, 50), the frame a window manager adds, and the screen.
struct PlaceCase {
    const char* name;
    QRect mainFrame;
    QRect room; // the screen's available area
    QSize size;
    QPoint frameTopLeft;
};

class HelpWindowPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(HelpWindowPlace, BesideTheMainWindowAndOnTheScreen) {
    const PlaceCase& c = GetParam();
    const QSize decoration(2, 26);
    const QSize size = helpWindowSize(c.mainFrame, decoration, c.room);
    EXPECT_EQ(size, c.size);
    const QSize frame = size + decoration;
    const QPoint topLeft = helpWindowFrameTopLeft(c.mainFrame, frame, c.room);
    EXPECT_EQ(topLeft, c.frameTopLeft);
    EXPECT_TRUE(c.room.contains(QRect(topLeft, frame))) << "on the screen";
}

// The main window's frame at 50, 50 is 615 x 477 (613 x 432, the menu bar,
// the window manager's frame).
INSTANTIATE_TEST_SUITE_P(
    Screens, HelpWindowPlace,
    testing::Values(
        // Wide enough: on the right, at the preferred size, tops level.
        PlaceCase{"Wide", {50, 50, 615, 477}, {0, 0, 1600, 1200}, {560, 680}, {673, 50}},
        // 1024 x 768: no narrower than readable, overlapping the main window's
        // right edge a little, and as tall as the screen leaves.
        PlaceCase{"Xga", {50, 50, 615, 477}, {0, 0, 1024, 768}, {400, 680}, {622, 50}},
        // A panel at the top of that screen, and a main window right below it.
        PlaceCase{"XgaPanel", {50, 28, 615, 477}, {0, 28, 1024, 740}, {400, 680}, {622, 28}},
        // Some room on the right: that much.
        PlaceCase{"Between", {10, 50, 615, 477}, {0, 0, 1100, 900}, {465, 680}, {633, 50}},
        // 800 x 600: as tall as the screen, over the main window.
        PlaceCase{"Svga", {50, 50, 615, 477}, {0, 0, 800, 600}, {400, 524}, {398, 50}},
        // A main window low on the right: on its left, on the screen.
        PlaceCase{
            "MainLowRight", {900, 600, 615, 477}, {0, 0, 1600, 1200}, {560, 574}, {330, 600}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
