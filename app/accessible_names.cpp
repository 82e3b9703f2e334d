/*
 * Composes the phrases for the lamp, the motors, the jog symbols and the gripper labels. Key
 * phrases pass through two helpers: one names a single key, the other joins a Ctrl combination
 * with a keypad key. An axis that has no name or no jog keys yields an empty string instead of a
 * half-filled phrase.
 */
#include "app/accessible_names.h"

#include "app/teach_in/line_values_editor.h"
#include "app/teaching_input/teach_keys.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace {

// Translated in the main window's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TfrmMain)
};

// As the window's menus show keys: in the program's language, from Qt's own texts.
QString keyText(QKeyCombination keys) {
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

QString keysText(int withControl, int keypad) {
    // Both names go into one arg call, so a "%" in a key's name is not taken for a placeholder.
    return Texts::tr("%1, Ziffernblock %2")
        .arg(keyText(Qt::CTRL | static_cast<Qt::Key>(withControl)),
             keyText(static_cast<Qt::Key>(keypad)));
}

} // namespace

QString lampName(LampState state) {
    switch (state) {
    case LampState::Answers:
        return Texts::tr("Interface: antwortet");
    case LampState::NoAnswer:
        return Texts::tr("Interface: antwortet nicht");
    case LampState::Off:
        break;
    }
    // Reached through Off.
    return Texts::tr("Interface: nicht eingeschaltet");
}

QString motorName(int axis, bool runs) {
    const QString part = axisName(axis);
    if (part.isEmpty())
        return {};
    return runs ? Texts::tr("%1, Motor läuft").arg(part) : Texts::tr("%1, Motor steht").arg(part);
}

QString jogKeysText(int axis, AxisDirection direction) {
    const std::optional<JogKeys> keys = jogKeysFor(axis, direction);
    if (!keys)
        return {};
    return Texts::tr("%1 (mit Umschalt: ein Impuls)").arg(keysText(keys->arrow, keys->keypad));
}

QString gripperKeysText(GripperCommand command) {
    // One key code serves both halves: with Ctrl, and on the keypad.
    const int key = gripperKeyFor(command);
    return keysText(key, key);
}
