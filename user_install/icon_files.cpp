// Writes the program's icon for the desktop, from the same picture as the
// windows' icon: the launcher's PNG, and the hicolor theme's sizes and its
// scalable SVG for the package and the scripts' file type.
//
//   armilo_icon_files LAUNCHER.png THEME    the launcher's icon (128 pixels), and
//       THEME/<N>x<N>/apps/armilo.png of 16 to 256 pixels and THEME/scalable/apps/armilo.svg
#include "ui/app_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

const int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kLauncherSize = 128;

QByteArray number(double value) {
    return QByteArray::number(value, 'g', 6);
}

// The parts as SVG rectangles on the picture's grid, outlined as the
// painter outlines them.
QByteArray scalableIcon() {
    const QByteArray grid = QByteArray::number(kIconGrid);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     grid + "\" height=\"" + grid + "\" viewBox=\"0 0 " + grid + ' ' + grid +
                     "\">\n";
    for (const IconPart& part : armiloIconParts()) {
        svg += "  <rect x=\"" + number(part.rect.x()) + "\" y=\"" + number(part.rect.y()) +
               "\" width=\"" + number(part.rect.width()) + "\" height=\"" +
               number(part.rect.height()) + "\" fill=\"" + part.fill.name().toLatin1() +
               "\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    }
    return svg + "</svg>\n";
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.flush();
}

bool writePng(const QString& path, int size) {
    return QDir().mkpath(QFileInfo(path).path()) && armiloIconPixmap(size).save(path, "PNG");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAUNCHER.png THEME_FOLDER\n", argv[0]);
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[2]);
    bool written = writePng(QString::fromLocal8Bit(argv[1]), kLauncherSize);
    for (const int size : kThemeSizes)
        written =
            written && writePng(theme + QStringLiteral("/%1x%1/apps/armilo.png").arg(size), size);
    written =
        written && writeFile(theme + QStringLiteral("/scalable/apps/armilo.svg"), scalableIcon());
    return written ? 0 : 1;
}
