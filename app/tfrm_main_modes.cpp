// Operating modes, the action button and the live displays: the mode
// display, the model data box and title line, the interface watchdog, and
// the position labels and motor colours that follow every move.
#include "app/motion_scope.h"
#include "app/tfrm_main.h"
#include "robot/kelvra_exception.h"
#include "robot/library_failure.h"
#include "ui/colours.h"
#include "ui/dialog_service.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace {

// What the "Optionen" menu does on entering a mode. Once hidden it stays
// hidden: model and interface are chosen before the interface is on.
enum class OptionsMenu { Enable, Hide };

struct PanelState {
    bool enabled;
    bool grey; // otherwise button face
};

struct ModeEntry {
    const char* prgModus;
    const char* actionCaption; // the action button is enabled in every mode
    const char* endeCaption;
    bool endeEnabled;
    PanelState fahren;
    PanelState position;
    PanelState run;
    bool dateiEnabled;
    OptionsMenu options;
    bool hilfeEnabled;
};

// Modes 1 to 4. Every mode sets exactly these entries and nothing else.
constexpr std::array<ModeEntry, 4> kModes{{
    {"EINschalten",
     "EIN",
     "Abbrechen",
     true,
     {false, false},
     {false, false},
     {false, false},
     true,
     OptionsMenu::Enable,
     true},
    {"Home anfahren",
     "STARTEN",
     "ENDE",
     true,
     {false, false},
     {false, false},
     {true, false},
     true,
     OptionsMenu::Hide,
     true},
    {"TeachIn",
     "HOME",
     "ENDE",
     true,
     {true, true},
     {true, true},
     {true, true},
     true,
     OptionsMenu::Hide,
     true},
    {"RUN",
     "HALT",
     "ENDE",
     false,
     {false, false},
     {false, false},
     {false, false},
     false,
     OptionsMenu::Hide,
     false},
}};

void applyPanel(BevelPanel& panel, PanelState state) {
    panel.setState(state.enabled, state.grey ? colours::grey : buttonFaceColour());
}

QString numberText(int32_t value) {
    return QString::number(value);
}

const QColor& motorColour(int32_t outputs, int motor) {
    // Motor n is switched on when bit 2n-2 or 2n-1 of the output word is set.
    const int32_t bits = 3 << (2 * (motor - 1));
    return (outputs & bits) != 0 ? colours::lime : colours::white;
}

} // namespace

void TfrmMain::SetMode(uint8_t mode) {
    if (mode < 1 || mode > kModes.size())
        return;
    const ModeEntry& entry = kModes[mode - 1];
    lblPrgModus->setText(QString::fromUtf8(entry.prgModus));
    cmdAction->setText(QString::fromUtf8(entry.actionCaption));
    cmdAction->setEnabled(true);
    cmdEnde->setText(QString::fromUtf8(entry.endeCaption));
    cmdEnde->setEnabled(entry.endeEnabled);
    applyPanel(*pnlFahren, entry.fahren);
    applyPanel(*pnlPosition, entry.position);
    applyPanel(*pnlRun, entry.run);
    mnuDatei->menuAction()->setEnabled(entry.dateiEnabled);
    if (entry.options == OptionsMenu::Enable)
        mnuOPtionen->menuAction()->setEnabled(true);
    else
        mnuOPtionen->menuAction()->setVisible(false);
    mnuHilfe->setEnabled(entry.hilfeEnabled);
    state_.Mode = mode;
}

void TfrmMain::cmdActionClick() {
    // The caption, not the mode, decides: it is what the user saw when clicking,
    // and the mode table sets both together.
    const QString caption = cmdAction->text();
    if (caption == QStringLiteral("EIN")) {
        try {
            if (state_.InterfaceTyp == kelvio40::IntelligentIfType)
                robot_->OpenInterfaceCOM(state_.InterfaceTyp, state_.InterfaceNr,
                                         kelvio40::SerialOpenArgument, true);
            else
                robot_->OpenInterfaceUSB(state_.InterfaceTyp, state_.InterfaceNr, true);
        } catch (const KelvraException&) {
            // The box says what failed; why, in the library's or the loader's
            // words, is there for the user who asks for the details.
            showErrorBox(QStringLiteral("Inpterfaceproblem mit : ") + state_.InterfaceName,
                         QString::fromStdString(libraryFailureText(library_)));
            cmdAction->setFocus();
            // Runs the shutdown sequence; the robot is gone afterwards.
            close();
            return;
        }
        // One ActDevice per line, on purpose: the library is asked for the
        // device data twice, in this order, and the tests pin that sequence.
        memDaten->appendPlainText(QStringLiteral("Typ : ") +
                                  numberText(robot_->ActDevice().DeviceType));
        memDaten->appendPlainText(QStringLiteral("Version ") +
                                  QString::fromStdString(robot_->ActDevice().Firmware));
        robot_->OnPosition = [this](TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3,
                                    int32_t p4) { ShowPositions(robot, p1, p2, p3, p4); };
        tmrI->start();
        SetMode(2);
    } else if (caption == QStringLiteral("HALT")) {
        // The motion running inside the event pump sees the request at its next poll.
        robot_->HaltRequest = true;
        chkWiederholen->setChecked(false);
        SetMode(3);
    } else {
        // HOME by key while a jog is held would start a home run over it.
        if (!motionAllowed())
            return;
        SetMode(4);
        DriveHome();
        SetMode(3);
    }
}

void TfrmMain::DriveHome() {
    MotionScope motion(motionDepth_);
    robot_->HaltRequest = false;
    robot_->MoveHome();
    robot_->ClearMotors();
    state_.LineValues = {0, 0, 0, 0};
}

void TfrmMain::tmrITimer() {
    if (robot_->CheckInterface()) {
        shpInterface->setBrushColor(colours::lime);
        return;
    }
    // Only reports: the mode stays, and a running motion goes on.
    shpInterface->setBrushColor(colours::red);
    lblPrgModus->setText(QStringLiteral("Interface defekt"));
    cmdAction->setFocus();
}

void TfrmMain::ShowPositions(TKelvRobot& robot, int32_t p1, int32_t p2, int32_t p3, int32_t) {
    const int32_t outputs = robot.Outputs();
    lblM1Pos->setText(numberText(p1));
    shpSaule->setBrushColor(motorColour(outputs, 1));
    lblM2Pos->setText(numberText(p2));
    shpArmH->setBrushColor(motorColour(outputs, 2));
    lblM3Pos->setText(numberText(p3));
    shpArmV->setBrushColor(motorColour(outputs, 3));
    shpZusatz->setBrushColor(motorColour(outputs, 4));
}

void TfrmMain::ShowModelData() {
    lblTitel->setText(state_.RobModel + QStringLiteral(" : ") + state_.RobText);
    memDaten->clear();
    const auto line = [this](const QString& text) { memDaten->appendPlainText(text); };
    line(QStringLiteral("Modell : ") + state_.RobModel);
    line(QStringLiteral("Arbeitsraum"));
    line(QStringLiteral("Säule : ") + numberText(robot_->AxisLimit(1)));
    line(QStringLiteral("ArmH : ") + numberText(robot_->AxisLimit(2)));
    line(QStringLiteral("ArmV : ") + numberText(robot_->AxisLimit(3)));
    if (hasGripper(state_))
        line(QStringLiteral("Greifer : ") + numberText(robot_->AxisLimit(4)));
    line(QStringLiteral("Interface : "));
    line(state_.InterfaceName);
}
