// The script's line numbers without a window: which lines a label names, and
// that every label stays readable where it is placed, for scripts of one
// line at home, of points close together and of many lines, at sizes from
// the smallest the window allows up: inside its view, over no other label,
// over no point and clear of its own point's marks, near its point.
#include "app/robot_view/point_grid.h"
#include "app/robot_view/point_labels.h"
#include "app/robot_view/script_path.h"
#include "state/script_line.h"
#include "tests/support/qt_printers.h"
#include "ui/fonts.h"

#include <QLineF>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

using robot_view::AxisValues;
using robot_view::PlacedPoint;
using robot_view::PointLabel;

constexpr AxisValues kLimits{240, 160, 150, 28};

TEST(LineNumbers, EachLineIsNumberedAndLinesAtOnePlaceShareALabel) {
    const std::vector<PlacedPoint> path{
        {0, {10, 10}, {100, 10}, 0},
        {1, {20, 10}, {100, 10}, 1},
        {3, {20, 10}, {100, 30}, 0}, // the line between does not read
    };
    using Labels = std::vector<std::pair<QPointF, QString>>;
    EXPECT_EQ(robot_view::lineNumbers(path, &PlacedPoint::top),
              (Labels{{{10, 10}, "1"}, {{20, 10}, "2, 4"}}));
    EXPECT_EQ(robot_view::lineNumbers(path, &PlacedPoint::side),
              (Labels{{{100, 10}, "1, 2"}, {{100, 30}, "4"}}));
}

TEST(LineNumbers, BeyondFortyLinesOnlyTheFirstAndTheLastAreNumbered) {
    for (int count : {40, 41}) {
        std::vector<PlacedPoint> path;
        for (int row = 0; row < count; ++row)
            path.push_back({row, QPointF(row, 0), QPointF(row, 5), 0});
        const auto labels = robot_view::lineNumbers(path, &PlacedPoint::top);
        ASSERT_EQ(labels.size(), count == 40 ? 40u : 2u);
        EXPECT_EQ(labels.front().second, "1");
        EXPECT_EQ(labels.back().second, QString::number(count));
    }
}

QStringList lines(std::initializer_list<AxisValues> values) {
    QStringList script;
    for (const AxisValues& v : values)
        script << formatScriptLine(v);
    return script;
}

// `count` lines from `make(i)`.
template <class Make> QStringList linesOf(int count, Make make) {
    QStringList script;
    for (int i = 0; i < count; ++i)
        script << formatScriptLine(make(i));
    return script;
}

// How far the rectangle lies outside a square round the point, in x or y.
double squareDistance(const QRectF& rect, QPointF point) {
    return std::max({rect.left() - point.x(), point.x() - rect.right(), rect.top() - point.y(),
                     point.y() - rect.bottom()});
}

struct ScriptCase {
    const char* name;
    QStringList script;
    // Where the points leave room for it, each label stands near its point
    // (within two labels' heights beyond the square of a selected line),
    // and nearer it than any other line's.
    bool nearItsPoint;
    bool nearestItsOwnPoint;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

const ScriptCase kScripts[] = {
    // The arm lies over its point's surroundings at home.
    {"OneLineAtHome", lines({{0, 0, 0, 0}}), true, true},
    // The lesson of a new user: home, the column turned, the arm forward,
    // the arm down.
    {"ALesson", lines({{0, 0, 0, 0}, {69, 0, 0, 0}, {69, 63, 0, 0}, {69, 63, 63, 0}}), true, true},
    {"PointsCloseTogether",
     lines({{0, 0, 0, 0},
            {4, 0, 0, 0},
            {8, 0, 0, 1},
            {0, 6, 0, 0},
            {0, 0, 6, 1},
            {4, 4, 4, 0},
            {120, 80, 75, 1},
            {123, 80, 75, 0},
            {120, 83, 78, 1},
            {126, 84, 72, 0}}),
     true, false},
    {"EveryCorner",
     lines({{240, 160, 150, 0},
            {0, 160, 0, 1},
            {240, 0, 150, 0},
            {0, 0, 150, 1},
            {240, 160, 0, 0},
            {120, 160, 150, 1}}),
     true, true},
    {"FortyLinesAllOver",
     linesOf(40,
             [](int i) {
                 return AxisValues{i * 53 % 241, i * 37 % 161, i * 29 % 151, i % 2};
             }),
     false, false},
    {"FortyLinesInOneCorner",
     linesOf(40,
             [](int i) {
                 return AxisValues{i % 8 * 6, i / 8 * 8, i % 5 * 8, i % 2};
             }),
     false, false},
    // Beyond forty lines only the first and the last are numbered.
    {"AThousandLines",
     linesOf(1000,
             [](int i) {
                 return AxisValues{i * 53 % 241, i * 37 % 161, i * 29 % 151, i % 2};
             }),
     false, false},
};

// From 360 by 200, at or below the smallest size the window allows, which
// may be wider for its words.
const QSizeF kSizes[] = {{360, 200}, {560, 300}, {1200, 700}};

class PointLabelsTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    static std::vector<PlacedPoint> pathAt(const robot_view::PictureLayout& layout,
                                           const QStringList& script) {
        return robot_view::placePath(layout, robot_view::scriptPath(script, kLimits), kLimits);
    }
    const QFont font = arialFont(11);
};

