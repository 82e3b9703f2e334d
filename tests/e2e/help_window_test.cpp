// The help window on the real program under openbox, with real X input: F1
// shows it beside the main window with the keyboard, showing the German
// guide, and the English one when English is chosen, each as the same code
// draws it here, also after a click on one of the guide's own links; the
// menu item "Hilfe" after "Ansicht" opens it, the items before it where they
// were without it; F1 during a jog held by keys (Ctrl still down) ends the
// jog, during a jog held by the mouse the jog goes on until the release.
#include "app/help_window.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"
#include "tests/support/qt_printers.h"
#include "tests/support_qt/find_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

const QString kGermanCaption = QStringLiteral("^Armilo : Hilfe$");
const QString kEnglishCaption = QStringLiteral("^Armilo : Help$");

// Where a running column shows.
QPoint columnShape() {
    return insideOf("shpSaule", {14, 21});
}

// The help window built here as the program builds it, beside a stand-in
// for the main window, at the size the program's has, where no window of
// the program is; in English while `english` holds the translation.
class TwinGuide {
public:
    TwinGuide(QSize size, QPoint at) {
        owner_.setGeometry(QRect(at, QSize(10, 10)));
        twin_ = std::make_unique<TfrmAnleitung>(owner_);
        // Not to be taken for the program's.
        twin_->setWindowTitle(QStringLiteral("twin"));
        twin_->resize(size);
        twin_->move(at);
        twin_->show();
        if (!QTest::qWaitForWindowExposed(twin_.get()))
            throw std::runtime_error("the twin guide is not shown");
        settle(300);
    }
    QTextBrowser& browser() { return twin_->browser(); }
    QRect frame() const { return twin_->frameGeometry(); }
    // The text area inside its frame, from the window's top left.
    QRect textArea() {
        QWidget* viewport = browser().viewport();
        return {viewport->mapTo(twin_.get(), QPoint(0, 0)), viewport->size()};
    }
    QImage grabText() {
        twin_->repaint();
        settle(200);
        return screen::grab(textArea().translated(twin_->mapToGlobal(QPoint(0, 0))));
    }
    // Where a link's text stands, from the window's top left.
    QPoint linkTo(const QString& anchor) {
        const QTextDocument& document = *browser().document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorHref() == QLatin1Char('#') + anchor) {
                    QTextCursor cursor(browser().document());
                    cursor.setPosition(it.fragment().position() + 1);
                    return browser().viewport()->mapTo(twin_.get(),
                                                       browser().cursorRect(cursor).center());
                }
        throw std::runtime_error("no link to " + anchor.toStdString());
    }

private:
    QWidget owner_;
    std::unique_ptr<TfrmAnleitung> twin_;
};

class EnglishTexts {
public:
    EnglishTexts() {
        if (!translator_.load(QStringLiteral("armilo_en.qm"),
                              QCoreApplication::applicationDirPath()))
            throw std::runtime_error("no armilo_en.qm");
        QCoreApplication::installTranslator(&translator_);
    }
    ~EnglishTexts() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

class HelpWindow : public ::testing::Test {
protected:
    // F1 opens it beside the main window with the keyboard; what it shows is
    // what the same code draws here, at the top and, after a click on the
    // contents' link to the main window's section, there with its picture.
    void expectGuideShown(const QString& caption, const char* guide, const char* artifact) {
        xinput::key(QStringLiteral("F1"));
        const xinput::WindowId window = user.waitForWindow(caption);
        const QRect shown = xinput::geometry(window);
        const QRect main = xinput::outerFrame(armilo.mainWindow());
        EXPECT_GT(shown.left(), main.right()) << "beside the main window";
        EXPECT_EQ(xinput::outerFrame(window).top(), main.top());
        EXPECT_TRUE(waitUntil([&] { return xinput::focusedWindow() == window; }, 3000))
            << "it has the keyboard";

        // Over the program's main window, clear of its guide.
        TwinGuide twin(shown.size(), main.topLeft());
        // What the program shows is what the twin does, to the pixel.
        EXPECT_EQ(twin.browser().source().fileName(), QLatin1String(guide));
        ASSERT_FALSE(twin.frame().intersects(xinput::outerFrame(window)))
            << "the twin covers the program's guide";
        const QRect text = twin.textArea().translated(shown.topLeft());
        const QImage top = screen::grab(text);
        screen::keep(screen::grab(shown), QString::fromLatin1(artifact));
        const QImage twinTop = twin.grabText();
        screen::keep(twinTop, QString::fromLatin1(artifact) + QStringLiteral("-twin"));
        screen::keep(top, QString::fromLatin1(artifact) + QStringLiteral("-text"));
        EXPECT_EQ(differingPixels(top, twinTop), 0)
            << "see " << artifact << ".png in " << screen::artifactFolder().toStdString();

        xinput::click(shown.topLeft() + twin.linkTo(mainWindowSection_));
        twin.browser().scrollToAnchor(mainWindowSection_);
        settle(300);
        const QImage there = screen::grab(text);
        screen::keep(screen::grab(shown), QString::fromLatin1(artifact) + QStringLiteral("-link"));
        EXPECT_GT(differingPixels(there, top), 0) << "the link was followed";
        EXPECT_EQ(differingPixels(there, twin.grabText()), 0)
            << "see " << artifact << "-link.png in " << screen::artifactFolder().toStdString();
        xinput::closeWindow(window);
        EXPECT_TRUE(user.waitForWindowGone(caption));
    }

