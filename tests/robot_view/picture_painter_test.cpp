// The picture painted onto an image, without a window: each part of the robot
// in its motor's colour, the sign of positions that are not sure, the
// script's points and the marks of the selected line and of the line under
// way, probed at the places the geometry gives; the lines' numbers over the
// robot; and the picture's words, none cut or over another.
#include "app/robot_view/picture_painter.h"
#include "app/robot_view/robot_drawing.h"
#include "tests/support_qt/language_for_a_test.h"
#include "tests/support_qt/painted_texts.h"
#include "ui/fonts.h"
#include "ui/program_texts.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <ostream>

namespace {

using robot_view::AxisValues;

// Axis order here and in the script lines: column, ArmH, ArmV, gripper. The tests use half of
// each, {120, 80, 75, 14}, to stand in the middle of the ranges.
constexpr AxisValues kLimits{240, 160, 150, 28};

// Colours that tell every part of the picture apart.
robot_view::PictureStyle style() {
    // The probes compare exact colours, so no two of these may be equal; a new colour must differ
    // from them all. Smoothed edges give mixed colours, which is why the tests probe inside a part
    // and not on its rim.
    robot_view::PictureStyle s;
    s.background = QColor(0xF0, 0xF0, 0xF0);
    s.workspace = QColor(0xE0, 0xE0, 0xE0);
    s.running = QColor(0x00, 0xFF, 0x00);
    s.stopped = QColor(0xFF, 0xFF, 0xFF);
    s.underWay = QColor(0x00, 0xFF, 0xFF);
    s.ink = QColor(0, 0, 0);
    s.path = QColor(0x80, 0x80, 0x80);
    s.font.setPixelSize(11);
    return s;
}

// A test sets `robot` and `marks`, calls paint() and probes the image with at() or inkAround().
// The probe points are worked out from the state `robot` has at the time of the call, so a point
// taken before a change of position belongs to the old pose.
class PicturePainterTest : public ::testing::Test {
protected:
    PicturePainterTest() { robot.limits = kLimits; }

    void paint(const QStringList& script = {}) {
        // The labels are placed round the path's points, so the path comes first. Both use
        // kLimits, even where a test changes robot.limits.
        path = robot_view::placePath(layout, robot_view::scriptPath(script, kLimits), kLimits);
        labels = robot_view::placeLabels(layout, path, colours.font);
        // A new image for each call, so nothing of an earlier paint() remains. Its pixels start
        // uninitialised, so the backdrop has to be painted before the robot and before any probe.
        image = QImage(layout.size.toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        robot_view::paintBackdrop(painter, layout, path, robot.gripper, colours);
        robot_view::RobotDrawing(layout, robot)
            .paint(painter, path, labels, marks, colours, QRect(QPoint(0, 0), image.size()));
        // With the variable set to a file name the picture is kept for a person to look at. Each
        // call writes to the same name, so the last picture painted is the one that stays.
        if (const char* keep = std::getenv("ARMILO_KEEP_PICTURE"))
            image.save(QString::fromLocal8Bit(keep));
    }

    // The pixel the point lies in.
    QColor at(QPointF point) const {
        // Rounding down finds the pixel that covers the point: x = 10.7 lies in pixel 10, where
        // rounding to the nearest would read pixel 11.
        return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
    }

    // The ink pixels in a square of `half` around `centre`.
    int inkAround(QPointF centre, int half) const {
        // The square has 2 * half + 1 pixels a side, so half = 3 looks at 49 pixels. Ink must
        // match exactly; a smoothed, greyish pixel does not count.
        int count = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x)
                count += image.pixelColor(centre.toPoint() + QPoint(x, y)) == colours.ink;
        return count;
    }

    // Worked out anew from `robot` at each call, with the robot's own limits, so the three helpers
    // follow a test's changes without a paint().
    robot_view::Pose pose() const { return robot_view::poseAt(robot.positions, robot.limits); }
    QPointF topEnd() const { return robot_view::topViewPoint(layout.top, pose()); }
    QPointF sideEnd() const { return robot_view::sideViewPoint(layout.side, pose()); }

