/*
 * Builds both fonts through one helper that sets the height in pixels, so it does not vary with
 * the screen's DPI as a point size would.
 */
#include "ui/fonts.h"

namespace {
QFont pixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
} // namespace

QFont arialFont(int pixelHeight, bool bold) {
    return pixelFont(QStringLiteral("Liberation Sans"), pixelHeight, bold);
}

QFont courierFont(int pixelHeight) {
    return pixelFont(QStringLiteral("Liberation Mono"), pixelHeight, false);
}
