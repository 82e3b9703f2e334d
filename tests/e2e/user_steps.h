// What a user does with the program, as real X input at the places of the
// layout, each step waiting (bounded) for what it should bring about and
// throwing std::runtime_error when that does not come.
#pragma once

#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/x_input.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

namespace colour {
inline const QColor grey(0xE0, 0xE0, 0xE0);
inline const QColor lime(0x00, 0xFF, 0x00);
inline const QColor red(0xFF, 0x00, 0x00);
inline const QColor white(0xFF, 0xFF, 0xFF);
// The triangle of the sign that the positions are not sure.
inline const QColor warningYellow(0xFF, 0xD8, 0x00);
} // namespace colour

// Where the command `item` ("mnuHilfe") sits on the menu bar, from the main
// window's top left: measured on the same menu bar, built and shown here
// with its top left at `twinAt`, as in mode 1 or, with `optionsHidden`, as
// from mode 2 on, when "Optionen" has gone.
QPoint menuBarCommand(const char* item, QPoint twinAt, bool optionsHidden = false);

class UserSteps {
public:
    explicit UserSteps(ArmiloUnderTest& armilo) : armilo_(armilo) {}

    // A click in the middle of the control.
    void click(const char* control);
    // Holds the mouse on a jog symbol for `ms`, moves it away over the
    // script list and releases it there.
    void jog(const char* symbol, int ms);

    // "EIN": waits for the interface lamp to turn lime (the watchdog runs in mode 2).
    void switchOn();
    // "STARTEN"/"HOME": waits for mode 3 (the driving panel turns grey).
    void driveHome();
    // "Speichern unter": types `name` into the save dialog and waits until
    // the caption names the file.
    void saveAs(const QString& name, const QString& fileName);
    // The main window takes the keyboard, the pointer over its script list,
    // where it presses nothing.
    void giveKeyboard();
    // Opens the "Datei" menu.
    void openFileMenu();
    // "About", a command on the menu bar itself, which the keyboard does not
    // trigger once the menus are closed: clicked where the same menu bar,
    // built here, has it.
    void clickAbout();
    // Any command on the menu bar itself, by its name, in mode 1.
    void clickOnMenuBar(const char* item);

    // The colour the screen shows at a point of the client area.
    QColor colourAt(QPoint client) const;
    bool waitForColour(QPoint client, const QColor& colour, int timeoutMs) const;
    // Mode 3 is the only mode with a grey driving panel.
    bool inTeachIn() const;
    // The sign that the positions are not sure is on the screen.
    bool positionsSignShown() const;
    // Every body shape of the robot picture white: no motor runs.
    bool allMotorsShownStopped() const;

    // The first window whose caption matches, once it is there.
    xinput::WindowId waitForWindow(const QString& captionPattern, int timeoutMs = 10000) const;
    bool waitForWindowGone(const QString& captionPattern, int timeoutMs = 10000) const;

    // What the screen shows of a rectangle of the client area.
    QImage grabClient(const QRect& client) const;

private:
    ArmiloUnderTest& armilo_;
};