    // A point of each part that no other part covers.
    QPointF columnFromAbove() const {
        // Image y grows downwards, so this lies below the column's centre, on the side away from
        // an arm that points up, as it does at column 120 of 240.
        return layout.top.column + QPointF(0, layout.top.columnRadius * 0.6);
    }
    QPointF armFromAbove() const {
        // pointAt() takes a share of the line's length, so the distance in pixels is divided by
        // it. Three pixels beyond the column's rim is on the arm; with an arm of 100 and a radius
        // of 17 that is pointAt(0.2).
        const QLineF arm(layout.top.column, topEnd());
        return arm.pointAt((layout.top.columnRadius + 3) / arm.length());
    }
    // The gripper at the arm's end.
    QPointF headFromAbove() const {
        const QLineF arm(layout.top.column, topEnd());
        return arm.pointAt((arm.length() - 3) / arm.length());
    }
    // The carriage rides at the height of the arm, so its y comes from the arm's end and moves
    // with axis 3.
    QPointF carriageFromTheSide() const { return {layout.side.columnX - 8, sideEnd().y()}; }
    QPointF armFromTheSide() const {
        // Halfway between the arm's end and a place 12 pixels right of the column's axis, which
        // keeps the probe off the carriage.
        return {(layout.side.columnX + 12 + sideEnd().x()) / 2, sideEnd().y()};
    }
    QPointF jawFromTheSide() const {
        // The middle of the right-hand jaw: half the gap from the arm's end, then half a jaw's
        // width; downwards 4 pixels from the arm's middle line, then half a jaw's length.
        const double gap = robot_view::gripperGap(layout.side, pose());
        return {sideEnd().x() + gap / 2 + layout.side.jawWidth / 2,
                sideEnd().y() + 4 + layout.side.jawLength / 2};
    }

