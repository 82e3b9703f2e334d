#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

const IconPart kParts[] = {
    // Base plate
    {QRectF(3.5, 26.5, 19, 4), QColor(0x50, 0x50, 0x50)},
    // Turning column
    {QRectF(9.5, 3.5, 6, 23), QColor(0xD0, 0x20, 0x20)},
    // Arm, carried by a sleeve on the column
    {QRectF(7.5, 10.5, 19, 5), QColor(0xF0, 0xC0, 0x00)},
    {QRectF(8.5, 9.5, 8, 7), QColor(0x30, 0x30, 0x30)},
    // Gripper: a head with two jaws
    {QRectF(25.5, 9.5, 3, 7), QColor(0x80, 0x80, 0x80)},
    {QRectF(28.5, 8.5, 3, 2), QColor(0x80, 0x80, 0x80)},
    {QRectF(28.5, 15.5, 3, 2), QColor(0x80, 0x80, 0x80)},
};

// Drawn on the grid and scaled, so every size shows the same robot.
QPixmap robotPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / double(kIconGrid), size / double(kIconGrid));
    painter.setPen(QPen(Qt::black, 1.0));
    for (const IconPart& part : kParts) {
        painter.setBrush(part.fill);
        painter.drawRect(part.rect);
    }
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

std::span<const IconPart> armiloIconParts() {
    return kParts;
}
