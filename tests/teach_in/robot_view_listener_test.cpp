// The picture of the robot listens to the session itself, beside its view:
// it gets every motion report the view gets, the model at attach and after
// the model dialog, every change in the trust in the positions, its place as
// read at start, and is asked for its place once, at the shutdown. One
// attached later is told at once where things stand; one detached is told
// nothing more.
#include "tests/app/fresh_settings.h"
#include "tests/teach_in/session_fixture.h"

namespace {

const QByteArray kModelAndPlace("[Common]\r\nRobModel=Rob2\r\n"
                                "[Rob2]\r\nRobType=Z\r\nS\xe4ule=210\r\nArmH=160\r\nArmV=80\r\n"
                                "[Ansicht]\r\nLeft=700\r\nTop=-20\r\nWidth=640\r\nHeight=330\r\n"
                                "Open=1\r\n");
const ViewWindowPlace kPlaceRead{QPoint(700, -20), QSize(640, 330), true};
const AxisValues kModelRead{210, 160, 80, 24};

class RobotViewListenerTest : public SessionTest {
protected:
    // What the picture got after what it was told at attach.
    std::vector<MotionReport> reportsSinceAttach() const {
        return {robotView.motions.begin() + 1, robotView.motions.end()};
    }
};

TEST_F(RobotViewListenerTest, AtAttachItIsToldThePlaceTheModelTheTrustAndTheLastMotion) {
    folder.writeIni(kModelAndPlace);
    open();
    EXPECT_EQ(robotView.placesRead, 1);
    EXPECT_EQ(robotView.placeRead, kPlaceRead);
    EXPECT_EQ(robotView.modelsShown, 1);
    EXPECT_EQ(robotView.limits, kModelRead);
    EXPECT_FALSE(robotView.gripper);
    EXPECT_EQ(robotView.sureShown, std::vector<bool>{false});
    EXPECT_EQ(robotView.motions, std::vector<MotionReport>{MotionReport{}}) << "nothing moved yet";
    EXPECT_EQ(robotView.placeAsked, 0);

    connect();
    driveHome();
    robotOf(*session).MoveTo(40, 20, 10, NoMove);
    ASSERT_FALSE(view.motions.empty());
    FakeRobotView late;
    session->robotView().attach(late);
    EXPECT_EQ(late.placeRead, kPlaceRead);
    EXPECT_EQ(late.limits, kModelRead);
    EXPECT_FALSE(late.gripper);
    EXPECT_EQ(late.sureShown, std::vector<bool>{true});
    EXPECT_EQ(late.motions, std::vector<MotionReport>{view.motions.back()});
    EXPECT_EQ(late.motions.back().positions, (AxisValues{40, 20, 10, 0}));
    session->robotView().detach(late);
}

TEST_F(RobotViewListenerTest, GetsEveryMotionReportTheViewGetsInOrder) {
    ready();
    robotOf(*session).MoveTo(100, 60, 40, NoMove);
    setScript({line(0, 0, 0, 0), line(20, 10, 5, 1)});
    session->runScript();
    EXPECT_GT(view.motions.size(), 20u);
    EXPECT_EQ(reportsSinceAttach(), view.motions);
}

TEST_F(RobotViewListenerTest, GetsTheReportsOfAMoveAFaultEnded) {
    ready();
    platform().after(400, [&] { sim().setCablePulled(true); });
    run([&] { session->jog(ColumnAxis, AxisDirection::TowardsLimit); });
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(reportsSinceAttach(), view.motions);
    EXPECT_EQ(robotView.motions.back().motorRuns, (std::array<bool, AxisCount>{}));
}

TEST_F(RobotViewListenerTest, GetsEveryChangeInTheTrustInThePositions) {
    ready();
    EXPECT_EQ(robotView.sureShown, (std::vector<bool>{false, true}));
    sim().setCablePulled(true);
    session->checkInterface();
    EXPECT_EQ(robotView.sureShown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(robotView.sureShown, view.sureShown);
}

TEST_F(RobotViewListenerTest, GetsTheModelOnceEachTimeTheModelDataIsShown) {
    open();
    robotOf(*session).AxisLimit(ColumnAxis) = 300;
    stateOf(*session).RobType = QStringLiteral("Z");
    session->ShowModelData(); // as after OK of the model dialog
    EXPECT_EQ(robotView.modelsShown, 2);
    EXPECT_EQ(robotView.limits, (AxisValues{300, 160, 150, 28}));
    EXPECT_FALSE(robotView.gripper);
}

TEST_F(RobotViewListenerTest, IsAskedForItsPlaceOnceAtTheShutdown) {
    ready();
    EXPECT_EQ(robotView.placeAsked, 0);
    robotView.placeToKeep = ViewWindowPlace{QPoint(10, 20), QSize(400, 250), false};
    session->ShutDown();
    EXPECT_EQ(robotView.placeAsked, 1);
    EXPECT_TRUE(folder.readIni().endsWith(
        "[Ansicht]\r\nLeft=10\r\nTop=20\r\nWidth=400\r\nHeight=250\r\nOpen=0\r\n"));
}

// Without a listener the session runs as with one, keeps the section read as
// it is, and tells one attached later where things stand.
TEST_F(RobotViewListenerTest, DetachedItIsToldNothingMoreAndAskedNothing) {
    folder.writeIni(kFreshSettings + "\r\n" +
                    kModelAndPlace.mid(kModelAndPlace.indexOf("[Ansicht]")));
    const QByteArray before = folder.readIni();
    ready();
    const FakeRobotView atDetach = robotView;
    session->robotView().detach(robotView);
    robotOf(*session).MoveTo(30, 0, 0, NoMove);
    sim().setCablePulled(true);
    session->checkInterface();
    session->ShowModelData();
    EXPECT_EQ(robotView.motions, atDetach.motions);
    EXPECT_EQ(robotView.sureShown, atDetach.sureShown);
    EXPECT_EQ(robotView.modelsShown, atDetach.modelsShown);

    FakeRobotView other;
    session->robotView().attach(other);
    EXPECT_EQ(other.motions.back().positions[axisIndex(ColumnAxis)], 30);
    EXPECT_EQ(other.sureShown, std::vector<bool>{false});
    session->robotView().detach(robotView); // not the one attached: changes nothing
    session->ShowModelData();
    EXPECT_EQ(other.modelsShown, 2);
    session->robotView().detach(other);
    sim().setCablePulled(false);
    session->ShutDown();
    EXPECT_EQ(robotView.placeAsked, 0);
    EXPECT_EQ(other.placeAsked, 0);
    EXPECT_EQ(folder.readIni(), before);
}

} // namespace
