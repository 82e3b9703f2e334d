// The program's icon: a small column robot (base, column, arm, gripper),
// drawn at 32 x 32 and 16 x 16. Every window carries it.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <span>

QIcon armiloIcon();
// The same picture at any size, e.g. for the desktop's launcher.
QPixmap armiloIconPixmap(int size);

// One part of the picture: a rectangle on a 32-unit grid, filled, with a
// black outline one unit wide. The parts from the back to the front, for
// whatever draws the picture elsewhere (the scalable icon of the desktop).
struct IconPart {
    QRectF rect;
    QColor fill;
};
std::span<const IconPart> armiloIconParts();
inline constexpr int kIconGrid = 32;
