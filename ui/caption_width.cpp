#include "ui/caption_width.h"

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>

namespace {

// A window manager draws the caption in a font of its own, which neither
// Qt nor the X server can tell: desktops title their windows in their
// interface font, bold, at its size or a little larger (openbox: 8 pt bold
// beside Qt's 9 pt). So the caption is measured in the application's font,
// bold, with a fifth more room for a larger one.
constexpr double kLargerTitleFont = 1.2;
// Beside the caption the title bar holds the window's icon and its buttons
// (minimise, maximise, close), each about as wide as the bar is high, which
// is about one and a half lines of the title font.
constexpr double kButtons = 4;
constexpr double kBarHeightInLines = 1.5;
// Between the caption and the icon or the buttons, on each side.
constexpr double kCaptionMargin = 8;

} // namespace

int widthForCaption(const QString& caption) {
    QFont title = QApplication::font();
    title.setBold(true);
    const QFontMetricsF metrics(title);
    const double bar = kBarHeightInLines * metrics.height();
    return static_cast<int>(std::ceil(kLargerTitleFont * metrics.horizontalAdvance(caption) +
                                      kButtons * bar + 2 * kCaptionMargin));
}
