// The About dialog: the program's name, purpose and version.
#pragma once

#include "dialogs/fixed_layout_dialog.h"

class DialogService;
class QLabel;
class QPushButton;

class TfrmAbout : public FixedLayoutDialog {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate once. `dialogs` shows what its
    // handlers let escape.
    explicit TfrmAbout(DialogService& dialogs, QWidget* parent = nullptr);

    // Sets the version and author lines.
    void FormCreate();
    void cmdEndeClick();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblName = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* cmdEnde = nullptr;
};
