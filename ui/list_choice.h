// A drop-down list's handler runs only when the user changes its selection,
// with the mouse, the keys or the wheel. Choosing the entry that is already
// shown changes nothing, and selections made in code run no handler.
#pragma once

#include <functional>

class DialogService;
class QComboBox;
class QObject;

// Runs `handler` (in `context`), through the exception guard, each time the
// user changes the selection.
void onUserChoice(QComboBox* list, QObject* context, DialogService& dialogs,
                  std::function<void()> handler);

// Selects entry `index` (-1 for none) without running the user's handler;
// every selection made in code goes through here, so that the list knows
// which entry it shows.
void selectFromCode(QComboBox* list, int index);