    WindowManager openbox;
    ArmiloUnderTest armilo;
    UserSteps user{armilo};
    QString mainWindowSection_;
};

enum class Desk { Bare, Openbox, StandIn };

// With no window manager, under openbox, and under the tests' stand-in.
class HelpWindowOnEveryDesk : public ::testing::TestWithParam<Desk> {
protected:
    void SetUp() override {
        if (GetParam() != Desk::Bare)
            windowManager_ = std::make_unique<WindowManager>(
                GetParam() == Desk::Openbox ? WindowManager::openbox() : WindowManager::standIn());
    }

    // F1 opens the guide beside the main window, tops level, and gives it
    // the keyboard.
    xinput::WindowId pressF1() {
        xinput::key(QStringLiteral("F1"));
        const xinput::WindowId window = user.waitForWindow(kGermanCaption);
        const QRect main = xinput::outerFrame(armilo.mainWindow());
        EXPECT_TRUE(waitUntil(
            [&] {
                const QRect frame = xinput::outerFrame(window);
                return frame.left() > main.right() && frame.top() == main.top();
            },
            5000))
            << testing::PrintToString(xinput::outerFrame(window)) << " beside "
            << testing::PrintToString(main);
        EXPECT_TRUE(waitUntil([&] { return xinput::focusedWindow() == window; }, 3000))
            << "it has the keyboard";
        return window;
    }

    std::unique_ptr<WindowManager> windowManager_;
    ArmiloUnderTest armilo;
    UserSteps user{armilo};
};

TEST_F(HelpWindow, F1ShowsTheGermanGuideAndInEnglishTheEnglishOne) {
    armilo.start({});
    armilo.updatePlace();
    user.click("lblTitel");
    mainWindowSection_ = QStringLiteral("das-hauptfenster");
    expectGuideShown(kGermanCaption, "user-guide.de.md", "help-window");
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));

    armilo.writeFile(QStringLiteral("Armilo.INI"), "[Sprache]\r\nCode=en\r\n");
    armilo.start({}, captions::mainWindowInEnglish());
    armilo.updatePlace();
    user.click("lblTitel");
    const EnglishTexts english;
    mainWindowSection_ = QStringLiteral("the-main-window");
    expectGuideShown(kEnglishCaption, "user-guide.en.md", "help-window-english");
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

