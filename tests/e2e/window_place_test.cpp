// Where the windows open, with and without a window manager: the main window
// opens with its outer frame at the saved place and saves that place again
// at exit, so it stays put from run to run, and every dialog opens at its
// lower right corner with the outer size it is laid out in, every time it is
// shown. With no window manager and under openbox each window appears right
// there and never moves. Under a window manager that cannot say beforehand
// what frame it gives, and passes over a window's first move, each still
// ends up there.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"
#include "tests/e2e/window_watch.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Desk { Bare, Openbox, StandIn };

constexpr QPoint kSavedPlace{200, 150};
constexpr int kPlaceTimeoutMs = 5000;

struct DialogCorner {
    const char* caption;
    QStringList keys;   // after opening the "Datei" menu; none: "About" on the menu bar
    QPoint closeButton; // middle of its closing button, in the dialog
    QSize outerSize;
    int rightGap; // from the main window's right edge
    int bottomGap;
};

const DialogCorner kDialogs[] = {
    {"^Armilo : Schnittstelle$", {"Right", "Return"}, {159 + 44, 143 + 12}, {279, 218}, 20, 16},
    {"^Armilo : Modelle$", {"Right", "Down", "Return"}, {304 + 44, 275 + 12}, {418, 343}, 20, 16},
    {"^Armilo : About$", {}, {280 + 40, 192 + 12}, {385, 253}, 32, 20},
};

QByteArray leftAndTop(const QByteArray& settings) {
    QByteArray lines;
    for (const QByteArray& line : settings.split('\n'))
        if (line.startsWith("Left=") || line.startsWith("Top="))
            lines += line.trimmed() + ' ';
    return lines.trimmed();
}

class WindowPlaceTest : public ::testing::TestWithParam<Desk> {
protected:
    void SetUp() override {
        if (GetParam() != Desk::Bare)
            windowManager = std::make_unique<WindowManager>(
                GetParam() == Desk::Openbox ? WindowManager::openbox() : WindowManager::standIn());
        watch = std::make_unique<WindowWatch>();
    }

    // The window's outer frame comes to `wanted`; where the window manager
    // says beforehand what frame it gives, it was never anywhere else.
    void expectAt(xinput::WindowId window, const QRect& wanted) {
        QRect frame;
        EXPECT_TRUE(waitUntil(
            [&] {
                frame = xinput::outerFrame(window);
                return frame == wanted;
            },
            kPlaceTimeoutMs))
            << testing::PrintToString(frame) << ", not " << testing::PrintToString(wanted);
        if (GetParam() == Desk::StandIn)
            return;
        const xinput::WindowId outer = xinput::onRoot(window);
        QList<QRect> places;
        for (const WindowWatch::Showing& showing : watch->showings())
            if (showing.window == outer)
                places = showing.places; // its latest showing
        EXPECT_EQ(places, QList<QRect>{wanted}) << "shown elsewhere first, or moved";
    }

    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<WindowWatch> watch;
};

TEST_P(WindowPlaceTest, TheWindowsOpenAtTheirPlaces) {
    ArmiloUnderTest armilo;
    armilo.writeFile(QStringLiteral("Armilo.INI"), "[Common]\r\nLeft=200\r\nTop=150\r\n");
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        armilo.start({});
        UserSteps user(armilo);
        const QSize mainSize = xinput::outerFrame(armilo.mainWindow()).size();
        expectAt(armilo.mainWindow(), QRect(kSavedPlace, mainSize));
        // Where the user's clicks go, also after a late move.
        armilo.updatePlace();
        const QRect mainFrame = xinput::outerFrame(armilo.mainWindow());
        if (GetParam() != Desk::Bare) {
            EXPECT_NE(mainFrame, xinput::geometry(armilo.mainWindow())) << "framed";
        }

        // Each dialog twice: its first showing and a later one.
        for (int showing = 1; run == 1 && showing <= 2; ++showing) {
            for (const DialogCorner& corner : kDialogs) {
                SCOPED_TRACE(corner.caption);
                SCOPED_TRACE(showing);
                if (corner.keys.isEmpty()) {
                    user.clickAbout();
                } else {
                    user.openFileMenu();
                    for (const QString& key : corner.keys) {
                        xinput::key(key);
                        settle(100);
                    }
                }
                const xinput::WindowId dialog =
                    user.waitForWindow(QString::fromLatin1(corner.caption));
                const QPoint bottomRight(mainFrame.right() - corner.rightGap,
                                         mainFrame.bottom() - corner.bottomGap);
                expectAt(dialog, QRect(bottomRight - QPoint(corner.outerSize.width() - 1,
                                                            corner.outerSize.height() - 1),
                                       corner.outerSize));
                xinput::click(xinput::geometry(dialog).topLeft() + corner.closeButton);
                EXPECT_TRUE(user.waitForWindowGone(QString::fromLatin1(corner.caption)));
            }
        }

        user.click("cmdEnde");
        ASSERT_TRUE(armilo.waitForExit(10000));
        EXPECT_EQ(leftAndTop(armilo.readFile(QStringLiteral("Armilo.INI"))),
                  QByteArray("Left=200 Top=150"));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlaceTest,
                         ::testing::Values(Desk::Bare, Desk::Openbox, Desk::StandIn),
                         [](const auto& info) {
                             switch (info.param) {
                             case Desk::Openbox:
                                 return std::string("UnderOpenbox");
                             case Desk::StandIn:
                                 return std::string("UnderAWindowManagerThatPassesOverAMove");
                             default:
                                 return std::string("Bare");
                             }
                         });

} // namespace
