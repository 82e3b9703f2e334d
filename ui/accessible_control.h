// What assistive technology (a screen reader, through AT-SPI) is told of the
// controls the program draws itself, beyond the name and description every
// widget keeps: the role each plays, and for a label that shows a number,
// that number as its value. A drawn QWidget would otherwise be a nameless
// filler, which screen readers pass over.
#pragma once

#include <QAccessible>

class QLabel;
class QString;
class QWidget;

// `control` plays `role` (a button, an indicator, a picture, a notification).
// Set before anything asks for the control's accessible interface.
void setAccessibleRole(QWidget* control, QAccessible::Role role);

// `label` shows a number: a label whose name says what it counts and whose
// value is the number it shows.
void setNumberLabel(QLabel* label);
// Shows `number` in a number label; a change is told as a value change.
void showNumber(QLabel* label, int number);

// Gives `control` the name, telling a screen reader only when it changes.
void updateAccessibleName(QWidget* control, const QString& name);
