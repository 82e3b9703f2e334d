// The main window's controls on a real X screen: where the layout puts them,
// and the program drawing the same window as the code built here.
#include "tests/app/main_window_places.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/support/qt_printers.h"

#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

TEST(LayoutOnScreen, EveryControlSitsAtItsPlaceBelowTheMenuBar) {
    TwinWindow twin({60, 40});
    TfrmMain& frm = twin.window();
    const QRect client = twin.clientArea();

    // The X server's own idea of the window: the client area fills it below
    // the menu bar.
    const auto windows = xinput::findWindows(captions::mainWindow(QStringLiteral("Neu")));
    ASSERT_EQ(windows.size(), 1);
    const QRect onServer = xinput::geometry(windows.constFirst());
    EXPECT_EQ(onServer.topLeft(), QPoint(60, 40));
    EXPECT_EQ(client.size(), QSize(613, 432));
    EXPECT_EQ(onServer.left(), client.left());
    EXPECT_EQ(onServer.width(), client.width());
    EXPECT_EQ(onServer.bottom(), client.bottom());
    EXPECT_EQ(frm.menuBar()->mapToGlobal(QPoint(0, frm.menuBar()->height())).y(), client.top());

    for (const Place& place : kMainWindowPlaces) {
        SCOPED_TRACE(place.name);
        auto* control = frm.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_EQ(onScreen, clientRect(place.name).translated(client.topLeft()));
    }
}

TEST(LayoutOnScreen, TheProgramDrawsTheWindowTheLayoutDescribes) {
    ArmiloUnderTest armilo;
    armilo.start({});
    UserSteps user(armilo);
    const QRect whole(0, 0, 613, 432);
    const QImage program = user.grabClient(whole);

    // Beside the program's window, on the same screen.
    TwinWindow twin({armilo.clientArea().right() + 40, 40});
    const QImage expected = twin.grabClient(whole);
    screen::keep(program, QStringLiteral("layout-program"));
    screen::keep(expected, QStringLiteral("layout-twin"));
    EXPECT_EQ(differingPixels(program, expected), 0)
        << "see layout-program.png and layout-twin.png in "
        << screen::artifactFolder().toStdString();
}

} // namespace
