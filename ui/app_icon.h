// The program's icon: a small column robot (base, column, arm, gripper),
// drawn at 32 x 32 and 16 x 16. Every window carries it.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon armiloIcon();
// The same picture at any size, e.g. for the desktop's launcher.
QPixmap armiloIconPixmap(int size);
