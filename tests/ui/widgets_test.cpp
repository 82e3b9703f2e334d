/*
 * Checks the small widgets by what they show and send: shapes and panels are rendered into an
 * image and single pixels compared, while labels and tags are read back through their properties.
 * The shape tests that look at pixels go through one helper, which renders once on construction
 * and then only answers for points. Repainting and mouse signals need a widget of their own
 * instead, with events run or simulated before the counts are compared.
 */
#include "tests/support_qt/paint_counter.h"
#include "ui/control_setup.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"
#include "ui/tag.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor background(0xFF, 0x00, 0xFF);
const QColor aqua(0x00, 0xFF, 0xFF);

// A shape on a magenta parent, rendered: unpainted pixels stay magenta.
class ShapePicture {
public:
    // The picture is taken here once; a later change to the shape does not reach the image.
    ShapePicture(ShapeWidget::Kind kind, QSize size) : shape(kind, &parent) {
        // A margin of 2 pixels on every side: a 17 x 17 shape gets a 21 x 21 parent, so at(17, 8)
        // reads image pixel (19, 10), which is still parent.
        parent.resize(size.width() + 4, size.height() + 4);
        parent.setAutoFillBackground(true);
        setBackgroundColour(&parent, background);
        shape.setGeometry(2, 2, size.width(), size.height());
        shape.setBrushColor(aqua);
        // grab() renders the parent with its child without showing a window. at() counts image
        // pixels, which match widget coordinates at a device pixel ratio of 1.
        image = parent.grab().toImage();
    }
    // Colour at a point of the shape's own coordinates.
    QColor at(int x, int y) const { return image.pixelColor(x + 2, y + 2); }

    // Declared before the shape, so it exists when the shape takes it as parent and is destroyed
    // after it. The other way round, the parent would delete a child that is not on the heap.
    QWidget parent;
    ShapeWidget shape;
    QImage image;
};

TEST(ShapeWidget, RectangleHasAOnePixelBlackOutlineAndTheFill) {
    ShapePicture picture(ShapeWidget::Kind::Rectangle, {17, 17});
    for (QPoint p : {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16), QPoint(8, 0)})
        EXPECT_EQ(picture.at(p.x(), p.y()), QColor(Qt::black)) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 1), QPoint(15, 15), QPoint(8, 8)})
        EXPECT_EQ(picture.at(p.x(), p.y()), aqua) << p.x() << "," << p.y();
    // Columns run from 0 to 16, so 17 is the first one outside.
    EXPECT_EQ(picture.at(17, 8), background);
}

TEST(ShapeWidget, SquareAndCircleUseTheSmallerSideCentred) {
    // The side is 17, so the square covers columns 7 to 23 (7 + 17 - 1), with background on both
    // sides.
    ShapePicture square(ShapeWidget::Kind::Square, {31, 17});
    EXPECT_EQ(square.at(5, 8), background);
    EXPECT_EQ(square.at(7, 8), QColor(Qt::black)); // (31 - 17) / 2 = 7
    EXPECT_EQ(square.at(8, 8), aqua);
    EXPECT_EQ(square.at(23, 8), QColor(Qt::black));
    EXPECT_EQ(square.at(24, 8), background);

    ShapePicture circle(ShapeWidget::Kind::Circle, {20, 20});
    EXPECT_EQ(circle.at(10, 10), aqua);
    EXPECT_EQ(circle.at(0, 0), background);
    EXPECT_EQ(circle.at(19, 19), background);
    EXPECT_EQ(circle.at(10, 0), QColor(Qt::black));

    // A circle in this space would have a diameter of 41 and start only at column (129 - 41) / 2 =
    // 44.
    ShapePicture ellipse(ShapeWidget::Kind::Ellipse, {129, 41});
    EXPECT_EQ(ellipse.at(64, 20), aqua);
    EXPECT_EQ(ellipse.at(2, 20), aqua); // spans the full width, unlike a circle
    EXPECT_EQ(ellipse.at(0, 0), background);
}