    const robot_view::PictureStyle colours = style();
    const robot_view::PictureLayout layout = robot_view::layoutFor({560, 300});
    // What a test sets before paint(); the three members after the marks are what the last paint()
    // left behind.
    robot_view::RobotState robot;
    robot_view::ScriptMarks marks;
    std::vector<robot_view::PlacedPoint> path;
    std::vector<robot_view::PointLabel> labels;
    QImage image;
};

class MotorColourTest : public PicturePainterTest, public ::testing::WithParamInterface<int> {};

// One run for each motor. With motor 2 on, its two places, one in each view, show the running
// colour and the other four the stopped one, so a swapped motor index fails in both directions.
TEST_P(MotorColourTest, TheRunningMotorsPartIsDrawnInItsColourAndNoOtherIs) {
    const int running = GetParam();
    robot.positions = {120, 80, 75, 14};
    // Motors count from 1, the array from 0: motor 4 is motorsOn[3].
    robot.motorsOn[static_cast<size_t>(running - 1)] = true;
    paint();
    const std::vector<std::pair<int, QPointF>> parts{
        {1, columnFromAbove()},     {2, armFromAbove()},   {2, armFromTheSide()},
        {3, carriageFromTheSide()}, {4, jawFromTheSide()}, {4, headFromAbove()}};
    for (const auto& [motor, place] : parts)
        EXPECT_EQ(at(place), motor == running ? colours.running : colours.stopped)
            << "motor " << motor << " at " << place.x() << "," << place.y();
}

INSTANTIATE_TEST_SUITE_P(Motors, MotorColourTest, ::testing::Values(1, 2, 3, 4));

TEST_F(PicturePainterTest, TheGripperOpensAsFarAsAxisFourStandsFromHome) {
    robot.positions = {120, 80, 75, 0};
    paint();
    // Kept for both pictures, because axis 4 moves the jaws and not the arm's end.
    const QPointF end = sideEnd();
    const double middle = end.y() + 4 + layout.side.jawLength / 2;
    const double jawMiddle = layout.side.jawWidth / 2;
    // With no gap the left jaw reaches from the arm's end one jaw's width to the left, so half a
    // width is its middle. Opened to 28, that jaw has moved outwards and the same pixel lies in
    // the gap.
    EXPECT_EQ(at({end.x() - jawMiddle, middle}), colours.stopped) << "shut: the jaws meet";
    robot.positions[3] = 28;
    paint();
    EXPECT_NE(at({end.x() - jawMiddle, middle}), colours.stopped)
        << "open: nothing between the jaws";
    // At the full 28 the gap is the widest one, so the right jaw's middle lies half that gap and
    // half a jaw from the arm's end.
    EXPECT_EQ(at({end.x() + layout.side.widestGripperGap / 2 + jawMiddle, middle}),
              colours.stopped);
}

TEST_F(PicturePainterTest, AnAuxiliaryMotorIsDrawnOnOrOff) {
    robot.gripper = false;
    robot.limits[3] = 9999;
    robot.positions = {120, 80, 75, 0};
    // Below the "M" it carries.
    const QPointF motor = sideEnd() + QPointF(0, 4 + 7 + 4.5);
    paint();
    EXPECT_EQ(at(motor), colours.stopped);
    // The words come from the state alone and need no picture; they are checked beside it so that
    // colour and words agree.
    EXPECT_TRUE(robot_view::sideFigures(robot).endsWith("Zusatz aus"));
    robot.motorsOn[3] = true;
    paint();
    EXPECT_EQ(at(motor), colours.running);
    EXPECT_TRUE(robot_view::sideFigures(robot).endsWith("Zusatz an"));
}

TEST_F(PicturePainterTest, PositionsNotSureAreHatchedAndSaidInWords) {
    robot.positions = {120, 80, 75, 14};
    paint();
    // The same places are read before and after, so the ink found later comes from the hatching
    // and not from an outline near the probe.
    const int inkWhenSure = inkAround(columnFromAbove(), 3);
    EXPECT_EQ(inkWhenSure, 0);

    robot.positionsSure = false;
    paint();
    // Hatched: readable without telling colours apart.
    EXPECT_GT(inkAround(columnFromAbove(), 3), 4);
    EXPECT_GT(inkAround(carriageFromTheSide(), 3), 4);
    EXPECT_EQ(robot_view::notSureSign(), "Positionen nicht sicher");
    // The sign in both titles' right half: ink there only while not sure.
    QRectF title = layout.topTitle;
    // setLeft() moves the left edge and leaves the right one, so the rectangle shrinks to its
    // right half.
    title.setLeft(title.center().x());
    int ink = 0;
    for (int x = int(title.left()); x < int(title.right()); ++x)
        for (int y = int(title.top()); y < int(title.bottom()); ++y)
            ink += image.pixelColor(x, y) == colours.ink;
    EXPECT_GT(ink, 20);
}

TEST(Figures, EachAxissRangeOrWhichEndAPositionLiesBeyond) {
    robot_view::RobotState robot;
    robot.limits = kLimits;
    robot.positions = {120, 80, 75, 14};
    EXPECT_EQ(robot_view::topFigures(robot), "Säule 0 bis 240    ArmH 0 bis 160");
    EXPECT_EQ(robot_view::sideFigures(robot), "ArmV 0 bis 150    Greifer 0 bis 28");
    // Just beyond at either end for the first two axes, while 0 and 28 stand exactly on an end and
    // still count as within the range.
    robot.positions = {-1, 161, 0, 28};
    EXPECT_EQ(robot_view::topFigures(robot), "Säule unter 0    ArmH über 160");
    EXPECT_EQ(robot_view::sideFigures(robot), "ArmV 0 bis 150    Greifer 0 bis 28");
    robot.positionsSure = false;
    EXPECT_EQ(robot_view::topFigures(robot), "Säule unter 0    ArmH über 160")
        << "the sign of positions not sure stands in the titles";
}

TEST_F(PicturePainterTest, TheScriptsPointsShowWhetherTheLineShutsTheGripper) {
    // At home the arm is away from the places probed.
    robot.positions = {0, 0, 0, 0};
    // The fourth figure decides the drawing: 1 shuts the gripper, 0 opens it.
    paint({"   180   160     0     1", "   240   100   150     0"});
    // Stops the test here if a line was not read, since the path is indexed below.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(at(path[0].top), colours.ink) << "shut: filled";
    // A hollow point is filled with the background's colour, not left open to the workspace, so it
    // can be told from an empty place.
    EXPECT_EQ(at(path[1].top), colours.background) << "open: hollow";
    EXPECT_EQ(at(path[1].side), colours.background);
    // Joined in the order a run drives them; a line between them that does
    // not read breaks the path.
    const QPointF between = (path[0].side + path[1].side) / 2;
    // Taken from the first path and used again after the second paint(), which replaces `path`.
    // Both scripts have the same two readable lines, so the place is the same.
    EXPECT_NE(at(between), colours.workspace);
    paint({"   180   160     0     1", "x", "   240   100   150     0"});
    EXPECT_EQ(at(between), colours.workspace);
}

TEST_F(PicturePainterTest, TheLineUnderWayAndTheSelectedLineAreMarkedWhereTheirPointsAre) {
    robot.positions = {0, 0, 0, 0};
    const QStringList script{"   120    80    75     1", "   240   160   150     0",
                             "   200    20    40     1"};
    // Both helpers read `image` when they are called, so they serve the picture before the marks
    // and the one after.
    const auto disc = [&](const robot_view::PlacedPoint& p, bool top) {
        return at((top ? p.top : p.side) + QPointF(4, 0));
    };
    const auto frame = [&](const robot_view::PlacedPoint& p, bool top) {
        // The square's side, beyond the disc.
        return at((top ? p.top : p.side) + QPointF(10, 0));
    };
    paint(script);
    for (const auto& point : path)
        for (bool top : {true, false}) {
            // Without marks neither sign may show at any point; otherwise the checks below could
            // pass on something drawn there anyway.
            EXPECT_NE(disc(point, top), colours.underWay);
            EXPECT_NE(frame(point, top), colours.ink);
        }

    // Rows count from 0: the first is the selected row, the second the one under way. Row 2 has
    // neither, and no row may show the other's mark.
    marks = {0, 1};
    paint(script);
    for (bool top : {true, false}) {
        EXPECT_EQ(disc(path[1], top), colours.underWay);
        EXPECT_NE(disc(path[0], top), colours.underWay);
        EXPECT_NE(disc(path[2], top), colours.underWay);
        EXPECT_EQ(frame(path[0], top), colours.ink);
        EXPECT_NE(frame(path[1], top), colours.ink);
        EXPECT_NE(frame(path[2], top), colours.ink);
    }
}

TEST_F(PicturePainterTest, TheArmPointsAtItsPositionFromAboveAndFromTheSide) {
    robot.positions = {60, 160, 150, 0};
    paint();
    // Along the arm from the column to its end, and not beside it.
    const QLineF arm(layout.top.column, topEnd());
    // QLineF measures angles counter-clockwise from the right, so 135 degrees is up and to the
    // left: a quarter of the column's range.
    EXPECT_NEAR(arm.angle(), 135, 1e-6);
    EXPECT_EQ(at(arm.pointAt(0.7)), colours.stopped);
    // The same arm reflected in the column's vertical axis: with the column at x = 100 and the end
    // at 60, the reflected end is at 140. An arm that turned the wrong way would be found here.
    const QLineF mirrored(layout.top.column,
                          QPointF(2 * layout.top.column.x() - topEnd().x(), topEnd().y()));
    EXPECT_NE(at(mirrored.pointAt(0.7)), colours.stopped);
    EXPECT_EQ(at(armFromTheSide()), colours.stopped);
    // ArmV grows downwards: 150 of 150 puts the arm at the lowest place of the view.
    EXPECT_NEAR(sideEnd().y(), layout.side.bottomY, 1e-9) << "ArmV at its limit: the bottom";
}

} // namespace