TEST_P(PointLabelsTest, EveryNumberIsReadableBesideItsPoint) {
    const ScriptCase& c = GetParam();
    for (const QSizeF& size : kSizes) {
        SCOPED_TRACE(testing::PrintToString(QSize(size.toSize())));
        const robot_view::PictureLayout layout = robot_view::layoutFor(size);
        const std::vector<PlacedPoint> path = pathAt(layout, c.script);
        const std::vector<PointLabel> labels = robot_view::placeLabels(layout, path, font);
        const std::pair<QRectF, QPointF PlacedPoint::*> views[] = {
            {layout.top.area, &PlacedPoint::top}, {layout.side.area, &PlacedPoint::side}};
        for (const auto& [area, view] : views) {
            SCOPED_TRACE(view == &PlacedPoint::top ? "from above" : "from the side");
            QStringList numbers;
            std::vector<const PointLabel*> inView;
            for (const PointLabel& label : labels)
                if (area.contains(label.point))
                    inView.push_back(&label);
            for (const PointLabel* label : inView) {
                SCOPED_TRACE(label->text.toStdString());
                numbers << label->text.split(QStringLiteral(", "));
                EXPECT_TRUE(area.contains(label->plate)) << testing::PrintToString(label->plate);
                // Clear of the square that frames the line when selected.
                const double half = robot_view::kSelectedHalfSide + 1;
                EXPECT_FALSE(label->plate.intersects(QRectF(label->point - QPointF(half, half),
                                                            label->point + QPointF(half, half))));
                if (c.nearItsPoint) {
                    EXPECT_LE(squareDistance(label->plate, label->point),
                              half + 2 * label->plate.height() + 1);
                }
                for (const PointLabel* other : inView)
                    if (other != label) {
                        EXPECT_FALSE(label->plate.intersects(other->plate))
                            << other->text.toStdString();
                    }
                for (const PlacedPoint& point : path) {
                    const double distance = robot_view::distanceTo(label->plate, point.*view);
                    EXPECT_GE(distance, robot_view::kPointRadius)
                        << "covers line " << point.row + 1;
                    if (c.nearestItsOwnPoint && QLineF(point.*view, label->point).length() >= 1) {
                        EXPECT_GT(distance, robot_view::distanceTo(label->plate, label->point))
                            << "nearer line " << point.row + 1;
                    }
                }
            }
            QStringList expected;
            for (const auto& [at, text] : robot_view::lineNumbers(path, view))
                expected << text.split(QStringLiteral(", "));
            EXPECT_EQ(numbers, expected) << "each numbered line once, in order";
            EXPECT_GE(expected.size(), std::min<qsizetype>(2, c.script.size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PointLabelsTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointLabels, FromAboveALabelGoesOutwardsFromTheColumnAndFromTheSideToTheRight) {
    const robot_view::PictureLayout layout = robot_view::layoutFor({560, 300});
    const auto path = robot_view::placePath(
        layout, robot_view::scriptPath(lines({{120, 80, 75, 0}}), kLimits), kLimits);
    const auto labels = robot_view::placeLabels(layout, path, arialFont(11));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_LT(labels[0].plate.bottom(), path[0].top.y()) << "the arm points to the back";
    EXPECT_GT(labels[1].plate.left(), path[0].side.x());
    EXPECT_EQ(labels[0].text, "1");
}

TEST(PointGrid, FindsThePointsNearARectangleButThoseAtTheGivenPlace) {
    const QRectF area(0, 0, 100, 50);
    const robot_view::PointGrid grid(area, {{10, 10}, {10.5, 10}, {60, 40}, {99, 49}, {-20, 5}});
    const QRectF rect(20, 5, 10, 10);
    EXPECT_TRUE(grid.anyNear(rect, 10.5, {0, 0}));
    EXPECT_FALSE(grid.anyNear(rect, 10.5, {10, 10})) << "both at the place given";
    EXPECT_FALSE(grid.anyNear(rect, 9.5, {0, 0}));
    EXPECT_TRUE(grid.anyNear(QRectF(95, 45, 2, 2), 3, {0, 0}));
    EXPECT_FALSE(grid.anyNear(QRectF(95, 45, 2, 2), 2.8, {0, 0}));
    EXPECT_TRUE(grid.anyNear(QRectF(0, 0, 5, 5), 20.1, {10, 10})) << "a point outside the area";
    EXPECT_FALSE(grid.anyNear(QRectF(40, 20, 5, 5), 5, {0, 0}));
    const robot_view::PointGrid empty(area, {});
    EXPECT_FALSE(empty.anyNear(area, 100, {0, 0}));
}

} // namespace
