/*
 * Derives the script extension: "Rob3" gives "RB3", an empty name just "RB".
 */
#include "state/app_state.h"

QString scriptExtFor(const QString& robModel) {
    return QStringLiteral("RB") + robModel.right(1);
}
