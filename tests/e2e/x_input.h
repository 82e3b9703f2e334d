// Real X input through xdotool, and window queries, on the display in
// $DISPLAY. Every call is bounded in time; a failing or missing xdotool throws
// std::runtime_error with its output.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace xinput {

using WindowId = qulonglong;

// Runs xdotool with these arguments and returns what it printed.
QString xdotool(const QStringList& arguments);

void moveMouse(QPoint screen);
void pressButton();
void releaseButton();
// Moves there, presses and releases the left button.
void click(QPoint screen);
// The same twice, quickly: a double-click.
void doubleClick(QPoint screen);
// Moves there and clicks the right button.
void rightClick(QPoint screen);
// Key names as xdotool knows them: "n", "Return", "Escape", "Down".
void key(const QString& name);
void type(const QString& text);
// Presses the keys of a combination ("ctrl+Right", "shift+KP_6") and holds
// them until keyUp of the same combination lets go of them, the last first.
void keyDown(const QString& combination);
void keyUp(const QString& combination);
// The X server repeats a held key (its default delay 660 ms, then 25 a
// second), as a desktop's does; false when the server refuses.
bool autoRepeatOn();
// Gives the window the keyboard.
void focus(WindowId window);
// The window that has the keyboard.
WindowId focusedWindow();
// The keyboard goes to the window under the pointer again, as on a server
// just started.
void focusFollowsPointer();

// Mapped windows whose name matches the regular expression (POSIX extended,
// byte-wise: match non-ASCII letters with "."), in stacking order.
QList<WindowId> findWindows(const QString& namePattern);
// Asks the window to close, as a window manager's close button does.
void closeWindow(WindowId window);
// The window's rectangle on the screen (under a window manager: without the
// frame it puts around it).
QRect geometry(WindowId window);
// The window on the root that holds the window: the frame a window manager
// put around it, or without a window manager the window itself.
WindowId onRoot(WindowId window);
// The rectangle of the window with the frame a window manager put around it;
// without a window manager the window's own.
QRect outerFrame(WindowId window);
QString name(WindowId window);

} // namespace xinput
