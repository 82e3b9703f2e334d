// The window "Ansicht" on the real program under openbox, with real X input:
// it opens from its menu item and by F3 in every mode, also during a motion,
// and the keyboard focus stays with the main window; it follows a jog while
// the mouse is held and stands after the release; it marks the line under
// way during a run; a click on a point selects its line in the script list;
// every line's number stays readable over the robot, also at the smallest
// size; and it opens where it was, as large as it was, after a restart.
#include "app/robot_view/picture_layout.h"
#include "app/robot_view/point_labels.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"
#include "tests/e2e/window_watch.h"
#include "tests/support/qt_printers.h"
#include "ui/colours.h"
#include "ui/fonts.h"

#include <QLineF>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

const QString kCaption = QStringLiteral("^Armilo : Ansicht$");
constexpr robot_view::AxisValues kDefaultLimits{240, 160, 150, 28};
constexpr int kTimeoutMs = 15000;

QImage grab(xinput::WindowId window) {
    return screen::grab(xinput::geometry(window));
}

int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// The script's points as the window places them at its present size.
std::vector<robot_view::PlacedPoint> pointsOf(const QByteArray& file, QSize window) {
    QStringList lines;
    for (const QByteArray& line : file.split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromLatin1(line.endsWith('\r') ? line.chopped(1) : line);
    return robot_view::placePath(robot_view::layoutFor(window),
                                 robot_view::scriptPath(lines, kDefaultLimits), kDefaultLimits);
}

// A line's point in the view where it stands apart from every other line's,
// so that another line's mark cannot cover it; its disc there is probed.
QPointF apartPoint(const std::vector<robot_view::PlacedPoint>& points, size_t row) {
    for (QPointF robot_view::PlacedPoint::*view :
         {&robot_view::PlacedPoint::top, &robot_view::PlacedPoint::side}) {
        bool apart = true;
        for (size_t other = 0; other < points.size(); ++other)
            apart = apart &&
                    (other == row || QLineF(points[row].*view, points[other].*view).length() > 20);
        if (apart)
            return points[row].*view;
    }
    throw std::runtime_error("no view shows line " + std::to_string(row + 1) + " apart");
}

// Every line's number on the screen is readable: inside its plate, within
// its smoothed edges, only the plate's background and the number's ink, no
// robot part (lime when running, white when standing) over it.
void expectNumbersReadable(const QImage& window, const std::vector<robot_view::PlacedPoint>& points,
                           const QString& artifact) {
    SCOPED_TRACE(artifact.toStdString());
    const robot_view::PictureLayout layout = robot_view::layoutFor(window.size());
    const std::vector<robot_view::PointLabel> labels =
        robot_view::placeLabels(layout, points, arialFont(11));
    ASSERT_FALSE(labels.empty());
    for (const robot_view::PointLabel& label : labels) {
        SCOPED_TRACE(label.text.toStdString());
        const QRect inner = label.plate.adjusted(1, 1, -1, -1).toRect();
        int robot = 0;
        int ink = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x) {
                const QColor colour = window.pixelColor(x, y);
                robot += colour == colour::lime || colour == colour::white;
                ink += qGray(colour.rgb()) < 128;
            }
        EXPECT_EQ(robot, 0) << "see " << artifact.toStdString() << ".png in "
                            << screen::artifactFolder().toStdString();
        EXPECT_GT(ink, 3) << "the number is there";
    }
}

class ViewWindow : public ::testing::Test {
protected:
    // Measured before the program starts, so that no window of the test's
    // own takes the focus later: in mode 1, and from mode 2 on, when
    // "Optionen" has gone from the menu bar.
    const QPoint ansichtInModeOne = menuBarCommand("mnuAnsicht", {900, 40});
    const QPoint ansichtLater = menuBarCommand("mnuAnsicht", {900, 40}, true);
    WindowManager openbox;
};

