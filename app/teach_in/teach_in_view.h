// What the teach-in session tells the window that shows it. The session
// decides; the view only shows, and answers the few questions about itself
// that the session has (the "Wiederholen" box, the window's place). The
// script list is not here: the view shows the session's ScriptModel itself;
// nor the picture of the robot, which listens to the session on its own
// (robot_view_listener.h).
#pragma once

#include "app/teach_in/motion_report.h"
#include "state/operating_mode.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class LineValuesForm;

class TeachInView {
public:
    virtual ~TeachInView() = default;

    virtual void showCaption(const QString& caption) = 0;
    // Every entry the mode table lists for `mode`, and nothing else.
    virtual void showMode(OperatingMode mode) = 0;
    // The title line and the model data box.
    virtual void showModelData(const QString& title, const QStringList& lines) = 0;
    virtual void addModelDataLine(const QString& line) = 0;
    virtual void showMotion(const MotionReport& report) = 0;
    // Whether the booked positions can be trusted; shown once at the start
    // and again whenever it changes (TeachInSession::positionsSure).
    virtual void showPositionsSure(bool sure) = 0;
    // The interface lamp: lime while the interface answers; red, with
    // "Interface defekt" in the mode display, when it does not.
    virtual void showInterfaceLamp(bool answers) = 0;
    virtual void focusActionButton() = 0;
    // The watchdog that calls TeachInSession::checkInterface.
    virtual void setWatchdogRunning(bool running) = 0;

    // "Wiederholen".
    virtual bool repeatChecked() const = 0;
    virtual void uncheckRepeat() = 0;

    // The window's place, as the settings file keeps it.
    virtual void placeWindow(QPoint topLeft) = 0;
    virtual QPoint windowPosition() const = 0;

    // Asks the window to close, which runs the shutdown sequence unless the
    // window refuses.
    virtual void requestClose() = 0;

    // What "Rückgängig" and "Wiederherstellen" would undo and redo now, as
    // the history names it; empty when there is nothing, or not now.
    virtual void showHistory(const QString& undo, const QString& redo) = 0;
    // The line dialog, modal: it returns once one of its buttons has closed it.
    virtual void showLineValues(LineValuesForm& form) = 0;
    // The scripts last opened or saved, newest first ("Zuletzt geöffnet").
    virtual void showRecentScripts(const QStringList& paths) = 0;
    // Whether the "Datei" commands may run now (TeachInSession::
    // scriptCommandsAllowed); told whenever that may have changed.
    virtual void showScriptCommandsAllowed(bool allowed) = 0;
};
