// The window "Ansicht" listens to the session itself: beside a plain widget
// in the main window's place, on a session whose view is no window at all,
// it follows the model, the trust in the positions and every report, opens
// where the settings file keeps it and leaves its place there at the
// shutdown. Gone before the session, it is told nothing more.
#include "app/teach_in/teach_in_session.h"
#include "app/view_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support/sim_fixture.h"
#include "tests/teach_in/fake_view.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray kModelAndPlace("[Common]\r\nRobModel=Rob2\r\n"
                                "[Rob2]\r\nRobType=Z\r\nS\xe4ule=210\r\nArmH=160\r\nArmV=80\r\n"
                                "[Ansicht]\r\nLeft=90\r\nTop=70\r\nWidth=620\r\nHeight=340\r\n"
                                "Open=1\r\n");

class ViewWindowListensTest : public ::testing::Test {
protected:
    ViewWindowListensTest() {
        simulator.platform.pumpHook = [] { QCoreApplication::processEvents(); };
        folder.writeIni(kModelAndPlace);
        session = std::make_unique<TeachInSession>(simulator.sim, simulator.platform, dialogs, view,
                                                   folder.path());
        ansicht = new TfrmAnsicht(mainWindow, session->script(), session->robotView());
    }
    ~ViewWindowListensTest() override {
        delete ansicht;
        session.reset();
    }

    void switchOnAndHome() {
        session->switchOn();
        session->homeRun();
        ASSERT_EQ(session->mode(), OperatingMode::TeachIn);
    }

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    InProcessSimulator simulator;
    FakeView view;
    // Where the main window would be: it tells the window nothing.
    QWidget mainWindow;
    std::unique_ptr<TeachInSession> session;
    TfrmAnsicht* ansicht = nullptr;
};

TEST_F(ViewWindowListensTest, FollowsTheSessionWithNoMainWindowBetween) {
    EXPECT_EQ(ansicht->robot().limits, (AxisValues{210, 160, 80, 24})) << "the model read";
    EXPECT_FALSE(ansicht->robot().gripper);
    EXPECT_FALSE(ansicht->robot().positionsSure);
    EXPECT_EQ(ansicht->size(), QSize(620, 340)) << "the place read";
    mainWindow.show();
    QApplication::processEvents();
    EXPECT_TRUE(ansicht->isVisible()) << "open at the end, it opens with the main window";
    EXPECT_EQ(ansicht->pos(), QPoint(90, 70));

    switchOnAndHome();
    EXPECT_TRUE(ansicht->robot().positionsSure);
    robotOf(*session).MoveTo(100, 60, 40, NoMove);
    EXPECT_EQ(ansicht->robot().positions, (AxisValues{100, 60, 40, 0}));
    simulator.sim.setCablePulled(true);
    session->checkInterface();
    EXPECT_FALSE(ansicht->robot().positionsSure);
    simulator.sim.setCablePulled(false);
    robotOf(*session).AxisLimit(ColumnAxis) = 300;
    session->ShowModelData(); // as after the model dialog
    EXPECT_EQ(ansicht->robot().limits[axisIndex(ColumnAxis)], 300);

    ansicht->move(120, 80);
    QApplication::processEvents();
    session->ShutDown();
    EXPECT_TRUE(folder.readIni().contains(
        "[Ansicht]\r\nLeft=120\r\nTop=80\r\nWidth=620\r\nHeight=340\r\nOpen=1\r\n"))
        << folder.readIni().toStdString();
}

TEST_F(ViewWindowListensTest, GoneBeforeTheSessionItIsToldNothingMore) {
    mainWindow.show();
    QApplication::processEvents();
    ASSERT_TRUE(ansicht->isVisible());
    ansicht->move(120, 80);
    delete ansicht;
    ansicht = nullptr;

    switchOnAndHome();
    robotOf(*session).MoveTo(30, 20, 10, NoMove);
    session->ShowModelData();
    session->ShutDown();
    EXPECT_TRUE(folder.readIni().contains("[Ansicht]\r\nLeft=90\r\nTop=70\r\n"))
        << "the place read stays as it was: no window was asked for its place";
}

} // namespace
