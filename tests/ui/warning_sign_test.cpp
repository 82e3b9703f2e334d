// The sign of positions not sure, in German and in English, as the main
// window places it and larger: a triangle within the sign with its "!"
// inside, and the words beside it, clear of the triangle and whole within
// the sign, read from what the sign paints.
#include "tests/support_qt/language_for_a_test.h"
#include "tests/support_qt/painted_texts.h"
#include "ui/fonts.h"
#include "ui/program_texts.h"
#include "ui/warning_sign.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

struct SignCase {
    const char* name;
    Language language;
    QSize size;
};

void PrintTo(const SignCase& c, std::ostream* out) {
    *out << c.name;
}

// The main window's sign is 257 x 20 in bold 12 px Liberation Sans.
const SignCase kSigns[] = {
    {"German", Language::German, {257, 20}},
    {"English", Language::English, {257, 20}},
    {"GermanLarger", Language::German, {420, 36}},
    {"EnglishLarger", Language::English, {420, 36}},
};

class WarningSignTest : public ::testing::TestWithParam<SignCase> {
    LanguageForATest language_{GetParam().language};
};

TEST_P(WarningSignTest, TheWordsStandBesideTheTriangleAndWholeWithinTheSign) {
    const SignCase& c = GetParam();
    const QString words =
        QCoreApplication::translate("TfrmMain", "Positionen unsicher: Home anfahren");
    EXPECT_EQ(words, c.language == Language::German ? "Positionen unsicher: Home anfahren"
                                                    : "Positions not sure: drive home");
    WarningSign sign(words);
    sign.setFont(arialFont(12, true));
    sign.resize(c.size);
    PaintedTexts painted(c.size);
    sign.render(&painted);

    const QRectF whole(QPointF(0, 0), QSizeF(c.size));
    ASSERT_EQ(painted.polygons().size(), 1u);
    const QPolygonF triangle = painted.polygons().front();
    const QRectF around = triangle.boundingRect();
    EXPECT_TRUE(whole.contains(around)) << testing::PrintToString(around);
    EXPECT_GT(around.height(), c.size.height() * 0.8) << "as high as the sign, nearly";

    ASSERT_EQ(painted.placedTexts().size(), 2u);
    const PaintedTexts::Text& mark = painted.placedTexts()[0];
    const PaintedTexts::Text& line = painted.placedTexts()[1];
    EXPECT_EQ(mark.text, "!");
    EXPECT_TRUE(triangle.containsPoint(mark.rect.center(), Qt::OddEvenFill))
        << testing::PrintToString(mark.rect);
    EXPECT_TRUE(around.contains(
        QRectF(mark.rect.center().x() - 1, mark.rect.top() + 2, 2, mark.rect.height() - 4)))
        << "the mark within the triangle";

    EXPECT_EQ(line.text, words);
    EXPECT_FALSE(line.rect.intersects(around)) << testing::PrintToString(line.rect);
    EXPECT_GT(line.rect.left(), around.right()) << "beside it, to its right";
    EXPECT_LE(line.rect.right(), whole.right()) << "no word cut off";
    EXPECT_GE(line.rect.top(), whole.top());
    EXPECT_LE(line.rect.bottom(), whole.bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(Signs, WarningSignTest, ::testing::ValuesIn(kSigns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