// A motor's colour changes with every report: the changes before the event
// loop runs are painted once, when it runs, and a colour set again costs no
// paint.
TEST(ShapeWidget, ColourChangesArePaintedOnceWhenTheEventLoopRuns) {
    ShapeWidget shape(ShapeWidget::Kind::Rectangle);
    shape.resize(17, 17);
    shape.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shape));
    // Paints still pending from showing the window run now, before the counter exists, and are not
    // counted.
    QApplication::processEvents();
    PaintCounter counter(shape);
    for (const QColor& colour : {aqua, background, aqua})
        shape.setBrushColor(colour);
    // Still 0: a colour change may only request a paint, not carry it out at once.
    EXPECT_EQ(counter.paints, 0);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // The loop above ended on aqua, so this sets the colour the shape already has.
    shape.setBrushColor(aqua);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST(ShapeWidget, MouseButtonsReportTheTag) {
    ShapeWidget shape(ShapeWidget::Kind::Square);
    shape.resize(17, 17);
    shape.setTag(4);
    EXPECT_EQ(tagOf(&shape), 4);
    QSignalSpy pressed(&shape, &ShapeWidget::mousePressed);
    QSignalSpy released(&shape, &ShapeWidget::mouseReleased);
    QTest::mousePress(&shape, Qt::LeftButton, {}, QPoint(8, 8));
    // ASSERT stops the test here if no signal came, as the next line indexes the first emission
    // and its first argument.
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 4);
    EXPECT_EQ(released.size(), 0);
    QTest::mouseRelease(&shape, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][0].toInt(), 4);
}

// The pixels are chosen by the label rectangles: (11, 11) lies in the opaque label, (41, 11) in
// the transparent one, and (50, 30) below both, on the bare panel.
TEST(BevelPanel, LoweredAndColouredWithItsOpaqueLabels) {
    BevelPanel panel;
    panel.resize(100, 60);
    EXPECT_EQ(panel.frameShape(), QFrame::Panel);
    EXPECT_EQ(panel.frameShadow(), QFrame::Sunken);
    const QColor grey(0xE0, 0xE0, 0xE0);
    // An opaque label without a colour of its own shows the panel's colour,
    // also after the panel's colour changes; a transparent one shows what is under it.
    QLabel* opaque = makeLabel(&panel, "-", LabelLook(QRect(10, 10, 12, 19)));
    makeLabel(&panel, "", LabelLook(QRect(40, 10, 30, 14)).seeThrough());
    panel.setColor(grey);
    EXPECT_EQ(panel.color(), grey);
    QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 30), grey);
    EXPECT_EQ(image.pixelColor(11, 11), grey);
    panel.setColor(aqua);
    // The image is a snapshot, so the new colour needs a new grab.
    image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(11, 11), aqua);
    EXPECT_EQ(image.pixelColor(41, 11), aqua);
    EXPECT_TRUE(opaque->autoFillBackground());
}

TEST(MakeLabel, TakesPlaceHintFontAlignmentAndColour) {
    QWidget parent;
    QFont font("Liberation Sans");
    font.setPixelSize(21);
    const LabelLook look =
        LabelLook({QRect(16, 16, 577, 33), "Titel : aktuelles Modell", font}, Qt::AlignCenter)
            .on(QColor(0xE0, 0xE0, 0xE0));
    // The text looks like markup on purpose: QLabel's default format would guess rich text and
    // show it bold, where plain text shows the tags as typed.
    QLabel* label = makeLabel(&parent, "<b>lblTitel</b>", look);
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(label->geometry(), QRect(16, 16, 577, 33));
    EXPECT_EQ(label->toolTip(), "Titel : aktuelles Modell");
    EXPECT_EQ(label->font().pixelSize(), 21);
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

TEST(Tags, AnyObjectCarriesOne) {
    QObject object;
    // An object never tagged reads as 0, so a tag of 0 cannot be told from none.
    EXPECT_EQ(tagOf(&object), 0);
    setTag(&object, 3);
    EXPECT_EQ(tagOf(&object), 3);
    setTag(&object, -2);
    EXPECT_EQ(tagOf(&object), -2);
}

} // namespace
