// What the soak's user does between runs: jogs, gripper commands, edits,
// saving and reopening, the About dialog; and the check of the booked
// positions against the true ones.
#include "bench/soak_run.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

void sendMouse(QEvent::Type type, QWidget* target) {
    const QPointF local = QRectF(target->rect()).center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// Closes the next modal dialog with its "cmdEnde" button as soon as it shows.
void cancelNextDialog() {
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            cancelNextDialog();
            return;
        }
        control<QPushButton>(*dialog, "cmdEnde").click();
    });
}

// A jog symbol held for a random time, released anywhere.
void SoakRun::jog() {
    static const std::array<const char*, 6> symbols{"shpM1L", "shpM1R", "shpM2L",
                                                    "sphM2R", "shpM3L", "shpM3R"};
    QWidget* symbol = &ui<QWidget>(symbols[between(0, 5)]);
    QTimer::singleShot(between(0, 40), symbol,
                       [symbol] { sendMouse(QEvent::MouseButtonRelease, symbol); });
    sendMouse(QEvent::MouseButtonPress, symbol);
    ++figures_.jogs;
}

void SoakRun::gripper() {
    QWidget* button = &ui<QLabel>(chance(2) ? "lblM4Zu" : "lblM4Auf");
    sendMouse(QEvent::MouseButtonPress, button);
    sendMouse(QEvent::MouseButtonRelease, button);
    ++figures_.gripperCommands;
}

// One edit command on a random line; the script stays within half and one
// and a half times its first length.
void SoakRun::edit() {
    ScriptModel& list = script();
    list.select(between(0, list.count() - 1));
    const char* command = "cmdPosSpeichern";
    if (list.count() > options_.scriptLines * 3 / 2)
        command = "cmdPosLoschen";
    else if (list.count() < options_.scriptLines / 2)
        command = "cmdPosAnfugen";
    else {
        static const std::array<const char*, 4> commands{"cmdPosSpeichern", "cmdPosEinfugen",
                                                         "cmdPosAnfugen", "cmdPosLoschen"};
        command = commands[between(0, 3)];
    }
    ui<QPushButton>(command).click();
    ++figures_.edits;
}

// "Speichern &unter" to the script's file, then "&Öffnen" of it: the list
// must come back as it was.
void SoakRun::saveAndReopen() {
    const QStringList before = script().lines();
    dialogs_.answerFile(scriptPath_);
    ui<QAction>("mnuSpeichernU").trigger();
    dialogs_.answerFile(scriptPath_);
    ui<QAction>("mnuOffnen").trigger();
    if (script().lines() != before)
        ++figures_.scriptsChangedBySaving;
    ++figures_.savesAndReopens;
}

void SoakRun::showAbout() {
    cancelNextDialog();
    ui<QAction>("mnuHilfe").trigger();
    ++figures_.dialogsShown;
}

void SoakRun::checkPositions() {
    TKelvRobot& robot = robotOf(session());
    for (const int axis : AllAxes) {
        const int32_t error = std::abs(robot.AxisPos(axis) - simulator_->sim.truePosition(axis));
        figures_.positionErrorMax = std::max(figures_.positionErrorMax, error);
    }
    ++figures_.positionChecks;
}
