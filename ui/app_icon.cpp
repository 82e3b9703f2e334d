#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Drawn on a 32-unit grid and scaled, so both sizes show the same robot.
QPixmap robotPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(Qt::black, 1.0));

    // Base plate
    painter.setBrush(QColor(0x50, 0x50, 0x50));
    painter.drawRect(QRectF(3.5, 26.5, 19, 4));
    // Turning column
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawRect(QRectF(9.5, 3.5, 6, 23));
    // Arm, carried by a sleeve on the column
    painter.setBrush(QColor(0xF0, 0xC0, 0x00));
    painter.drawRect(QRectF(7.5, 10.5, 19, 5));
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawRect(QRectF(8.5, 9.5, 8, 7));
    // Gripper: a head with two jaws
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRect(QRectF(25.5, 9.5, 3, 7));
    painter.drawRect(QRectF(28.5, 8.5, 3, 2));
    painter.drawRect(QRectF(28.5, 15.5, 3, 2));
    return picture;
}

} // namespace

QIcon armiloIcon() {
    QIcon icon;
    icon.addPixmap(robotPicture(32));
    icon.addPixmap(robotPicture(16));
    return icon;
}

QPixmap armiloIconPixmap(int size) {
    return robotPicture(size);
}
