// Dialogs open at the main window's lower right corner. Positions and sizes
// are those of the outer frames; nothing keeps the dialog on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class FixedLayoutDialog;
class QWidget;

// Top left of the dialog's frame: `rightGap` in from the main window's right
// edge and `bottomGap` up from its bottom edge.
QPoint dialogPosition(const QRect& mainFrame, QSize dialogFrame, int rightGap, int bottomGap);

// Gives the dialog its outer size, places it by dialogPosition and shows it
// modally.
void showModalAt(FixedLayoutDialog& dialog, QWidget& mainWindow, int rightGap, int bottomGap);
