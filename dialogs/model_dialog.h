// The model dialog: robot model 1-9, gripper or auxiliary motor on motor 4,
// the description and the workspace limit of each axis in pulses. Created
// once and reused, so its fields keep what the user left in them.
#pragma once

#include "dialogs/fixed_layout_dialog.h"

#include <QString>
#include <array>

struct AppState;
class DialogService;
class IniFile;
class LimitedLineEdit;
class TKelvRobot;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TfrmModell : public FixedLayoutDialog {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate once. `dialogs` shows its
    // messages and what its handlers let escape.
    TfrmModell(AppState& state, TKelvRobot& robot, IniFile& settings, DialogService& dialogs,
               QWidget* parent = nullptr);

    // Fills the fields from the application state and the robot's limits.
    // Throws ConversionError when the model name does not end in a digit.
    void FormCreate();
    void cboRobClick();
    // From the settings section `name` when it holds a key, else from the
    // built-in presets, else nothing changes.
    void LoadModelPreset(const QString& name);
    void cboZusatzClick();
    void cmdOKClick();
    void cmdEndeClick();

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
    void selectMotor4(bool gripper);
    void setGripperRowEnabled(bool enabled);
    void loadFromSection(const QString& section);

    AppState& state_;
    TKelvRobot& robot_;
    IniFile& settings_;
    DialogService& dialogs_;
    // The limit fields top to bottom, which is also the order in which OK
    // stores them; each field's tag is its axis.
    std::array<LimitedLineEdit*, 4> limitFields_{};
};
