// Writes the program's icon as a PNG file for the desktop's launcher, drawn
// by the same code as the windows' icon.
#include "ui/app_icon.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
        return 2;
    }
    const int size = QByteArray(argv[1]).toInt();
    if (size < 16 || size > 1024 || !armiloIconPixmap(size).save(QString::fromLocal8Bit(argv[2])))
        return 1;
    return 0;
}
