/*
 * Turns named controls into screen points, sends mouse and key input there, and judges the result
 * from outside, by pixel colours and window captions. Clicks go through click(), which only pauses
 * briefly; switchOn, driveHome and saveAs then poll with waitUntil and throw when the expected
 * sign stays away, while the plain queries and waitForWindowGone return a bool. switchOn has to
 * come before driveHome, since both press the same button and its effect depends on the mode.
 */
#include "tests/e2e/user_steps.h"

#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/wait_until.h"
#include "tests/support_qt/find_control.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

namespace {

// Bounds one wait, not a whole step: saveAs first waits for the dialog under waitForWindow's own
// timeout, then for the caption under this one.
constexpr int kStepTimeoutMs = 10000;

std::runtime_error failure(const QString& what) {
    return std::runtime_error(what.toStdString());
}

// A point on the driving panel that no shape covers.
QPoint drivingPanelProbe() {
    return insideOf("pnlFahren", {10, 190});
}

} // namespace

void UserSteps::click(const char* control) {
    xinput::click(armilo_.at(middleOf(control)));
    settle();
}

// The button goes down on the symbol and stays down during the move, so the release reaches the
// screen over the script list. settle(ms) is the least hold time; with 500 the motor is driven for
// about half a second.
void UserSteps::jog(const char* symbol, int ms) {
    xinput::moveMouse(armilo_.at(middleOf(symbol)));
    xinput::pressButton();
    settle(ms);
    xinput::moveMouse(armilo_.at(middleOf("lstScript")));
    xinput::releaseButton();
    settle();
}

void UserSteps::switchOn() {
    click("cmdAction");
    if (!waitForColour(middleOf("shpInterface"), colour::lime, kStepTimeoutMs))
        throw failure(QStringLiteral("the interface lamp does not turn lime after EIN"));
}

void UserSteps::driveHome() {
    click("cmdAction");
    if (!waitUntil([&] { return inTeachIn(); }, kStepTimeoutMs))
        throw failure(QStringLiteral("mode 3 does not come after the home run; the program "
                                     "wrote: ") +
                      armilo_.errorOutput());
}

void UserSteps::giveKeyboard() {
    xinput::moveMouse(armilo_.at(middleOf("lstScript")));
    xinput::focus(armilo_.mainWindow());
    settle(200);
}

void UserSteps::openFileMenu() {
    // "Datei" is the first item of the menu bar.
    xinput::click(armilo_.menuBar(15));
    settle(300);
}

void UserSteps::saveAs(const QString& name, const QString& fileName) {
    openFileMenu();
    xinput::key(QStringLiteral("u")); // "Speichern &unter"
    // Qt's own German title, although the program's desktop speaks English.
    waitForWindow(QStringLiteral("^Speichern unter$"));
    settle(300);
    xinput::type(name);
    xinput::key(QStringLiteral("Return"));
    const QString caption = captions::mainWindow(fileName);
    if (!waitUntil([&] { return !xinput::findWindows(caption).isEmpty(); }, kStepTimeoutMs))
        throw failure(QStringLiteral("the caption does not name ") + fileName + ": " +
                      armilo_.caption());
}

void UserSteps::clickAbout() {
    clickOnMenuBar("mnuHilfe");
}

void UserSteps::clickOnMenuBar(const char* item) {
    // Beside the program's window, on the same screen.
    const QPoint beside(armilo_.windowRect().right() + 40, 40);
    xinput::click(armilo_.windowRect().topLeft() + menuBarCommand(item, beside));
}

// The twin lives only for this call, so its window is gone again before a caller clicks at the
// returned point.
QPoint menuBarCommand(const char* item, QPoint twinAt, bool optionsHidden) {
    TwinWindow twin(twinAt);
    TfrmMain& window = twin.window();
    // Must happen before the geometry is read: hiding an entry moves those after it, so a point
    // measured with it visible would miss them.
    if (optionsHidden)
        control<QMenu>(window, "mnuOPtionen").menuAction()->setVisible(false);
    return window.menuBar()->actionGeometry(&control<QAction>(window, item)).center();
}

QColor UserSteps::colourAt(QPoint client) const {
    return screen::pixel(armilo_.at(client));
}

bool UserSteps::waitForColour(QPoint client, const QColor& colour, int timeoutMs) const {
    return waitUntil([&] { return colourAt(client) == colour; }, timeoutMs);
}

bool UserSteps::inTeachIn() const {
    return colourAt(drivingPanelProbe()) == colour::grey;
}

// Reads the screen once without waiting; wrap it in waitUntil when the sign may still be on its
// way.
bool UserSteps::positionsSignShown() const {
    // Inside the sign's triangle, below and left of its "!".
    return colourAt(insideOf("lblPositionsNotSure", {6, 17})) == colour::warningYellow;
}

bool UserSteps::allMotorsShownStopped() const {
    // A point of each body shape that nothing else on the picture covers.
    const QPoint probes[] = {insideOf("shpSaule", {14, 21}), insideOf("shpArmH", {30, 12}),
                             insideOf("shpArmV", {3, 75}), insideOf("shpZusatz", {8, 25})};
    // Each probe is a separate screen read, and the first one that is not exactly white settles
    // the answer.
    for (const QPoint& probe : probes)
        if (colourAt(probe) != colour::white)
            return false;
    return true;
}

xinput::WindowId UserSteps::waitForWindow(const QString& captionPattern, int timeoutMs) const {
    // 0 stands for "no window yet"; the lambda refreshes it on every poll, so after success it
    // holds the first match of the last search.
    xinput::WindowId found = 0;
    const bool shown = waitUntil(
        [&] {
            const auto windows = xinput::findWindows(captionPattern);
            found = windows.isEmpty() ? 0 : windows.constFirst();
            return found != 0;
        },
        timeoutMs);
    if (!shown)
        throw failure(QStringLiteral("no window ") + captionPattern);
    settle(300); // mapped, now painted
    return found;
}

bool UserSteps::waitForWindowGone(const QString& captionPattern, int timeoutMs) const {
    return waitUntil([&] { return xinput::findWindows(captionPattern).isEmpty(); }, timeoutMs);
}

// Shifts the rectangle from client to screen coordinates: with the client area at (50, 90), a
// rectangle at (10, 20) is grabbed from (60, 110), its size unchanged.
QImage UserSteps::grabClient(const QRect& client) const {
    return screen::grab(client.translated(armilo_.clientArea().topLeft()));
}
