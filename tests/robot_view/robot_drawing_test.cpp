// What a new state of the robot changes in the picture: only the parts that
// moved or whose motor started or stopped, where they were and where they
// are, and the figures that changed, so that a window repaints no more.
#include "app/robot_view/robot_drawing.h"

#include <QLineF>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

using robot_view::AxisValues;

// One limit for each axis, in the order of the positions; the tests step just past 240 and 150 to
// leave a range.
constexpr AxisValues kLimits{240, 160, 150, 28};

// Fields not set here, such as positionsSure and gripper, keep their defaults, so two states from
// this helper differ only in positions and motors.
robot_view::RobotState at(AxisValues positions, std::array<bool, 4> motors = {}) {
    robot_view::RobotState state;
    state.positions = positions;
    state.limits = kLimits;
    state.motorsOn = motors;
    return state;
}

// Each area is rounded outwards to whole pixels, so a pixel touched only in part counts as
// changed; overlapping areas merge.
QRegion regionOf(const std::vector<QRectF>& areas) {
    QRegion region;
    for (const QRectF& area : areas)
        region += area.toAlignedRect();
    return region;
}

// The rectangles of a QRegion don't overlap, so the sum counts no pixel twice. Widening the width
// first makes the product 64 bits wide.
int64_t pixels(const QRegion& region) {
    int64_t sum = 0;
    for (const QRect& rect : region)
        sum += int64_t{rect.width()} * rect.height();
    return sum;
}

class RobotDrawingTest : public ::testing::Test {
protected:
    // The newer drawing is asked what differs from the older one. Both use the same layout, so a
    // difference can come only from the states.
    std::vector<QRectF> change(const robot_view::RobotState& from,
                               const robot_view::RobotState& to) const {
        return robot_view::RobotDrawing(layout, to)
            .changedFrom(robot_view::RobotDrawing(layout, from));
    }
    QRegion view(const QRectF& area, const QRectF& figures) const {
        return QRegion(area.toAlignedRect()) + figures.toAlignedRect();
    }

    // Must stay declared before the region below, whose initializer reads it.
    const robot_view::PictureLayout layout = robot_view::layoutFor({560, 300});
    const QRegion top = view(layout.top.area, layout.topFigures);
};

TEST_F(RobotDrawingTest, TheSameStateChangesNothing) {
    EXPECT_TRUE(change(at({120, 80, 75, 14}), at({120, 80, 75, 14})).empty());
}

TEST_F(RobotDrawingTest, ATurnOfTheColumnChangesTheViewFromAboveAloneAndLittleOfIt) {
    // A report a moment later, and a booking far on: a quarter turn.
    for (const int32_t later : {102, 160}) {
        // From 100, these are turns of 2 and of 60 out of 240.
        SCOPED_TRACE(later);
        // The motor runs in both states, so nothing changes on its account.
        const auto before = at({100, 80, 75, 14}, {true, false, false, false});
        const auto after = at({later, 80, 75, 14}, {true, false, false, false});
        const QRegion changed = regionOf(change(before, after));
        // Within the view from above and its figures, give or take the pen.
        EXPECT_TRUE(changed.subtracted(top.boundingRect().adjusted(-3, -3, 3, 3)).isEmpty());
        EXPECT_FALSE(changed.intersects(layout.side.area.toAlignedRect()));
        // The bounding rectangle above also covers these figures, so they need a check of their
        // own.
        EXPECT_FALSE(changed.intersects(layout.topFigures.toAlignedRect()))
            << "no figure changes within the range";
        EXPECT_FALSE(changed.intersects(layout.sideFigures.toAlignedRect()));
        // The old place must be repainted to erase the arm, the new one to draw it.
        for (const auto& state : {before, after}) {
            const robot_view::Pose pose = robot_view::poseAt(state.positions, kLimits);
            const QLineF arm(layout.top.column, robot_view::topViewPoint(layout.top, pose));
            for (const double along : {0.5, 1.0})
                EXPECT_TRUE(changed.contains(arm.pointAt(along).toPoint()))
                    << "the arm where it was and where it is, " << along;
        }
        // A slanting arm in strips: far less than the rectangle around it.
        EXPECT_LT(pixels(changed), layout.top.fullReach * layout.top.fullReach / 2);
    }
}

TEST_F(RobotDrawingTest, AMoveOfTheArmUpOrDownChangesTheViewFromTheSideAlone) {
    const QRegion changed = regionOf(change(at({100, 80, 75, 14}), at({100, 80, 77, 14})));
    EXPECT_FALSE(changed.intersects(layout.top.area.toAlignedRect()));
    EXPECT_FALSE(changed.intersects(layout.topFigures.toAlignedRect()));
}

TEST_F(RobotDrawingTest, APositionLeavingItsRangeChangesItsFigures) {
    QRegion changed = regionOf(change(at({239, 80, 75, 14}), at({241, 80, 75, 14})));
    EXPECT_TRUE(changed.intersects(layout.topFigures.toAlignedRect()));
    // 150 is the limit itself, so one step more is the smallest that passes it.
    changed = regionOf(change(at({100, 80, 150, 14}), at({100, 80, 151, 14})));
    EXPECT_TRUE(changed.intersects(layout.sideFigures.toAlignedRect()));
    EXPECT_FALSE(changed.intersects(layout.topFigures.toAlignedRect()));
}

TEST_F(RobotDrawingTest, AMotorThatStartsChangesItsPartsButNoFigure) {
    const QRegion changed =
        regionOf(change(at({100, 80, 75, 14}), at({100, 80, 75, 14}, {true, false, false, false})));
    EXPECT_TRUE(changed.contains(layout.top.column.toPoint())) << "the column from above";
    // In Qt's coordinates y grows downwards, so this point lies 5 above groundY.
    EXPECT_TRUE(changed.contains(QPointF(layout.side.columnX, layout.side.groundY - 5).toPoint()))
        << "and from the side";
    EXPECT_FALSE(changed.intersects(layout.topFigures.toAlignedRect()));
    EXPECT_FALSE(changed.intersects(layout.sideFigures.toAlignedRect()));
}

TEST_F(RobotDrawingTest, ModelOrTrustChangesTheWholePicture) {
    const QRectF whole(QPointF(0, 0), layout.size);
    auto unsure = at({100, 80, 75, 14});
    unsure.positionsSure = false;
    auto otherLimits = at({100, 80, 75, 14});
    // Position 100 lies within both 240 and 300, so the changed limit alone must cause the
    // repaint.
    otherLimits.limits[0] = 300;
    auto auxiliary = at({100, 80, 75, 14});
    auxiliary.gripper = false;
    // Exactly one rectangle is expected, not several that together cover the picture.
    for (const auto& changed : {unsure, otherLimits, auxiliary})
        EXPECT_EQ(change(at({100, 80, 75, 14}), changed), std::vector<QRectF>{whole});
}

} // namespace
