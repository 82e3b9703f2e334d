// The window "Ansicht" as the main window has it: made with the main window,
// opened by its menu item and F3 in every mode, told what the session
// reports, and placed where the settings file keeps it.
#include "app/main_window.h"
#include "app/teach_in/teach_in_session.h"
#include "app/view_window.h"

void TfrmMain::makeViewWindow() {
    frmAnsicht_ = new TfrmAnsicht(*this);
}

void TfrmMain::mnuAnsichtClick() {
    frmAnsicht_->open();
}

void TfrmMain::showRobotModel(const AxisValues& limits, bool gripper) {
    frmAnsicht_->showModel(limits, gripper);
}

void TfrmMain::placeViewWindow(const std::optional<ViewWindowPlace>& place) {
    frmAnsicht_->restorePlace(place);
}

std::optional<ViewWindowPlace> TfrmMain::viewWindowPlace() const {
    return frmAnsicht_->place();
}
