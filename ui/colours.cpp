/*
 * Reads the button colour from the application palette afresh on each call.
 */
#include "ui/colours.h"

#include <QApplication>
#include <QPalette>

QColor buttonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}
