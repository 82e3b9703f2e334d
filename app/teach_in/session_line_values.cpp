// The line dialog: a script line's four values to replace it with or drive
// to, or typed values to drive to from where the robot stands. The window
// shows the dialog; what the values may be and what each button does is
// decided here.
#include "app/teach_in/line_values_editor.h"
#include "app/teach_in/teach_in_session.h"
#include "app/teach_in/teach_in_view.h"
#include "state/script_line.h"

namespace {

// A field as the dialog shows it: without the blanks that right-align it.
QString withoutLeadingBlanks(const QString& field) {
    qsizetype blanks = 0;
    while (blanks < field.size() && field.at(blanks) == u' ')
        ++blanks;
    return field.mid(blanks);
}

} // namespace

bool TeachInSession::lineValuesAllowed() const {
    // Where "Postion Anfahren" is: modes 2 and 3, and not over another motion.
    return (mode() == OperatingMode::Home || mode() == OperatingMode::TeachIn) && motionAllowed();
}

LineValuesEditor::Setup TeachInSession::lineValuesSetup(const QString& caption,
                                                        const QString& title) const {
    LineValuesEditor::Setup setup;
    setup.caption = caption;
    setup.title = title;
    for (const int axis : JoggedAxes)
        setup.limits[axisIndex(axis)] = robot_->AxisLimit(axis);
    setup.gripper = hasGripper(state_);
    return setup;
}

void TeachInSession::editLine(int row) {
    if (!lineValuesAllowed() || row < 0 || row >= script_.count())
        return;
    LineValuesEditor::Setup setup =
        lineValuesSetup(tr("Armilo : Scriptzeile"), tr("Scriptzeile %1").arg(row + 1));
    const std::array<QString, AxisCount> fields = scriptLineFields(script_.lines().at(row));
    for (size_t i = 0; i < fields.size(); ++i)
        setup.texts[i] = withoutLeadingBlanks(fields[i]);
    LineValuesEditor editor(dialogs_, setup);
    view_.showLineValues(editor);

    const LineValuesEditor::Values& values = editor.values();
    if (editor.chosen() == LineDialogButton::Ok)
        script_.replaceLine(row, formatScriptLine(values), tr("Werte eingeben"));
    else if (editor.chosen() == LineDialogButton::Drive)
        driveToValues(values);
}

void TeachInSession::typePosition() {
    if (!lineValuesAllowed())
        return;
    LineValuesEditor::Setup setup =
        lineValuesSetup(tr("Armilo : Position"), tr("Position anfahren"));
    // Where the robot is booked, and the gripper as last commanded.
    for (const int axis : JoggedAxes)
        setup.texts[axisIndex(axis)] = QString::number(robot_->AxisPos(axis));
    setup.texts[axisIndex(GripperAxis)] =
        QString::number(state_.LineValues[axisIndex(GripperAxis)]);
    setup.replaceOffered = false;
    LineValuesEditor editor(dialogs_, setup);
    view_.showLineValues(editor);
    if (editor.chosen() == LineDialogButton::Drive)
        driveToValues(editor.values());
}

void TeachInSession::driveToValues(const AxisValues& values) {
    // Nothing moved while the dialog was open, but check as every motion does.
    if (!lineValuesAllowed())
        return;
    driveTo([this, values] { state_.LineValues = values; });
}
