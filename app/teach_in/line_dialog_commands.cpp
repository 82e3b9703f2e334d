/*
 * Runs the line dialog for two commands: editing a script line, and typing a position to drive to.
 * Both check the mode, fill a Setup with limits and starting texts, show the editor through the
 * view, and act on the button chosen only after the view has returned. Driving goes through
 * Driving::driveToValues, which checks the mode once more.
 */
#include "app/teach_in/line_dialog_commands.h"

#include "app/teach_in/driving.h"
#include "app/teach_in/script_model.h"
#include "app/teach_in/session_mode.h"
#include "app/teach_in/teach_in_view.h"
#include "state/app_state.h"
#include "state/script_line.h"

namespace {

// A field as the dialog shows it: without the blanks that right-align it.
QString withoutLeadingBlanks(const QString& field) {
    // A field of "   240" gives "240"; one of blanks alone gives an empty text.
    qsizetype blanks = 0;
    while (blanks < field.size() && field.at(blanks) == u' ')
        ++blanks;
    return field.mid(blanks);
}

} // namespace

LineDialogCommands::LineDialogCommands(SessionMode& mode, Driving& driving, AppState& state,
                                       ScriptModel& script, DialogService& dialogs,
                                       TeachInView& view)
    : mode_(mode), driving_(driving), state_(state), script_(script), dialogs_(dialogs),
      view_(view) {}

// Needs the robot, which is null once the session has ended, so both callers test
// lineValuesAllowed() before they come here.
LineValuesEditor::Setup LineDialogCommands::lineValuesSetup(const QString& caption,
                                                            const QString& title) const {
    LineValuesEditor::Setup setup;
    setup.caption = caption;
    setup.title = title;
    // Only the jogged axes get a limit here; the gripper's entry stays as Setup initialises it.
    for (const int axis : JoggedAxes)
        setup.limits[axisIndex(axis)] = driving_.robot()->AxisLimit(axis);
    setup.gripper = hasGripper(state_);
    return setup;
}

void LineDialogCommands::editLine(int row) {
    // The row is checked here because lines().at(row) below needs a valid index; a row of -1, no
    // selection, does nothing.
    if (!mode_.lineValuesAllowed() || row < 0 || row >= script_.count())
        return;
    LineValuesEditor::Setup setup =
        lineValuesSetup(tr("Armilo : Scriptzeile"), tr("Scriptzeile %1").arg(row + 1));
    const std::array<QString, AxisCount> fields = scriptLineFields(script_.lines().at(row));
    for (size_t i = 0; i < fields.size(); ++i)
        setup.texts[i] = withoutLeadingBlanks(fields[i]);
    LineValuesEditor editor(dialogs_, setup);
    view_.showLineValues(editor);

    // OK rewrites the script line and moves nothing, while Drive moves the robot and leaves the
    // script as it is. With any other choice both stay untouched.
    const LineValuesEditor::Values& values = editor.values();
    if (editor.chosen() == LineDialogButton::Ok)
        script_.replaceLine(row, formatScriptLine(values), tr("Werte eingeben"));
    else if (editor.chosen() == LineDialogButton::Drive)
        driving_.driveToValues(values);
}

void LineDialogCommands::typePosition() {
    if (!mode_.lineValuesAllowed())
        return;
    LineValuesEditor::Setup setup =
        lineValuesSetup(tr("Armilo : Position"), tr("Position anfahren"));
    // Where the robot is booked, and the gripper as last commanded.
    const TKelvRobot& robot = *driving_.robot();
    for (const int axis : JoggedAxes)
        setup.texts[axisIndex(axis)] = QString::number(robot.AxisPos(axis));
    // LineValues is used because the gripper field holds a commanded value, not a booked axis
    // position.
    setup.texts[axisIndex(GripperAxis)] =
        QString::number(state_.LineValues[axisIndex(GripperAxis)]);
    // No script row belongs to this position, so there is nothing to replace, and Drive is the one
    // choice acted on below.
    setup.replaceOffered = false;
    LineValuesEditor editor(dialogs_, setup);
    view_.showLineValues(editor);
    if (editor.chosen() == LineDialogButton::Drive)
        driving_.driveToValues(editor.values());
}
