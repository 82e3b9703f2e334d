/*
 * Applies a look to an existing widget; an empty hint or an unset font leaves what the widget
 * already has.
 */
#include "ui/control_setup.h"

#include <QWidget>

void setUpControl(QWidget* control, const ControlLook& look) {
    control->setGeometry(look.geometry);
    if (!look.hint.isEmpty())
        control->setToolTip(look.hint);
    if (look.font)
        control->setFont(*look.font);
}

void setBackgroundColour(QWidget* control, const QColor& colour, QPalette::ColorRole role) {
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
    // A plain child widget does not paint its Window colour unless auto-fill is on.
    if (role == QPalette::Window)
        control->setAutoFillBackground(true);
}
