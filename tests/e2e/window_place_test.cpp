// Where the windows open, with and without a window manager: the main window
// opens with its outer frame at the saved place and saves that place again at
// exit, so it stays put from run to run; without a window manager the dialogs
// open at its lower right corner.
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr QPoint kSavedPlace{200, 150};

struct DialogCorner {
    const char* caption;
    QStringList keys;   // after opening the "Datei" menu
    QPoint closeButton; // middle of its closing button, in the dialog
};

// Both configuration dialogs: 20 pixels left of the main window's right edge
// and 16 above its bottom edge, outer frames measured.
const DialogCorner kDialogs[] = {
    {"^Armilo : Schnittstelle$", {"Right", "Return"}, {159 + 44, 143 + 12}},
    {"^Armilo : Modelle$", {"Right", "Down", "Return"}, {304 + 44, 275 + 12}},
};

QByteArray leftAndTop(const QByteArray& settings) {
    QByteArray lines;
    for (const QByteArray& line : settings.split('\n'))
        if (line.startsWith("Left=") || line.startsWith("Top="))
            lines += line.trimmed() + ' ';
    return lines.trimmed();
}

class WindowPlaceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam())
            windowManager = std::make_unique<WindowManager>();
    }
    std::unique_ptr<WindowManager> windowManager;
};

TEST_P(WindowPlaceTest, TheWindowOpensWhereItWasClosed) {
    ArmiloUnderTest armilo;
    {
        QFile settings(armilo.filePath(QStringLiteral("Armilo.INI")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Common]\r\nLeft=200\r\nTop=150\r\n");
    }
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        armilo.start({});
        UserSteps user(armilo);
        QRect frame;
        EXPECT_TRUE(waitUntil(
            [&] {
                frame = xinput::outerFrame(armilo.mainWindow());
                return frame.topLeft() == kSavedPlace;
            },
            5000))
            << testing::PrintToString(frame);
        if (GetParam()) {
            EXPECT_NE(frame, xinput::geometry(armilo.mainWindow())) << "framed";
        }

        // Under a window manager the dialogs' first showing is not yet at
        // the corner: their frame is unknown when they are placed.
        if (run == 1 && !GetParam()) {
            for (const DialogCorner& corner : kDialogs) {
                SCOPED_TRACE(corner.caption);
                user.openFileMenu();
                for (const QString& key : corner.keys) {
                    xinput::key(key);
                    settle(100);
                }
                const xinput::WindowId dialog =
                    user.waitForWindow(QString::fromLatin1(corner.caption));
                QRect dialogFrame;
                EXPECT_TRUE(waitUntil(
                    [&] {
                        dialogFrame = xinput::outerFrame(dialog);
                        return dialogFrame.right() == frame.right() - 20 &&
                               dialogFrame.bottom() == frame.bottom() - 16;
                    },
                    5000))
                    << testing::PrintToString(dialogFrame) << " main "
                    << testing::PrintToString(frame);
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

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlaceTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "UnderAWindowManager" : "Bare");
                         });

} // namespace
