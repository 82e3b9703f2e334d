// Answering a real modal dialog from inside the test: the code under test
// opens it and runs its loop, and the test acts on it from there.
#pragma once

#include <functional>

class QWidget;

// Runs `act` on the modal dialog the code under test opens next, and closes
// the dialog if `act` left it open (a failed check), so that no test hangs.
void whenModalShows(std::function<void(QWidget*)> act);
