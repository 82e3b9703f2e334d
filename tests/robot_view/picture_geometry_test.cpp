// The picture's geometry without a window: where each part of the robot and
// each script line stands for given positions and limits, checked as angles
// and lengths against the fixed scale (an axis's range 0 .. limit onto a
// fixed angle or length), and which line a click hits.
#include "app/robot_view/picture_layout.h"
#include "tests/support/qt_printers.h"

#include <QLineF>
#include <QtMath>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QSizeF& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

using robot_view::AxisValues;

constexpr AxisValues kLimits{240, 160, 150, 28};
constexpr double kTolerance = 1e-9;

struct PoseCase {
    const char* name;
    AxisValues positions;
    AxisValues limits;
    double columnDegrees; // counter-clockwise from pointing right, seen from above
    double reach;         // share of the arm's longest reach
    double height;        // 1 top .. 0 bottom
    double gripperOpening;
    std::array<bool, 4> beyondRange;
};

const PoseCase kPoses[] = {
    {"Home", {0, 0, 0, 0}, kLimits, 180, 0.4, 1, 0, {}},
    {"EveryAxisAtItsLimit", {240, 160, 150, 28}, kLimits, 0, 1, 0, 1, {}},
    {"Halfway", {120, 80, 75, 14}, kLimits, 90, 0.7, 0.5, 0.5, {}},
    // "Säule rechts" turns clockwise seen from above: from pointing left
    // through the back.
    {"ColumnAQuarterOn", {60, 0, 0, 0}, kLimits, 135, 0.4, 1, 0, {}},
    {"ColumnThreeQuartersOn", {180, 0, 0, 0}, kLimits, 45, 0.4, 1, 0, {}},
    {"OtherLimits", {105, 40, 20, 3}, {210, 160, 80, 24}, 90, 0.55, 0.75, 0.125, {}},
    // Beyond the range each part stands at its nearer end, marked as such.
    {"BeyondTheLimits", {300, 161, 1000, 29}, kLimits, 0, 1, 0, 1, {true, true, true, true}},
    {"BelowHome", {-5, -1, -20, -3}, kLimits, 180, 0.4, 1, 0, {true, true, true, true}},
    // A limit of 0 or below has no range: every position stands at home.
    {"NoRangeAtHome", {0, 0, 0, 0}, {0, 0, -5, 0}, 180, 0.4, 1, 0, {}},
    {"NoRangeAway", {10, 0, 3, 0}, {0, 0, -5, 0}, 180, 0.4, 1, 0, {true, false, true, false}},
    // An auxiliary motor's axis 4 keeps the limit 9999 the model dialog gives it.
    {"AuxiliaryMotorLimit", {0, 0, 0, 5}, {240, 160, 150, 9999}, 180, 0.4, 1, 5.0 / 9999, {}},
};

void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.name;
}

class PoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseTest, EachAxisMapsItsRangeOntoAFixedAngleOrLength) {
    const PoseCase& c = GetParam();
    const robot_view::Pose pose = robot_view::poseAt(c.positions, c.limits);
    EXPECT_NEAR(pose.columnDegrees, c.columnDegrees, kTolerance);
    EXPECT_NEAR(pose.reach, c.reach, kTolerance);
    EXPECT_NEAR(pose.height, c.height, kTolerance);
    EXPECT_NEAR(pose.gripperOpening, c.gripperOpening, kTolerance);
    EXPECT_EQ(pose.beyondRange, c.beyondRange);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoseTest, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

// The arm's end on the screen, as an angle and a length from the column's
// axis seen from above, and as a reach and a height seen from the side, at
// the window's default size, the smallest, and a large one.
struct ArmEndCase {
    AxisValues positions;
    double topDegrees; // measured on the screen, y pointing up
    double topShare;   // length from the column's axis / the longest reach
    double sideShare;  // from the column's axis along the ground / the longest reach
    double sideHeight; // 1 at the top of the arm's travel, 0 at its bottom
};

const ArmEndCase kArmEnds[] = {
    {{0, 0, 0, 0}, 180, 0.4, 0.4, 1},
    {{240, 160, 150, 28}, 0, 1, 1, 0},
    {{120, 40, 30, 0}, 90, 0.55, 0.55, 0.8},
    {{80, 120, 120, 0}, 120, 0.85, 0.85, 0.2},
};

const QSizeF kSizes[] = {{560, 300}, {360, 200}, {1600, 900}};

TEST(PictureLayout, TheArmsEndStandsAtItsAngleAndLengthInBothViews) {
    for (const QSizeF& size : kSizes) {
        SCOPED_TRACE(testing::PrintToString(size));
        const robot_view::PictureLayout layout = robot_view::layoutFor(size);
        const auto& top = layout.top;
        const auto& side = layout.side;
        for (const ArmEndCase& c : kArmEnds) {
            SCOPED_TRACE(testing::PrintToString(c.positions));
            const robot_view::Pose pose = robot_view::poseAt(c.positions, kLimits);
            const QPointF end = robot_view::topViewPoint(top, pose);
            // QLineF's angle is counter-clockwise on the screen, y pointing down.
            const QLineF arm(top.column, end);
            EXPECT_NEAR(std::fmod(arm.angle() + 360, 360), std::fmod(c.topDegrees + 360, 360),
                        1e-6);
            EXPECT_NEAR(arm.length() / top.fullReach, c.topShare, 1e-9);

            const QPointF sideEnd = robot_view::sideViewPoint(side, pose);
            EXPECT_NEAR((sideEnd.x() - side.columnX) / side.fullReach, c.sideShare, 1e-9);
            EXPECT_NEAR((side.bottomY - sideEnd.y()) / (side.bottomY - side.topY), c.sideHeight,
                        1e-9);
        }
        const robot_view::Pose open = robot_view::poseAt({0, 0, 0, 14}, kLimits);
        EXPECT_NEAR(robot_view::gripperGap(side, open), side.widestGripperGap / 2, 1e-9);
    }
}

TEST(PictureLayout, EveryPoseStaysInsideItsViewAndTheViewsInsideThePicture) {
    for (const QSizeF& size : kSizes) {
        SCOPED_TRACE(testing::PrintToString(size));
        const robot_view::PictureLayout layout = robot_view::layoutFor(size);
        const QRectF picture(QPointF(0, 0), size);
        for (const QRectF& part : {layout.topTitle, layout.sideTitle, layout.topFigures,
                                   layout.sideFigures, layout.top.area, layout.side.area})
            EXPECT_TRUE(picture.contains(part)) << testing::PrintToString(part);
        EXPECT_FALSE(layout.top.area.intersects(layout.side.area));
        EXPECT_GT(layout.top.fullReach * robot_view::kReachAtZero, layout.top.columnRadius)
            << "the arm's end clears the column";
        const double r = layout.top.columnRadius;
        EXPECT_TRUE(layout.top.area.contains(
            QRectF(layout.top.column - QPointF(r, r), layout.top.column + QPointF(r, r))))
            << "the column's circle lies within the view";
        EXPECT_LT(layout.side.topY, layout.side.bottomY);
        EXPECT_LT(layout.side.bottomY + layout.side.jawLength, layout.side.groundY)
            << "the gripper at its lowest clears the ground";
        for (int32_t column : {0, 60, 120, 180, 240})
            for (int32_t reach : {0, 160})
                for (int32_t height : {0, 150}) {
                    const robot_view::Pose pose =
                        robot_view::poseAt({column, reach, height, 0}, kLimits);
                    EXPECT_TRUE(
                        layout.top.area.contains(robot_view::topViewPoint(layout.top, pose)));
                    EXPECT_TRUE(
                        layout.side.area.contains(robot_view::sideViewPoint(layout.side, pose)));
                }
    }
}

struct PathCase {
    const char* name;
    QStringList lines;
    std::vector<int> rows;
    std::vector<AxisValues> targets;
};

const PathCase kPaths[] = {
    {"AsWritten",
     {"    10    20    30     1", "   240   160   150     0"},
     {0, 1},
     {{10, 20, 30, 1}, {240, 160, 150, 0}}},
    // A move cuts a target to its limit; there is no lower bound.
    {"CutToTheLimits", {"   300   999   -20     1"}, {0}, {{240, 0, -20, 1}}},
    // 999 leaves the axis where the line before left it, at home for the first.
    {"NoMoveKeepsTheAxis",
     {"   999   999   999     0", "    50    60    70     1", "   999    10   999     0"},
     {0, 1, 2},
     {{0, 0, 0, 0}, {50, 60, 70, 1}, {50, 10, 70, 0}}},
    // A line that does not read gives no point.
    {"LinesThatDoNotRead",
     {"    10    20    30     1", "    1a    20    30     1", "", "    40    50    60     0"},
     {0, 3},
     {{10, 20, 30, 1}, {40, 50, 60, 0}}},
    {"Empty", {}, {}, {}},
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class ScriptPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ScriptPathTest, EachLineGivesTheTargetsARunDrivesTo) {
    const PathCase& c = GetParam();
    const std::vector<robot_view::ScriptPoint> path = robot_view::scriptPath(c.lines, kLimits);
    std::vector<int> rows;
    std::vector<AxisValues> targets;
    for (const auto& point : path) {
        rows.push_back(point.row);
        targets.push_back(point.targets);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(targets, c.targets);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptPath, ALineThatDoesNotReadBreaksThePath) {
    const auto path = robot_view::scriptPath(
        {"     0     0     0     0", "    10     0     0     0", "x", "    20     0     0     0"},
        kLimits);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_TRUE(robot_view::joined(path[0].row, path[1].row));
    EXPECT_FALSE(robot_view::joined(path[1].row, path[2].row));
}

TEST(ScriptPath, APointStandsWhereTheRobotStandsAtItsTargets) {
    const robot_view::PictureLayout layout = robot_view::layoutFor({560, 300});
    const auto placed = robot_view::placePath(
        layout, robot_view::scriptPath({"   120    40    30     1"}, kLimits), kLimits);
    ASSERT_EQ(placed.size(), 1u);
    const robot_view::Pose pose = robot_view::poseAt({120, 40, 30, 1}, kLimits);
    EXPECT_EQ(placed[0].top, robot_view::topViewPoint(layout.top, pose));
    EXPECT_EQ(placed[0].side, robot_view::sideViewPoint(layout.side, pose));
    EXPECT_EQ(placed[0].gripperValue, 1);
}

class LineAtTest : public ::testing::Test {
protected:
    // Lines 1 and 3 share a place; line 2 stands elsewhere.
    const std::vector<robot_view::PlacedPoint> points{
        {0, {100, 100}, {400, 100}, 0},
        {1, {150, 60}, {450, 150}, 1},
        {2, {100, 100}, {400, 100}, 1},
    };
};

TEST_F(LineAtTest, AClickOnAPointInEitherViewHitsItsLine) {
    EXPECT_EQ(robot_view::lineAt(points, {150, 60}, 0), 1);
    EXPECT_EQ(robot_view::lineAt(points, {453, 154}, 0), 1) << "within the radius, side view";
    EXPECT_EQ(robot_view::lineAt(points, {150 + robot_view::kPointHitRadius + 0.5, 60}, 0), -1);
    EXPECT_EQ(robot_view::lineAt(points, {300, 250}, 0), -1);
    EXPECT_EQ(robot_view::lineAt({}, {100, 100}, -1), -1);
}

TEST_F(LineAtTest, TheNearestPointWins) {
    const std::vector<robot_view::PlacedPoint> near{{0, {100, 100}, {400, 100}, 0},
                                                    {1, {104, 100}, {404, 100}, 0}};
    EXPECT_EQ(robot_view::lineAt(near, {101, 100}, -1), 0);
    EXPECT_EQ(robot_view::lineAt(near, {103, 100}, -1), 1);
}

TEST_F(LineAtTest, ClicksOnAPlaceSharedByLinesTakeEachInTurn) {
    EXPECT_EQ(robot_view::lineAt(points, {100, 100}, -1), 0);
    EXPECT_EQ(robot_view::lineAt(points, {100, 100}, 0), 2);
    EXPECT_EQ(robot_view::lineAt(points, {100, 100}, 2), 0) << "round again";
    EXPECT_EQ(robot_view::lineAt(points, {401, 101}, 1), 2);
}

} // namespace
