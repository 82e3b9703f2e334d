// The window "Ansicht" as the main window has it: made with the main window,
// after the session it listens to, and opened by its menu item and F3 in
// every mode. The main window tells it nothing.
#include "app/main_window.h"
#include "app/teach_in/teach_in_session.h"
#include "app/view_window.h"

void TfrmMain::makeViewWindow() {
    frmAnsicht_ = new TfrmAnsicht(*this, session_->script(), session_->robotView());
}

void TfrmMain::mnuAnsichtClick() {
    frmAnsicht_->open();
}
