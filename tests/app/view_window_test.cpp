// The window "Ansicht" beside the real main window, offscreen: opened by its
// menu item after "About" and by F3 in every mode, also during a motion,
// without taking the focus; it follows every report, repainting at most
// once per report and not at all while hidden; it marks the line under way;
// a click on a point selects the line; closing it changes nothing else; its
// place is kept in the settings file.
#include "app/robot_view/picture_layout.h"
#include "app/robot_view/picture_painter.h"
#include "app/robot_view/robot_drawing.h"
#include "app/view_window.h"
#include "tests/app/fresh_settings.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support_qt/paint_counter.h"
#include "ui/colours.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

namespace {

// Builds a script line of four columns, six characters wide and right-aligned: line(40, 0, 0, 1)
// gives "    40     0     0     1".
QString line(int32_t a, int32_t b, int32_t c, int32_t d) {
    return QStringLiteral("%1%2%3%4").arg(a, 6).arg(b, 6).arg(c, 6).arg(d, 6);
}

class ViewWindowTest : public MainWindowTest {
protected:
    // Looked up anew at each call, so it also finds the right window after the main window has
    // been reset and opened again. A reference kept across a reset would dangle.
    TfrmAnsicht& ansicht() { return control<TfrmAnsicht>(*frm, "frmAnsicht"); }
    QAction& menuItem() { return ui<QAction>("mnuAnsicht"); }

    // F3 works in the active window. The offscreen platform activates
    // every window it shows, which a window manager does not do with this
    // one (the end-to-end tests show it), so the main window is made active
    // again first.
    void pressF3() {
        frm->activateWindow();
        // If this fails, it leaves just this helper; the test goes on without the key press.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::keyClick(frm.get(), Qt::Key_F3);
    }

    // The window's points of the session's script, at its present size.
    std::vector<robot_view::PlacedPoint> points() {
        // Uses the limits the window itself draws with, so the computed places match the picture.
        // The layout depends on the window's size, so call this after it has been shown and its
        // events have been handled.
        const robot_view::AxisValues limits = ansicht().robot().limits;
        return robot_view::placePath(
            ansicht().layout(), robot_view::scriptPath(session().script().lines(), limits), limits);
    }

    // Counts the reports the window gets, through the robot's position event.
    int* countReports() {
        auto counter = std::make_shared<int>(0);
        TKelvRobot::PositionEvent forward = robotOf(session()).OnPosition;
        robotOf(session()).OnPosition = [counter, forward](TKelvRobot& robot, int32_t p1,
                                                           int32_t p2, int32_t p3, int32_t p4) {
            ++*counter;
            forward(robot, p1, p2, p3, p4);
        };
        reports_ = counter;
        return counter.get();
    }

    // Brings the program to mode 3, where scripts, jogs and moves can start.
    void ready() {
        open();
        connect();
        driveHome();
        ASSERT_EQ(session().mode(), OperatingMode::TeachIn);
    }

private:
    // Keeps the counter alive for the raw pointer handed out by countReports().
    std::shared_ptr<int> reports_;
};

TEST_F(ViewWindowTest, TheMenuItemFollowsAboutOnTheMenuBarWithF3) {
    open();
    const QList<QAction*> bar = frm->menuBar()->actions();
    ASSERT_EQ(bar.size(), 5); // "Hilfe" last
    EXPECT_EQ(bar[2], &ui<QAction>("mnuHilfe"));
    EXPECT_EQ(bar[3], &menuItem());
    EXPECT_EQ(menuItem().text(), "Ansicht");
    EXPECT_EQ(menuItem().menu(), nullptr) << "a command on the menu bar itself";
    EXPECT_EQ(menuItem().shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(ansicht().windowTitle(), "Armilo : Ansicht");
    EXPECT_FALSE(ansicht().isVisible());
}

TEST_F(ViewWindowTest, OpensFromTheMenuAndF3InEveryModeAlsoDuringAMotion) {
    open();
    const auto opensBothWays = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(menuItem().isEnabled());
        menuItem().trigger();
        EXPECT_TRUE(ansicht().isVisible()) << "from the menu";
        ansicht().close();
        EXPECT_FALSE(ansicht().isVisible());
        pressF3();
        EXPECT_TRUE(ansicht().isVisible()) << "by F3";
        ansicht().close();
    };
    inEveryMode({line(200, 0, 0, 0)}, opensBothWays);

    // A jog runs in mode 3 with the mouse held.
    bool checked = false;
    platform().after(500, [&] {
        opensBothWays("a jog held");
        checked = true;
        session().jogRelease();
    });
    session().jog(ArmHorizontalAxis, AxisDirection::TowardsLimit);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialogs.shown().empty());
}

