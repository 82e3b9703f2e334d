// The "Optionen" and "About" commands and the line dialog: each shows its
// dialog modally near the main window's lower right corner, never over a
// motion under way.
#include "app/main_window.h"
#include "app/teach_in/teach_in_session.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/fixed_layout_dialog.h"
#include "dialogs/interface_dialog.h"
#include "dialogs/line_dialog.h"
#include "dialogs/model_dialog.h"

namespace {

// How far in from the main window's right edge and up from its bottom edge
// each dialog's frame opens.
struct DialogGap {
    int right;
    int bottom;
};
constexpr DialogGap kOptionsDialogGap{20, 16};
constexpr DialogGap kAboutDialogGap{32, 20};

void showNearCorner(FixedLayoutDialog& dialog, QWidget& mainWindow, DialogGap gap) {
    showModalAt(dialog, mainWindow, gap.right, gap.bottom);
}

} // namespace

void TfrmMain::setDialogs(TfrmModell* modell, TfrmSchnitt* schnitt, TfrmAbout* about) {
    frmModell_ = modell;
    frmSchnitt_ = schnitt;
    frmAbout_ = about;
}

void TfrmMain::mnuModellClick() {
    if (!frmModell_ || session_->motionUnderWay())
        return;
    showNearCorner(*frmModell_, *this, kOptionsDialogGap);
    session_->ShowModelData();
}

void TfrmMain::mnuSchnittClick() {
    if (!frmSchnitt_ || session_->motionUnderWay())
        return;
    showNearCorner(*frmSchnitt_, *this, kOptionsDialogGap);
    session_->ShowModelData();
}

void TfrmMain::mnuSpracheClick() {
    session_->chooseLanguage();
}

void TfrmMain::mnuAboutClick() {
    // Its event loop would hold up a jog's wait: refused as the line dialog is.
    if (frmAbout_ && !session_->motionUnderWay())
        showNearCorner(*frmAbout_, *this, kAboutDialogGap);
}

// Made at its first showing and reused, as the other dialogs are.
void TfrmMain::showLineValues(LineValuesForm& form) {
    if (!frmZeile_)
        frmZeile_ = std::make_unique<TfrmZeile>(dialogs_);
    frmZeile_->showForm(form);
    showNearCorner(*frmZeile_, *this, kOptionsDialogGap);
}