TEST_F(ViewWindow, OpensFromTheMenuAndByF3InEveryModeAndLeavesTheFocusAlone) {
    ArmiloUnderTest armilo;
    // Far from home: the home run takes eight seconds, time to open the
    // window while it runs.
    armilo.start({{QStringLiteral("KELVIO40_SIM_START"), QStringLiteral("200,150,140,20")}});
    UserSteps user(armilo);
    armilo.updatePlace();
    user.click("lblTitel");
    ASSERT_EQ(xinput::focusedWindow(), armilo.mainWindow());

    const auto opensBothWays = [&](const char* mode, QPoint ansichtItem) {
        SCOPED_TRACE(mode);
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "F3" : "menu");
            if (byKey)
                xinput::key(QStringLiteral("F3"));
            else
                xinput::click(armilo.windowRect().topLeft() + ansichtItem);
            const xinput::WindowId window = user.waitForWindow(kCaption);
            EXPECT_EQ(xinput::focusedWindow(), armilo.mainWindow()) << "the focus stays";
            xinput::closeWindow(window);
            EXPECT_TRUE(user.waitForWindowGone(kCaption));
        }
    };
    opensBothWays("mode 1", ansichtInModeOne);
    user.switchOn();
    opensBothWays("mode 2", ansichtLater);
    user.click("cmdAction"); // "STARTEN": the home run, in mode 4
    opensBothWays("mode 4, homing", ansichtLater);
    EXPECT_FALSE(user.inTeachIn()) << "the home run was still under way";
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 20000));
    opensBothWays("mode 3", ansichtLater);

    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

TEST_F(ViewWindow, FollowsAJogMarksTheLineUnderWayAndAClickSelectsALine) {
    ArmiloUnderTest armilo;
    armilo.start({});
    UserSteps user(armilo);
    armilo.updatePlace();
    user.switchOn();
    user.driveHome();

    // Held on "Säule rechts", and the window opened by F3 meanwhile: the
    // picture moves while the mouse is held, and the jog goes on.
    xinput::moveMouse(armilo.at(middleOf("shpM1R")));
    xinput::pressButton();
    settle(300);
    xinput::key(QStringLiteral("F3"));
    const xinput::WindowId window = user.waitForWindow(kCaption);
    const QImage held = grab(window);
    EXPECT_GT(pixelsOf(held, colour::lime), 0) << "the running motor in lime";
    settle(500);
    const QImage heldLater = grab(window);
    EXPECT_GT(differingPixels(held, heldLater), 0) << "still turning";
    EXPECT_EQ(xinput::focusedWindow(), armilo.mainWindow());
    settle(1500);
    xinput::moveMouse(armilo.at(middleOf("lstScript")));
    xinput::releaseButton();
    // ... and stands after the release.
    EXPECT_TRUE(waitUntil([&] { return pixelsOf(grab(window), colour::lime) == 0; }, 3000));
    const QImage released = grab(window);
    settle(600);
    EXPECT_EQ(differingPixels(released, grab(window)), 0);
    EXPECT_GT(differingPixels(released, heldLater), 0);

    // A script of four lines: home, the column turned, the arm forward, the
    // arm down.
    user.click("cmdPosAnfugen");
    user.jog("sphM2R", 2500);
    user.click("cmdPosAnfugen");
    user.jog("shpM3R", 2500);
    user.click("cmdPosAnfugen");
    user.saveAs(QStringLiteral("pfad"), QStringLiteral("pfad.RB3"));
    const auto points =
        pointsOf(armilo.readFile(QStringLiteral("pfad.RB3")), xinput::geometry(window).size());
    ASSERT_EQ(points.size(), 4u);
    const QPoint origin = xinput::geometry(window).topLeft();
    const auto marked = [&](size_t row) {
        // Inside the disc drawn around the point, beside the point itself.
        const QPointF probe = apartPoint(points, row) + QPointF(4, 0);
        return screen::pixel(origin + QPoint(int(std::floor(probe.x())),
                                             int(std::floor(probe.y())))) == colours::aqua;
    };

    user.click("cmdScriptStarten");
    for (size_t row = 0; row < points.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(waitUntil([&] { return marked(row); }, kTimeoutMs)) << "under way";
        for (size_t other = 0; other < points.size(); ++other)
            if (other != row) {
                EXPECT_FALSE(marked(other)) << other;
            }
        if (row == 2) {
            settle(600); // under way: the arm in lime
            const QRect both =
                xinput::outerFrame(armilo.mainWindow()).united(xinput::outerFrame(window));
            screen::keep(screen::grab(both), QStringLiteral("view-window"));
            expectNumbersReadable(grab(window), points, QStringLiteral("view-window"));
        }
    }
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, kTimeoutMs));
    settle(300);
    for (size_t row = 0; row < points.size(); ++row)
        EXPECT_FALSE(marked(row)) << "none after the run";

    // A click on a point selects its line in the list.
    const auto listRowSelected = [&](int row) {
        return user.colourAt(insideOf("lstScript", {230, 2 + 16 * row + 8})) != colour::grey;
    };
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        xinput::click(origin + apartPoint(points, static_cast<size_t>(row)).toPoint());
        EXPECT_TRUE(waitUntil([&] { return listRowSelected(row); }, 3000));
        for (int other : {0, 1, 2, 3})
            if (other != row) {
                EXPECT_FALSE(listRowSelected(other)) << other;
            }
        EXPECT_EQ(xinput::focusedWindow(), armilo.mainWindow());
    }

    // At the smallest size the window allows, the robot at home: from the
    // side over the points of lines 1 and 2.
    user.driveHome();
    xinput::xdotool({QStringLiteral("windowsize"), QString::number(window), QStringLiteral("100"),
                     QStringLiteral("100")});
    // 360 by 200, or as wide as the words need.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QSize size = xinput::geometry(window).size();
            return size.height() == 200 && size.width() >= 360 && size.width() < 500;
        },
        5000))
        << testing::PrintToString(xinput::geometry(window).size());
    settle(300);
    const QImage smallest = grab(window);
    screen::keep(smallest, QStringLiteral("view-window-smallest"));
    expectNumbersReadable(smallest,
                          pointsOf(armilo.readFile(QStringLiteral("pfad.RB3")), smallest.size()),
                          QStringLiteral("view-window-smallest"));

    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
}

