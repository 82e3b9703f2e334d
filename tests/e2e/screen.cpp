/*
 * Reads the screen through Qt, so grabbing needs a live QGuiApplication, and writes pictures as
 * PNG files into a folder beside the test binary.
 */
#include "tests/e2e/screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace screen {

QImage grab(const QRect& area) {
    QScreen* root = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen; the fixed format gives each grab the same pixel
    // layout, whatever the screen's depth.
    return root->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QColor pixel(QPoint at) {
    return grab(QRect(at, QSize(1, 1))).pixelColor(0, 0);
}

QString artifactFolder() {
    // Also before the application object exists.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                           QStringLiteral("/e2e-artifacts");
    // Succeeds too when the folder already exists, so repeated calls do no harm.
    QDir().mkpath(folder);
    return folder;
}

QString keep(const QImage& image, const QString& name) {
    const QString path = artifactFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

} // namespace screen
