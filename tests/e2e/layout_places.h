// The main window's layout table, with every control's rectangle given
// relative to the client area (children of the panels added to their panel's
// place), and the points the tests click.
#pragma once

#include <QPoint>
#include <QRect>

// The control's rectangle in the client area; throws for an unknown name.
QRect clientRect(const char* name);
// Its middle, where a click lands on it.
QPoint middleOf(const char* name);
// A point of `name` that no other control covers, `offset` from its top-left.
QPoint insideOf(const char* name, QPoint offset);