TEST_F(ViewWindow, OpensWhereItWasAndAsLargeAfterARestart) {
    ArmiloUnderTest armilo;
    armilo.start({});
    UserSteps user(armilo);
    xinput::key(QStringLiteral("F3"));
    xinput::WindowId window = user.waitForWindow(kCaption);
    const QRect opened = xinput::outerFrame(window);
    // Moved and resized by the user, through the window manager.
    xinput::xdotool({QStringLiteral("windowsize"), QString::number(window), QStringLiteral("610"),
                     QStringLiteral("330")});
    xinput::xdotool({QStringLiteral("windowmove"), QString::number(window), QStringLiteral("820"),
                     QStringLiteral("560")});
    QRect frame;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QRect now = xinput::outerFrame(window);
            const bool still = now == frame && xinput::geometry(window).size() == QSize(610, 330);
            frame = now;
            return still && frame.topLeft() != opened.topLeft();
        },
        5000, 200))
        << testing::PrintToString(frame);
    const QByteArray mainPlace = QByteArray("Left=50\r\nTop=50\r\n");

    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        user.click("cmdEnde");
        ASSERT_TRUE(armilo.waitForExit(10000));
        const QByteArray settings = armilo.readFile(QStringLiteral("Armilo.INI"));
        EXPECT_TRUE(settings.startsWith("[Common]\r\n" + mainPlace)) << "the main window's own";
        EXPECT_TRUE(settings.contains(QStringLiteral("[Ansicht]\r\nLeft=%1\r\nTop=%2\r\n"
                                                     "Width=610\r\nHeight=330\r\nOpen=%3\r\n")
                                          .arg(frame.left())
                                          .arg(frame.top())
                                          .arg(run == 2 ? 0 : 1)
                                          .toLatin1()))
            << settings.toStdString();
        if (run == 3)
            break;

        WindowWatch watch;
        armilo.start({});
        if (run == 1) {
            // Open at the end: it opens with the main window.
            window = user.waitForWindow(kCaption);
        } else {
            settle(500);
            EXPECT_TRUE(xinput::findWindows(kCaption).isEmpty()) << "closed at the end";
            xinput::key(QStringLiteral("F3"));
            window = user.waitForWindow(kCaption);
        }
        EXPECT_TRUE(waitUntil([&] { return xinput::outerFrame(window) == frame; }, 5000))
            << testing::PrintToString(xinput::outerFrame(window));
        EXPECT_EQ(xinput::geometry(window).size(), QSize(610, 330));
        QList<QRect> places;
        for (const WindowWatch::Showing& showing : watch.showings())
            if (showing.window == xinput::onRoot(window))
                places = showing.places;
        EXPECT_EQ(places, QList<QRect>{frame}) << "shown elsewhere first, or moved";
        if (run == 1) {
            xinput::closeWindow(window);
            EXPECT_TRUE(user.waitForWindowGone(kCaption));
        }
    }
}

} // namespace
