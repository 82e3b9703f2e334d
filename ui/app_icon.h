// The program's icon: a small column robot (base, column, arm, gripper),
// drawn at 32 x 32 and 16 x 16. Every window carries it.
#pragma once

#include <QIcon>

QIcon armiloIcon();