namespace {

// Whatever the robot does, its parts never hide a line's number: the
// numbers are drawn over them, each on its plate.
TEST_F(PicturePainterTest, TheLinesNumbersAreDrawnOverTheRobot) {
    const QStringList script{"     0     0     0     0", "   120    80    75     1",
                             "   240   160   150     0"};
    const auto atHome = [] {
        robot_view::RobotState state;
        // The state replaces the fixture's `robot` as a whole, limits included, so it has to bring
        // its own.
        state.limits = kLimits;
        return state;
    };
    // State 0 stays as it is and serves as the reference. The others change the motors' colours,
    // the pose and the hatching, and states 2 and 3 put the arm exactly at the second and third
    // lines' points.
    std::vector<robot_view::RobotState> states(4, atHome());
    states[1].motorsOn = {true, true, true, true};
    states[2].positions = {120, 80, 75, 14};
    states[2].motorsOn = {true, true, true, true};
    states[3].positions = {240, 160, 150, 0};
    states[3].positionsSure = false;
    std::vector<QImage> pictures;
    // Gathered over all states. If no part ever reached under a plate, equal pixels would prove
    // nothing about what is drawn on top.
    bool anyNumberOverAPart = false;
    for (const robot_view::RobotState& state : states) {
        robot = state;
        paint(script);
        // The copy shares its pixels with `image`, but paint() assigns a new image each time, so
        // the kept picture does not change.
        pictures.push_back(image);
        const robot_view::RobotDrawing drawing(layout, robot);
        for (const robot_view::RobotPart& part : drawing.parts())
            for (const robot_view::PointLabel& label : labels)
                anyNumberOverAPart = anyNumberOverAPart || part.bounds().intersects(label.plate);
    }
    // The labels are those of the last paint(). Layout and script are the same for each state, so
    // they hold for all four pictures.
    ASSERT_EQ(labels.size(), 6u) << "three in each view";
    EXPECT_TRUE(anyNumberOverAPart) << "the robot reaches under a number";
    for (const robot_view::PointLabel& label : labels) {
        SCOPED_TRACE(label.text.toStdString());
        // Inside the plate's edges, which are smoothed into what lies under them.
        const QRect inner = label.plate.adjusted(1, 1, -1, -1).toRect();
        int dark = 0;
        // A QRect's bottom() and right() are the last pixels inside it, hence <= and not <.
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x) {
                // Counted in the reference alone: the comparison below carries the result over to
                // the other pictures.
                dark += qGray(pictures[0].pixel(x, y)) < 128;
                for (size_t state = 1; state < pictures.size(); ++state)
                    ASSERT_EQ(pictures[state].pixel(x, y), pictures[0].pixel(x, y))
                        << "state " << state << " at " << x << "," << y;
            }
        EXPECT_GT(dark, 3) << "the number is there";
    }
}

} // namespace

