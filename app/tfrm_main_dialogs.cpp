// The "Optionen" and "About" commands: each shows its dialog modally at the
// main window's lower right corner.
#include "app/tfrm_main.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/tfrm_about.h"
#include "dialogs/tfrm_modell.h"
#include "dialogs/tfrm_schnitt.h"

void TfrmMain::setDialogs(TfrmModell* modell, TfrmSchnitt* schnitt, TfrmAbout* about) {
    frmModell_ = modell;
    frmSchnitt_ = schnitt;
    frmAbout_ = about;
}

void TfrmMain::mnuModellClick() {
    if (!frmModell_)
        return;
    showModalAt(*frmModell_, *this, 20, 16);
    ShowModelData();
}

void TfrmMain::mnuSchnittClick() {
    if (!frmSchnitt_)
        return;
    showModalAt(*frmSchnitt_, *this, 20, 16);
    ShowModelData();
}

void TfrmMain::mnuAboutClick() {
    if (frmAbout_)
        showModalAt(*frmAbout_, *this, 32, 20);
}
