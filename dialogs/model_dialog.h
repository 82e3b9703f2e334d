// The model dialog: robot model 1-9, gripper or auxiliary motor on motor 4,
// the description and the workspace limit of each axis in pulses. Created
// once and reused, so its fields keep what the user left in them. It shows
// the form the session gives it and hands each of the user's acts to it,
// with what the fields hold.
#pragma once

#include "dialogs/fixed_layout_dialog.h"
#include "state/model_dialog_form.h"

#include <QString>
#include <array>

class DialogService;
class LimitedLineEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TfrmModell : public FixedLayoutDialog {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate once. `dialogs` shows what its
    // handlers let escape.
    TfrmModell(ModelDialogForm& form, DialogService& dialogs, QWidget* parent = nullptr);

    // Each hands the act to the form and shows the fields it then holds.
    // FormCreate throws ConversionError when the model name does not end in
    // a digit.
    void FormCreate();
    void cboRobClick();
    void cboZusatzClick();
    void cmdOKClick();
    void cmdEndeClick();

    // Forwards "Abbrechen", also for the window's close button.
    void reject() override;

    QLabel* lblTitel = nullptr;
    QComboBox* cboRob = nullptr;
    QComboBox* cboZusatz = nullptr;
    LimitedLineEdit* txtBeschreibung = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblGreifer = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    LimitedLineEdit* txtSaule = nullptr;
    LimitedLineEdit* txtArmV = nullptr;
    LimitedLineEdit* txtArmH = nullptr;
    LimitedLineEdit* txtGreifer = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEnde = nullptr;

private:
    void buildLayout();
    void connectHandlers();
    // What the fields hold now, and showing what the form holds.
    ModelDialogFields shown() const;
    void showFields();

    ModelDialogForm& form_;
    DialogService& dialogs_;
    // The limit fields top to bottom; each field's tag is its axis.
    std::array<LimitedLineEdit*, AxisCount> limitFields_{};
};
