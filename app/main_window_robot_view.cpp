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

void TfrmMain::showViewModel() {
    // The session's own start-up shows the model data before it is there.
    if (!session_ || session_->ended())
        return;
    TKelvRobot& robot = session_->robot();
    frmAnsicht_->showModel(robot.limits(), hasGripper(session_->state()));
}

void TfrmMain::placeViewWindow(const std::optional<ViewWindowPlace>& place) {
    frmAnsicht_->restorePlace(place);
}

std::optional<ViewWindowPlace> TfrmMain::viewWindowPlace() const {
    return frmAnsicht_->place();
}