TEST_F(HelpWindow, TheMenuItemAfterAnsichtOpensItAndTheItemsBeforeItStayWhereTheyWere) {
    armilo.start({});
    armilo.updatePlace();
    const QRect bar(
        armilo.windowRect().topLeft(),
        QSize(armilo.windowRect().width(), armilo.clientArea().top() - armilo.windowRect().top()));
    const QImage program = screen::grab(bar);
    screen::keep(program, QStringLiteral("help-menu-bar"));

    // The same menu bar built here, and without the new item; gone before
    // the program is clicked, so that no click can reach it.
    QRect item;
    {
        TwinWindow twin({armilo.windowRect().right() + 40, 40});
        QMenuBar& twinBar = *twin.window().menuBar();
        const QRect twinBarOnScreen(twinBar.mapToGlobal(QPoint(0, 0)), bar.size());
        QAction& hilfe = control<QAction>(twin.window(), "mnuAnleitung");
        item = twinBar.actionGeometry(&hilfe);
        EXPECT_GT(item.left(),
                  twinBar.actionGeometry(&control<QAction>(twin.window(), "mnuAnsicht")).right());
        twin.window().repaint();
        settle(200);
        EXPECT_EQ(differingPixels(program, screen::grab(twinBarOnScreen)), 0)
            << "see help-menu-bar.png";
        hilfe.setVisible(false);
        twin.window().repaint();
        settle(200);
        const QRect before(0, 0, item.left(), bar.height());
        EXPECT_EQ(differingPixels(program.copy(before),
                                  screen::grab(before.translated(twinBarOnScreen.topLeft()))),
                  0)
            << "the items before it as without it";
    }
    settle(300);

    xinput::click(armilo.windowRect().topLeft() + item.center());
    user.waitForWindow(kGermanCaption);

    // Open, it keeps nothing from ending.
    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

TEST_P(HelpWindowOnEveryDesk, F1EndsAJogHeldByKeysAndLetsAJogHeldByTheMouseGoOn) {
    ASSERT_TRUE(xinput::autoRepeatOn());
    armilo.start({});
    armilo.updatePlace();
    user.switchOn();
    user.driveHome();
    user.giveKeyboard();

    // Ctrl+Right held, then F1 with Ctrl still down: the guide takes the
    // keyboard, and the column stops, however long the keys stay down.
    xinput::keyDown(QStringLiteral("ctrl+Right"));
    ASSERT_TRUE(user.waitForColour(columnShape(), colour::lime, 3000));
    settle(500);
    xinput::WindowId window = pressF1();
    EXPECT_TRUE(user.waitForColour(columnShape(), colour::white, 1000)) << "stopped";
    const QImage stopped = user.grabClient(clientRect("pnlFahren"));
    settle(1200); // still held, repeating into the guide
    EXPECT_EQ(user.colourAt(columnShape()), colour::white) << "and stays stopped";
    EXPECT_EQ(differingPixels(stopped, user.grabClient(clientRect("pnlFahren"))), 0)
        << "nothing moves";
    xinput::keyUp(QStringLiteral("ctrl+Right"));
    screen::keep(
        screen::grab(xinput::outerFrame(armilo.mainWindow()).united(xinput::outerFrame(window))),
        QStringLiteral("help-after-key-jog"));
    xinput::closeWindow(window);
    EXPECT_TRUE(user.waitForWindowGone(kGermanCaption));

    // Held with the mouse: F1 opens the guide, and the jog goes on to the
    // release.
    xinput::focus(armilo.mainWindow());
    settle(200);
    xinput::moveMouse(armilo.at(middleOf("sphM2R")));
    xinput::pressButton();
    ASSERT_TRUE(user.waitForColour(insideOf("shpArmH", {30, 4}), colour::lime, 3000));
    window = pressF1();
    bool ranThroughout = true;
    waitUntil(
        [&] {
            ranThroughout =
                ranThroughout && user.colourAt(insideOf("shpArmH", {30, 4})) == colour::lime;
            return false;
        },
        800, 40);
    EXPECT_TRUE(ranThroughout) << "the arm stopped while the mouse was held";
    xinput::moveMouse(armilo.at(middleOf("lstScript")));
    xinput::releaseButton();
    EXPECT_TRUE(user.waitForColour(insideOf("shpArmH", {30, 4}), colour::white, 1000))
        << "the release stops it";
    xinput::closeWindow(window);
    EXPECT_TRUE(user.waitForWindowGone(kGermanCaption));
    EXPECT_TRUE(armilo.running());
}

INSTANTIATE_TEST_SUITE_P(Desks, HelpWindowOnEveryDesk,
                         testing::Values(Desk::Bare, Desk::Openbox, Desk::StandIn),
                         [](const testing::TestParamInfo<Desk>& info) {
                             return std::string(info.param == Desk::Bare      ? "NoWindowManager"
                                                : info.param == Desk::Openbox ? "Openbox"
                                                                              : "StandIn");
                         });

} // namespace
