// Helpers for driving the configuration dialogs as a user would.
#pragma once

#include "tests/support/scripted_dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

// Shows the messages of a dialog whose test does not look at them.
ScriptedDialogs& quietDialogs();

// The user picks entry `index` from the list: the selection changes and the
// list reports the choice, as its drop-down does.
inline void userChooses(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The user opens the list's drop-down, moves to entry `index` with the arrow
// keys and takes it with Enter; the list must be on screen.
void userPicksFromDropDown(QComboBox* list, int index);

// The user empties the field and types `text`.
void userTypes(QLineEdit* field, const QString& text);
