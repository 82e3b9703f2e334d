// What the main window shows of its session: the mode table, the caption,
// the model data, the positions and motor colours, the interface lamp; and
// what the session asks of the window.
#include "app/accessible_names.h"
#include "app/main_window.h"

#include "ui/accessible_control.h"
#include "ui/colours.h"
#include "ui/frame_placement.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"
#include "ui/warning_sign.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>

namespace {

// What the "Optionen" menu does on entering a mode. Once hidden it stays
// hidden: model and interface are chosen before the interface is on.
enum class OptionsMenu { Enable, Hide };

// Enabled and grey are set apart from each other: in mode 2 the run panel is enabled yet keeps the
// button face, in mode 3 it is enabled and grey.
struct PanelState {
    bool enabled;
    bool grey; // otherwise button face
};

struct ModeEntry {
    OperatingMode mode;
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

// The modes the display shows. Every mode sets exactly these entries and
// nothing else. The texts are translated as they are shown.
constexpr auto kModes = std::to_array<ModeEntry>({
    {OperatingMode::SwitchOn,
     QT_TRANSLATE_NOOP("TfrmMain", "EINschalten"),
     QT_TRANSLATE_NOOP("TfrmMain", "EIN"),
     QT_TRANSLATE_NOOP("TfrmMain", "Abbrechen"),
     true,
     {false, false},
     {false, false},
     {false, false},
     true,
     OptionsMenu::Enable,
     true},
    {OperatingMode::Home,
     QT_TRANSLATE_NOOP("TfrmMain", "Home anfahren"),
     QT_TRANSLATE_NOOP("TfrmMain", "STARTEN"),
     QT_TRANSLATE_NOOP("TfrmMain", "ENDE"),
     true,
     {false, false},
     {false, false},
     {true, false},
     true,
     OptionsMenu::Hide,
     true},
    {OperatingMode::TeachIn,
     QT_TRANSLATE_NOOP("TfrmMain", "TeachIn"),
     QT_TRANSLATE_NOOP("TfrmMain", "HOME"),
     QT_TRANSLATE_NOOP("TfrmMain", "ENDE"),
     true,
     {true, true},
     {true, true},
     {true, true},
     true,
     OptionsMenu::Hide,
     true},
    {OperatingMode::Run,
     QT_TRANSLATE_NOOP("TfrmMain", "RUN"),
     QT_TRANSLATE_NOOP("TfrmMain", "HALT"),
     QT_TRANSLATE_NOOP("TfrmMain", "ENDE"),
     false,
     {false, false},
     {false, false},
     {false, false},
     false,
     OptionsMenu::Hide,
     false},
});

const ModeEntry* modeEntry(OperatingMode mode) {
    const auto found = std::find_if(kModes.begin(), kModes.end(),
                                    [mode](const ModeEntry& entry) { return entry.mode == mode; });
    return found != kModes.end() ? &*found : nullptr;
}

void applyPanel(BevelPanel& panel, PanelState state) {
    panel.setState(state.enabled, state.grey ? colours::grey : buttonFaceColour());
}

// A part of the robot picture: lime while its motor runs, and named so.
void showMotor(ShapeWidget& part, int axis, bool runs) {
    part.setBrushColor(runs ? colours::lime : colours::white);
    updateAccessibleName(&part, motorName(axis, runs));
}

} // namespace

// Applies one row of the table to the whole window. A mode without a row changes nothing, not even
// shownMode_, so the window stays in the last mode it could show.
void TfrmMain::showMode(OperatingMode mode) {
    const ModeEntry* entry = modeEntry(mode);
    if (!entry)
        return;
    shownMode_ = mode;
    // This also takes away the fault text that showInterfaceLamp may have left in the label.
    ui_.lblPrgModus->setText(tr(entry->prgModus));
    ui_.cmdAction->setText(tr(entry->actionCaption));
    ui_.cmdAction->setEnabled(true);
    ui_.cmdEnde->setText(tr(entry->endeCaption));
    ui_.cmdEnde->setEnabled(entry->endeEnabled);
    applyPanel(*ui_.pnlFahren, entry->fahren);
    applyPanel(*ui_.pnlPosition, entry->position);
    applyPanel(*ui_.pnlRun, entry->run);
    ui_.mnuDatei->menuAction()->setEnabled(entry->dateiEnabled);
    if (entry->options == OptionsMenu::Enable)
        ui_.mnuOPtionen->menuAction()->setEnabled(true);
    else
        ui_.mnuOPtionen->menuAction()->setVisible(false);
    ui_.mnuHilfe->setEnabled(entry->hilfeEnabled);
}

void TfrmMain::showCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TfrmMain::showModelData(const QString& title, const QStringList& lines) {
    ui_.lblTitel->setText(title);
    ui_.memDaten->clear();
    for (const QString& line : lines)
        ui_.memDaten->appendPlainText(line);
}

void TfrmMain::addModelDataLine(const QString& line) {
    ui_.memDaten->appendPlainText(line);
}

void TfrmMain::showMotion(const MotionReport& report) {
    showNumber(ui_.lblM1Pos, report.positions[axisIndex(ColumnAxis)]);
    showMotor(*ui_.shpSaule, ColumnAxis, report.motorRuns[axisIndex(ColumnAxis)]);
    showNumber(ui_.lblM2Pos, report.positions[axisIndex(ArmHorizontalAxis)]);
    showMotor(*ui_.shpArmH, ArmHorizontalAxis, report.motorRuns[axisIndex(ArmHorizontalAxis)]);
    showNumber(ui_.lblM3Pos, report.positions[axisIndex(ArmVerticalAxis)]);
    showMotor(*ui_.shpArmV, ArmVerticalAxis, report.motorRuns[axisIndex(ArmVerticalAxis)]);
    // The gripper's position is not shown.
    showMotor(*ui_.shpZusatz, GripperAxis, report.motorRuns[axisIndex(GripperAxis)]);
}

void TfrmMain::showPositionsSure(bool sure) {
    ui_.lblPositionsNotSure->setVisible(!sure);
}

void TfrmMain::showInterfaceLamp(bool answers) {
    // The name says what the colour shows.
    updateAccessibleName(ui_.shpInterface,
                         lampName(answers ? LampState::Answers : LampState::NoAnswer));
    if (answers) {
        ui_.shpInterface->setBrushColor(colours::lime);
        return;
    }
    ui_.shpInterface->setBrushColor(colours::red);
    // Until the next mode change.
    ui_.lblPrgModus->setText(tr("Interface defekt"));
}

void TfrmMain::focusActionButton() {
    ui_.cmdAction->setFocus();
}

// Starting a timer that already runs begins its interval anew, so repeated calls with true put off
// the next tick.
void TfrmMain::setWatchdogRunning(bool running) {
    if (running)
        ui_.tmrI->start();
    else
        ui_.tmrI->stop();
}

bool TfrmMain::repeatChecked() const {
    return ui_.chkWiederholen->isChecked();
}

void TfrmMain::uncheckRepeat() {
    ui_.chkWiederholen->setChecked(false);
}

// The placement function is offered the window's size but ignores it: the corner is given
// outright.
void TfrmMain::placeWindow(QPoint topLeft) {
    placeFrame(*this, [topLeft](QSize) { return topLeft; });
}

// For a window of its own, pos() is the corner of the frame with the title bar, not of the area
// inside it as geometry() gives.
QPoint TfrmMain::windowPosition() const {
    return pos();
}

// Closing goes through the close event, which can be refused, for instance while a motion runs, so
// the window may still be open afterwards.
void TfrmMain::requestClose() {
    close();
}
