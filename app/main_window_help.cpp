// The user guide as the main window has it: opened by "Hilfe" and F1 in
// every mode, also during a motion; made at its first showing and reused.
#include "app/help_window.h"
#include "app/main_window.h"

void TfrmMain::mnuAnleitungClick() {
    if (!frmAnleitung_)
        frmAnleitung_ = new TfrmAnleitung(*this);
    frmAnleitung_->open();
}
