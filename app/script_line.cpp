#include "app/script_line.h"

QString formatScriptLine(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper) {
    // A value wider than six characters widens its field, as "%6d" would.
    QString line;
    for (int32_t value : {axis1, axis2, axis3, gripper})
        line += QStringLiteral("%1").arg(value, 6);
    return line;
}