// That the window manager then leaves the focus where it is, the end-to-end
// tests show; the offscreen platform activates every window it shows.
TEST_F(ViewWindowTest, AsksNeverToTakeTheFocus) {
    // The three properties work at different points: the first keeps the window from being given
    // the focus, the second lets it appear without being activated, and the third keeps the widget
    // out of Qt's own focus handling.
    open();
    EXPECT_TRUE(ansicht().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(ansicht().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(ansicht().focusPolicy(), Qt::NoFocus);
}

// F3 activates the main window and opens the view at 0.5 s, in the middle of the jog. The position
// read at 1 s shows whether the jog survived: had it stopped on opening, about 12 pulses would be
// there instead of 25.
TEST_F(ViewWindowTest, AJogHeldWithTheMouseGoesOnWhileItOpens) {
    ready();
    auto& jog = ui<ShapeWidget>("shpM1R");
    bool opened = false;
    platform().after(500, [&] {
        pressF3();
        opened = ansicht().isVisible();
    });
    std::array<int32_t, 4> later{};
    platform().after(1000, [&] {
        // Taken from the view and not from the robot, so it also shows that the view followed the
        // jog.
        later = ansicht().robot().positions;
        session().jogRelease();
    });
    // Emits the symbol's signal directly, with its tag. No mouse button is really down, so the jog
    // is released through the session.
    emit jog.mousePressed(jog.tag());
    EXPECT_TRUE(opened);
    EXPECT_GE(later[0], 24) << "the jog went on: a second at 25 pulses a second";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ViewWindowTest, FollowsEveryReportRepaintingAtMostOncePerReport) {
    ready();
    int* reports = countReports();
    menuItem().trigger();
    QApplication::processEvents();
    PaintCounter counter(ansicht());
    std::array<int32_t, 4> whileMoving{};
    platform().after(600, [&] { whileMoving = ansicht().robot().positions; });
    robotOf(session()).MoveTo(100, 60, 40, NoMove);
    QApplication::processEvents();

    EXPECT_GT(*reports, 10);
    EXPECT_GT(counter.paints, 5) << "it repainted while the robot moved";
    EXPECT_LE(counter.paints, *reports);
    EXPECT_GT(whileMoving[0], 0);
    EXPECT_LT(whileMoving[0], 100);
    EXPECT_EQ(ansicht().robot().positions, (std::array<int32_t, 4>{100, 60, 40, 0}));
    EXPECT_EQ(ansicht().robot().motorsOn, (std::array<bool, 4>{}));

    // A report that changes nothing drawn costs nothing.
    counter.paints = 0;
    robotOf(session()).MoveTo(NoMove, NoMove, NoMove, NoMove);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
}

// Whatever changes before the event loop runs again, reports, the script,
// its selection or the trust in the positions, is painted once, together,
// when it runs: never at once on each change.
TEST_F(ViewWindowTest, ChangesBeforeTheEventLoopRunsArePaintedOnceTogether) {
    ready();
    session().script().takeFileLines({line(0, 0, 0, 0), line(120, 80, 75, 1)},
                                     folder.filePath("zwei.RB3"));
    menuItem().trigger();
    QApplication::processEvents();
    PaintCounter counter(ansicht());
    const auto oncePainted = [&](const char* changes, const std::function<void()>& change) {
        SCOPED_TRACE(changes);
        counter.paints = 0;
        change();
        EXPECT_EQ(counter.paints, 0) << "nothing painted before the event loop runs";
        QApplication::processEvents();
        EXPECT_EQ(counter.paints, 1);
    };
    oncePainted("three reports", [&] {
        for (const int32_t column : {10, 20, 30})
            ansicht().showMotion({{column, 5, 5, 0}, {true, true, false, false}});
    });
    oncePainted("the script, its selection and a report", [&] {
        session().script().select(1);
        session().script().takeFileLines({line(0, 0, 0, 0), line(60, 40, 30, 1)},
                                         folder.filePath("zwei.RB3"));
        session().script().select(0);
        ansicht().showMotion({{40, 5, 5, 0}, {}});
    });
    oncePainted("the trust in the positions", [&] {
        ansicht().setPositionsSure(false);
        ansicht().showMotion({{50, 5, 5, 0}, {true, false, false, false}});
        ansicht().setPositionsSure(true);
    });
}

// A report paints only what it changes: the parts that moved, where they
// were and where they are, not the whole picture.
TEST_F(ViewWindowTest, AReportPaintsOnlyWhatItChanges) {
    ready();
    menuItem().trigger();
    QApplication::processEvents();
    const robot_view::RobotDrawing before(ansicht().layout(), ansicht().robot());
    PaintCounter counter(ansicht());
    ansicht().showMotion({{4, 0, 0, 0}, {true, false, false, false}});
    QApplication::processEvents();
    const robot_view::RobotDrawing after(ansicht().layout(), ansicht().robot());
    QRegion changed;
    for (const QRectF& area : after.changedFrom(before))
        changed += area.toAlignedRect();
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(counter.paints, 1);
    EXPECT_TRUE(counter.painted.subtracted(changed).isEmpty()) << "nothing else";
    EXPECT_TRUE(changed.subtracted(counter.painted).isEmpty()) << "all of it";
    EXPECT_LT(counter.painted.boundingRect().width(), ansicht().width() / 2)
        << "the view from above alone";
}

// Drawn as not sure exactly while the main window shows its sign; after a
// fault in a move it draws the booked positions with every motor stopped.
TEST_F(ViewWindowTest, DrawsThePositionsAsNotSureWhileTheMainWindowShowsItsSign) {
    TfrmMain& window = open();
    auto& sign = ui<QWidget>("lblPositionsNotSure");
    // The flag and the sign are opposites. isVisibleTo() asks whether the sign itself is shown
    // inside the main window, so it holds even if the main window is not on the screen.
    const auto agree = [&](const char* when) {
        EXPECT_EQ(ansicht().robot().positionsSure, !sign.isVisibleTo(&window)) << when;
    };
    EXPECT_FALSE(ansicht().robot().positionsSure) << "from the start";
    connect();
    driveHome();
    EXPECT_TRUE(ansicht().robot().positionsSure) << "after a completed home run";
    agree("after the home run");

    ui<QTimer>("tmrI").stop(); // the watchdog has tests of its own
    menuItem().trigger();
    QApplication::processEvents();
    bool columnRanWhileMoving = false;
    // The motor flag is read before the cable is pulled, since the fault stops the motors. Element
    // 0 belongs to axis 1.
    platform().after(400, [&] {
        columnRanWhileMoving = ansicht().robot().motorsOn[0];
        sim().setCablePulled(true);
    });
    // No release is scheduled: the fault is what ends this jog and lets the call return.
    QTest::mousePress(&ui<ShapeWidget>("shpM1R"), Qt::LeftButton);
    EXPECT_TRUE(columnRanWhileMoving);
    EXPECT_FALSE(ansicht().robot().positionsSure) << "after a fault in a move";
    agree("after the fault");
    EXPECT_EQ(ansicht().robot().motorsOn, (std::array<bool, 4>{}));
    EXPECT_EQ(ansicht().robot().positions[0], 0) << "the jog was never booked";
}

TEST_F(ViewWindowTest, HiddenItPaintsNothingYetShowsTheLatestOnceOpened) {
    ready();
    PaintCounter counter(ansicht());
    robotOf(session()).MoveTo(30, 20, 10, NoMove);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    menuItem().trigger();
    QApplication::processEvents();
    EXPECT_EQ(ansicht().robot().positions, (std::array<int32_t, 4>{30, 20, 10, 0}));
    EXPECT_GE(counter.paints, 1);
}

TEST_F(ViewWindowTest, AClickOnAPointSelectsItsLineInTheScriptList) {
    ready();
    session().script().takeFileLines(
        {line(0, 0, 0, 0), line(120, 80, 75, 1), line(240, 160, 150, 0)},
        folder.filePath("drei.RB3"));
    menuItem().trigger();
    QApplication::processEvents();
    const auto placed = points();
    ASSERT_EQ(placed.size(), 3u);
    QTest::mouseClick(&ansicht(), Qt::LeftButton, {}, placed[2].top.toPoint());
    EXPECT_EQ(session().script().selectedRow(), 2);
    EXPECT_EQ(ui<QListView>("lstScript").currentIndex().row(), 2);
    QTest::mouseClick(&ansicht(), Qt::LeftButton, {}, placed[1].side.toPoint());
    EXPECT_EQ(ui<QListView>("lstScript").currentIndex().row(), 1);
    // Beside every point: the selection stays.
    QTest::mouseClick(&ansicht(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(session().script().selectedRow(), 1);
    EXPECT_FALSE(stateOf(session()).ScriptModified) << "selecting changes no line";
}

// The picture is taken while a run drives the second line and once more after the run. The mark
// must be at that line's point in the first picture and gone in the second.
TEST_F(ViewWindowTest, MarksTheLineUnderWayWhileARunDrivesIt) {
    ready();
    session().script().takeFileLines({line(40, 0, 0, 1), line(200, 120, 100, 1), line(10, 0, 0, 0)},
                                     folder.filePath("lauf.RB3"));
    menuItem().trigger();
    QApplication::processEvents();
    const auto placed = points();
    // Looks at a single pixel 3.5 to the right of the point's centre in the top picture. The
    // places were computed once, so the window must keep its size until the last picture.
    const auto markedAt = [&](const QImage& picture, int row) {
        return picture.pixelColor(
                   (placed[static_cast<size_t>(row)].top + QPointF(3.5, 0)).toPoint()) ==
               colours::aqua;
    };
    QImage during;
    // The first line, 40 pulses at 25 a second, takes 1.6 s. The second has 160 more to go on axis
    // 1, another 6.4 s, so 3.5 s falls inside it.
    platform().after(3500, [&] {
        ASSERT_EQ(session().script().lineUnderWay(), 1);
        during = ansicht().grab().toImage();
    });
    ui<QPushButton>("cmdScriptStarten").click();
    // The picture stays null if the callback did not run or its ASSERT failed.
    ASSERT_FALSE(during.isNull());
    EXPECT_TRUE(markedAt(during, 1));
    EXPECT_FALSE(markedAt(during, 0));
    EXPECT_FALSE(markedAt(during, 2));
    const QImage after = ansicht().grab().toImage();
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(markedAt(after, row)) << "no line is under way after the run";
}

TEST_F(ViewWindowTest, ClosingItChangesNothingElse) {
    ready();
    session().script().takeFileLines({line(60, 0, 0, 0), line(0, 40, 0, 0), line(20, 20, 20, 1)},
                                     folder.filePath("drei.RB3"));
    menuItem().trigger();
    platform().after(1000, [&] { ansicht().close(); });
    ui<QPushButton>("cmdScriptStarten").click();
    EXPECT_FALSE(ansicht().isVisible());
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn) << "the run went on to its end";
    EXPECT_EQ(session().script().selectedRow(), 2);
    EXPECT_EQ(sim().truePosition(3), 20);
    EXPECT_FALSE(stateOf(session()).ScriptModified);
    EXPECT_FALSE(session().ended());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ViewWindowTest, FollowsTheModelItShows) {
    folder.writeIni("[Common]\r\nRobModel=Rob2\r\n[Rob2]\r\nRobType=Z\r\nS\xe4ule=210\r\n"
                    "ArmH=160\r\nArmV=80\r\n");
    open();
    EXPECT_EQ(ansicht().robot().limits, (std::array<int32_t, 4>{210, 160, 80, 24}));
    EXPECT_FALSE(ansicht().robot().gripper);
    robotOf(session()).AxisLimit(1) = 300;
    session().ShowModelData(); // as after the model dialog
    EXPECT_EQ(ansicht().robot().limits[0], 300);
}

// Three sessions share one settings file. The first ends with the view open, the second with it
// closed, and the third shows that the place is kept although the window stays shut at the start.
TEST_F(ViewWindowTest, ItsPlaceIsKeptAndItOpensWithTheMainWindowWhenItWasOpen) {
    open();
    menuItem().trigger();
    QApplication::processEvents();
    ansicht().resize(620, 340);
    ansicht().move(90, 70);
    // Lets the move and the resize take effect before the shutdown reads them.
    QApplication::processEvents();
    frm->close();
    ASSERT_TRUE(session().ended());
    const QByteArray written = folder.readIni();
    // The section [Ansicht] comes after everything a fresh file holds, so the start of the file
    // can be compared as a whole.
    EXPECT_TRUE(written.startsWith(kFreshSettings)) << "every other key as it was";
    EXPECT_TRUE(written.endsWith(
        "\r\n[Ansicht]\r\nLeft=90\r\nTop=70\r\nWidth=620\r\nHeight=340\r\nOpen=1\r\n"))
        << written.toStdString();

    frm.reset();
    open();
    EXPECT_TRUE(ansicht().isVisible()) << "it was open at the end";
    EXPECT_EQ(ansicht().size(), QSize(620, 340));
    EXPECT_EQ(ansicht().pos(), QPoint(90, 70));
    // Closed by itself before the main window, which is what turns Open=1 into Open=0.
    ansicht().close();
    frm->close();
    EXPECT_TRUE(folder.readIni().endsWith("Open=0\r\n"));

    frm.reset();
    open();
    EXPECT_FALSE(ansicht().isVisible()) << "it was closed at the end";
    // Opened by hand this time, and still at the place saved two sessions earlier.
    menuItem().trigger();
    EXPECT_EQ(ansicht().pos(), QPoint(90, 70));
}

// Never so narrow that a word of its picture is cut or drawn over another:
// its smallest size follows the words, also when the model's limits have
// more digits.
TEST_F(ViewWindowTest, ItIsNeverNarrowerThanItsWordsNeed) {
    open();
    const auto wordsNeed = [&] {
        return robot_view::pictureWidthFor(
            robot_view::wordsWidth(ansicht().font(), ansicht().robot()));
    };
    EXPECT_GE(ansicht().minimumWidth(), wordsNeed());
    EXPECT_GE(ansicht().minimumWidth(), 360);
    EXPECT_EQ(ansicht().minimumHeight(), 200);
    const int before = ansicht().minimumWidth();
    ansicht().resize(100, 100);
    EXPECT_EQ(ansicht().size(), ansicht().minimumSize());

    for (int axis = 1; axis <= 3; ++axis)
        robotOf(session()).AxisLimit(axis) = 2'000'000'000;
    session().ShowModelData(); // as after the model dialog
    EXPECT_GE(ansicht().minimumWidth(), wordsNeed());
    EXPECT_GT(ansicht().minimumWidth(), before);
    EXPECT_GE(ansicht().width(), ansicht().minimumWidth());
}

// Written only once the window was shown: a window never shown has no
// place of its own (its frame would be read at the screen's corner), and a
// section kept from an earlier run stays as it was.
TEST_F(ViewWindowTest, NeverShownItWritesNoSectionAndLeavesOneThatIsThere) {
    open();
    connect();
    frm->close();
    ASSERT_TRUE(session().ended());
    EXPECT_EQ(folder.readIni(), kFreshSettings);

    frm.reset();
    const QByteArray kept =
        kFreshSettings +
        "\r\n[Ansicht]\r\nLeft=90\r\nTop=70\r\nWidth=620\r\nHeight=340\r\nOpen=0\r\n";
    folder.writeIni(kept);
    open();
    EXPECT_FALSE(ansicht().isVisible());
    frm->close();
    ASSERT_TRUE(session().ended());
    EXPECT_EQ(folder.readIni(), kept);
}

// Each saved value fails in its own way: the position lies on no screen, the width is larger than
// the screen, and the height is below the window's minimum.
TEST_F(ViewWindowTest, ASavedPlaceOnNoScreenOpensBesideTheMainWindow) {
    folder.writeIni("[Ansicht]\r\nLeft=-30000\r\nTop=-30000\r\nWidth=99999\r\nHeight=10\r\n");
    open();
    menuItem().trigger();
    QApplication::processEvents();
    // screenAt() gives null for a point outside all screens, so this proves that the window's
    // corner can be seen.
    EXPECT_NE(QGuiApplication::screenAt(ansicht().pos()), nullptr);
    EXPECT_GE(ansicht().height(), ansicht().minimumHeight());
    EXPECT_LE(ansicht().width(), QGuiApplication::primaryScreen()->availableSize().width());
}

} // namespace
