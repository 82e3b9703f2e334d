// The interface dialog: which interface to open and on which port. Created
// once and reused; the choice is used by the next switching-on.
#pragma once

#include "dialogs/fixed_layout_dialog.h"

struct AppState;
class DialogService;
class QComboBox;
class QLabel;
class QPushButton;

class TfrmSchnitt : public FixedLayoutDialog {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate once. `dialogs` shows what its
    // handlers let escape.
    TfrmSchnitt(AppState& state, DialogService& dialogs, QWidget* parent = nullptr);

    void FormCreate();
    void cboInterfaceClick();
    void cmdOKClick();
    void cmdEndeClick();

    QLabel* lblTitel = nullptr;
    QComboBox* cboInterface = nullptr;
    QComboBox* cboPort = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEnde = nullptr;

private:
    // Judged by what the list really shows selected.
    bool chosenInterfaceUsesSerialPort() const;

    AppState& state_;
    DialogService& dialogs_;
};
