// LineDialogCommands: the commands that open the line dialog, in modes 2
// and 3: the values of a script line to replace it with or drive to, or
// typed values to drive to from the robot's booked position. The window
// shows the dialog; what the values may be is LineValuesEditor's to judge,
// and what each button does is decided here.
#pragma once

#include "app/teach_in/line_values_editor.h"

#include <QCoreApplication>
#include <QString>

class DialogService;
class Driving;
class ScriptModel;
class SessionMode;
class TeachInView;
struct AppState;

class LineDialogCommands {
    Q_DECLARE_TR_FUNCTIONS(LineDialogCommands)

public:
    LineDialogCommands(SessionMode& mode, Driving& driving, AppState& state, ScriptModel& script,
                       DialogService& dialogs, TeachInView& view);

    // Line `row`: "OK" replaces it with the values, "Anfahren" drives to them.
    void editLine(int row);
    // Where the robot is booked, to drive to what the user types instead.
    void typePosition();

private:
    LineValuesEditor::Setup lineValuesSetup(const QString& caption, const QString& title) const;

    SessionMode& mode_;
    Driving& driving_;
    AppState& state_;
    ScriptModel& script_;
    DialogService& dialogs_;
    TeachInView& view_;
};