namespace {

struct WordsCase {
    const char* name;
    Language language;
    // The window's default size; or, when empty, the smallest it allows:
    // 360 by 200, or as wide as the words need.
    QSizeF size;
};

// GoogleTest finds this by its argument's type and prints the case's name in place of its bytes.
void PrintTo(const WordsCase& c, std::ostream* out) {
    *out << c.name;
}

// The braces without figures give a QSizeF of -1 by -1, for which isEmpty() is true; the test then
// works out the smallest size for each state. The names become part of the test names, so they may
// hold letters and digits but no spaces.
const WordsCase kWords[] = {
    {"GermanSmallest", Language::German, {}},
    {"EnglishSmallest", Language::English, {}},
    {"GermanDefault", Language::German, {560, 300}},
    {"EnglishDefault", Language::English, {560, 300}},
};

// The language is a member so that it is set before the test's body asks for any word and lasts
// until the fixture goes.
class PictureWordsTest : public ::testing::TestWithParam<WordsCase> {
    LanguageForATest language_{GetParam().language};
};

// The picture's words in German and in English, with the longest figures
// (positions beyond their ranges, an auxiliary motor, limits of many digits)
// and the sign of positions not sure: each whole within its place, none over
// another.
TEST_P(PictureWordsTest, NoWordIsCutOrOverAnother) {
    const WordsCase& c = GetParam();
    // State 0 stands within its ranges; state 1 lies one step beyond each of them, above or below;
    // state 2 has the auxiliary motor; state 3 has the long limits.
    std::vector<robot_view::RobotState> states(4);
    for (robot_view::RobotState& state : states)
        state.limits = kLimits;
    states[1].positions = {241, -1, 151, 29};
    states[1].positionsSure = false;
    states[2].positions = {-1, 161, -1, 0};
    states[2].gripper = false;
    states[2].limits[3] = 9999;
    states[2].motorsOn[3] = true;
    states[2].positionsSure = false;
    // No int32_t exceeds the third limit, so 15001 lies within it and the range itself, with its
    // ten digits, is the long text; the other three positions lie beyond theirs.
    states[3].limits = {2'000'000'000, 16000, std::numeric_limits<int32_t>::max(), 2800};
    states[3].positions = {2'000'000'001, -1, 15001, 2801};
    states[3].positionsSure = false;
    robot_view::PictureStyle style;
    style.font = arialFont(11);
    for (const robot_view::RobotState& state : states) {
        SCOPED_TRACE(testing::PrintToString(state.positions));
        // The width depends on the font, the language and this state's figures, so it is worked
        // out again for each state.
        const double smallest =
            std::max(360.0, robot_view::pictureWidthFor(robot_view::wordsWidth(style.font, state)));
        // Rounded up because the paint device takes whole pixels: 401.2 would become 401 there and
        // cut the last word, while 402 holds it.
        const QSizeF size = c.size.isEmpty() ? QSizeF(std::ceil(smallest), 200) : c.size;
        // Applies to states 0 and 1; the other two have limits of their own that may ask for more
        // width.
        if (c.size.isEmpty() && state.limits == kLimits) {
            EXPECT_LE(size.width(), 420) << "the window's own limits: near its smallest";
        }
        const robot_view::PictureLayout layout = robot_view::layoutFor(size);
        // One readable line, so that each view also has a number that could collide with the other
        // words.
        const auto path = robot_view::placePath(
            layout, robot_view::scriptPath({"   120    80    75     1"}, state.limits),
            state.limits);
        const auto labels = robot_view::placeLabels(layout, path, style.font);
        PaintedTexts painted(size.toSize());
        QPainter painter(&painted);
        robot_view::paintBackdrop(painter, layout, path, state.gripper, style);
        robot_view::RobotDrawing(layout, state)
            .paint(painter, path, labels, {}, style, QRegion(QRect(QPoint(0, 0), size.toSize())));
        painter.end();
        const auto& texts = painted.placedTexts();
        // Without this an empty list would pass every check below. Two titles, two lines of
        // figures and the number in each view make six.
        ASSERT_GE(texts.size(), 6u);
        // A text has to lie whole within a single one of these; reaching from one into the next
        // counts as cut off. Half a pixel is allowed for rounding.
        const QRectF places[] = {layout.topTitle,    layout.sideTitle, layout.topFigures,
                                 layout.sideFigures, layout.top.area,  layout.side.area};
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i].text.toStdString());
            const QRectF rect = texts[i].rect;
            EXPECT_TRUE(std::any_of(std::begin(places), std::end(places),
                                    [&](const QRectF& place) {
                                        return place.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect);
                                    }))
                << "cut off: " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                << rect.height();
            // Starting after i compares each pair once. Rectangles that merely touch at an edge do
            // not intersect, so words may stand side by side.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(rect.intersects(texts[j].rect)) << texts[j].text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Words, PictureWordsTest, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
