// The main window's controls and tab order. The client area below the
// menu bar is 613 x 432 pixels; every control sits at a fixed place in it.
#include "app/accessible_names.h"
#include "app/main_window_controls.h"
#include "app/main_window_menus.h"
#include "app/teaching_input/control_tags.h"
#include "ui/accessible_control.h"
#include "ui/colours.h"
#include "ui/fixed_row_delegate.h"
#include "ui/fonts.h"
#include "ui/panel.h"
#include "ui/placed_controls.h"
#include "ui/shape_widget.h"
#include "ui/single_selection_list.h"
#include "ui/tag.h"
#include "ui/warning_sign.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <utility>

namespace {

// How often the watchdog looks at the interface.
constexpr int kWatchdogIntervalMs = 300;

// The position labels' tags, as the layout gives them; no handler reads them.
enum class PositionTag : int {
    Column = 1,        // lblM1Pos
    ArmVertical = 2,   // lblM3Pos
    ArmHorizontal = 3, // lblM2Pos
};

// The window's texts, translated in the main window's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TfrmMain)
};

ControlLook look(QRect geometry, const QString& hint, std::optional<QFont> font = std::nullopt) {
    return {geometry, hint, std::move(font)};
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                    const QString& hint) {
    return addButton(parent, name, caption, look(geometry, hint));
}

// A drawn shape is a picture to a screen reader, unless it says otherwise.
ShapeWidget* shape(QWidget* parent, const char* name, ShapeWidget::Kind kind, QRect geometry,
                   const QString& hint, int tag = 0,
                   QAccessible::Role role = QAccessible::Graphic) {
    auto* control = placed(new ShapeWidget(kind, parent), name, look(geometry, hint));
    control->setTag(tag);
    setAccessibleRole(control, role);
    return control;
}

// A part of the robot picture, named by its axis and whether its motor runs.
ShapeWidget* robotPart(QWidget* parent, const char* name, ShapeWidget::Kind kind, QRect geometry,
                       const QString& hint, int axis) {
    ShapeWidget* control = shape(parent, name, kind, geometry, hint);
    control->setAccessibleName(motorName(axis, false));
    return control;
}

// Named by its direction, as its hint is; described by the keys that do the same.
ShapeWidget* jogSymbol(QWidget* parent, const char* name, QPoint at, const QString& hint,
                       JogTag tag) {
    ShapeWidget* control = shape(parent, name, ShapeWidget::Kind::Square, {at, QSize(17, 17)}, hint,
                                 static_cast<int>(tag), QAccessible::Button);
    control->setBrushColor(colours::aqua);
    control->setAccessibleName(hint);
    if (const std::optional<AxisJog> jog = jogForTag(static_cast<int>(tag)))
        control->setAccessibleDescription(jogKeysText(jog->axis, jog->direction));
    return control;
}

// "+" or "-": a button to a screen reader, named by what it does.
void gripperLabel(QLabel* label, GripperTag tag, const QString& name) {
    setTag(label, static_cast<int>(tag));
    setAccessibleRole(label, QAccessible::Button);
    label->setAccessibleName(name);
    if (const std::optional<GripperCommand> command = gripperForTag(static_cast<int>(tag)))
        label->setAccessibleDescription(gripperKeysText(*command));
}

// The title line, the script list, the two command panels beside it, the
// model data box and the panel that holds the robot picture.
void buildScriptArea(MainWindowControls& c, QWidget* client) {
    c.lblTitel = addLabel(
        client, "lblTitel", text("lblTitel"),
        LabelLook(look({16, 16, 577, 33}, Texts::tr("Titel : aktuelles Modell"), arialFont(21)),
                  Qt::AlignCenter)
            .on(colours::grey));

    c.lstScript = placed(new SingleSelectionList(client), "lstScript",
                         look({16, 72, 265, 121}, Texts::tr("Script"), courierFont(13)));
    c.lstScript->setSelectionMode(QAbstractItemView::SingleSelection);
    c.lstScript->setItemDelegate(new FixedRowDelegate(16, c.lstScript));
    c.lstScript->setUniformItemSizes(true);
    c.lstScript->setAccessibleName(c.lstScript->toolTip());
    setBackgroundColour(c.lstScript, colours::grey, QPalette::Base);

    c.pnlPosition = placed(new BevelPanel(client), "pnlPosition",
                           look({288, 72, 145, 120}, Texts::tr("Script-Buttons")));
    c.pnlPosition->setColor(colours::grey);
    c.pnlRun = placed(new BevelPanel(client), "pnlRun",
                      look({448, 72, 145, 120}, Texts::tr("Fahraufträge")));

    c.memDaten = placed(new QPlainTextEdit(text("memDaten"), client), "memDaten",
                        look({16, 208, 121, 200}, Texts::tr("Modelldaten"), arialFont(13)));
    c.memDaten->setReadOnly(true);
    c.memDaten->setAccessibleName(c.memDaten->toolTip());
    // Read-only, yet in the tab order; Tab leaves it.
    c.memDaten->setFocusPolicy(Qt::StrongFocus);
    c.memDaten->setTabChangesFocus(true);
    c.memDaten->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.memDaten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundColour(c.memDaten, colours::grey, QPalette::Base);

    c.pnlFahren = placed(new BevelPanel(client), "pnlFahren",
                         look({160, 208, 273, 200}, Texts::tr("Fahren des Robots")));
    // Groups named by their hints.
    for (BevelPanel* panel : {c.pnlPosition, c.pnlRun, c.pnlFahren}) {
        setAccessibleRole(panel, QAccessible::Grouping);
        panel->setAccessibleName(panel->toolTip());
    }
}

// The interface lamp, the mode line and the two command buttons.
void buildStatusArea(MainWindowControls& c, QWidget* client) {
    c.shpInterface = shape(client, "shpInterface", ShapeWidget::Kind::Circle, {458, 264, 20, 20},
                           Texts::tr("Interface-Status OK (grün)"));
    c.shpInterface->setBrushColor(colours::midGrey);
    // Its name says its state; AT-SPI has no role for a lamp that Qt gives.
    c.shpInterface->setAccessibleName(lampName(LampState::Off));

    c.lblPrgModus =
        addLabel(client, "lblPrgModus", text("PrgModus"),
                 LabelLook(look({456, 288, 129, 20}, Texts::tr("Status-Hinweis"), arialFont(16)),
                           Qt::AlignCenter)
                     .on(colours::aqua));

    c.cmdEnde = button(client, "cmdEnde", Texts::tr("Abbrechen"), {456, 320, 129, 33},
                       Texts::tr("Kommando : Programm beenden"));
    c.cmdEnde->setFont(arialFont(16));
    c.cmdAction = button(client, "cmdAction", Texts::tr("EIN"), {456, 368, 129, 33},
                         Texts::tr("Kommando : Einschalten Interface, Anfahren Home, HALT"));
    c.cmdAction->setFont(arialFont(16));
}

// The robot picture on c.pnlFahren: later children are drawn on top of earlier ones.
void buildRobotPicture(MainWindowControls& c) {
    using Kind = ShapeWidget::Kind;
    QWidget* picture = c.pnlFahren;
    c.shpSaule = robotPart(picture, "shpSaule", Kind::Ellipse, {96, 144, 129, 41},
                           Texts::tr("Säule dreht(grün)"), ColumnAxis);
    c.shpArmV = robotPart(picture, "shpArmV", Kind::Rectangle, {144, 80, 33, 81},
                          Texts::tr("Arm auf/ab(grün)"), ArmVerticalAxis);
    c.shpArmH = robotPart(picture, "shpArmH", Kind::Rectangle, {80, 48, 137, 25},
                          Texts::tr("Arm vor/zurück(grün)"), ArmHorizontalAxis);
    c.shpZusatz = robotPart(picture, "shpZusatz", Kind::Rectangle, {56, 32, 17, 57},
                            Texts::tr("Greifer auf/zu(grün)"), GripperAxis);

    // Opaque in the panel's current colour, over the gripper shape.
    const QFont gripperFont = arialFont(16, true);
    c.lblM4Zu =
        addLabel(picture, "lblM4Zu", text("+"),
                 {look({59, 37, 9, 19}, Texts::tr("Greifer schließen, Zusatz an"), gripperFont)});
    c.lblM4Auf =
        addLabel(picture, "lblM4Auf", text("-"),
                 {look({58, 69, 12, 19}, Texts::tr("Greifer öffnen, Zusatz an"), gripperFont),
                  Qt::AlignHCenter | Qt::AlignTop});
    gripperLabel(c.lblM4Zu, GripperTag::Close, Texts::tr("Greifer schließen, Zusatz an"));
    gripperLabel(c.lblM4Auf, GripperTag::Open, Texts::tr("Greifer öffnen, Zusatz aus"));

    c.sphM2R = jogSymbol(picture, "sphM2R", {86, 52}, Texts::tr("Arm vor"), JogTag::ArmForward);
    c.shpM2L = jogSymbol(picture, "shpM2L", {196, 52}, Texts::tr("Arm zurück"), JogTag::ArmBack);
    c.shpM3L = jogSymbol(picture, "shpM3L", {152, 92}, Texts::tr("Arm auf"), JogTag::ArmUp);
    c.shpM3R = jogSymbol(picture, "shpM3R", {152, 140}, Texts::tr("Arm ab"), JogTag::ArmDown);
    c.shpM1L =
        jogSymbol(picture, "shpM1L", {118, 156}, Texts::tr("Säule links"), JogTag::ColumnLeft);
    c.shpM1R =
        jogSymbol(picture, "shpM1R", {190, 156}, Texts::tr("Säule rechts"), JogTag::ColumnRight);

    // Transparent: the arm and the column show through. Named by their axis;
    // the number is their value.
    const Qt::Alignment centredTop = Qt::AlignHCenter | Qt::AlignTop;
    const auto positionLabel = [&](const char* name, QRect geometry, const QString& hint,
                                   Qt::Alignment alignment, PositionTag tag,
                                   const QString& axisName) {
        QLabel* control = addLabel(picture, name, text("0"),
                                   LabelLook(look(geometry, hint), alignment).seeThrough());
        setTag(control, static_cast<int>(tag));
        setNumberLabel(control);
        control->setAccessibleName(axisName);
        return control;
    };
    c.lblM2Pos = positionLabel("lblM2Pos", {144, 55, 30, 14}, Texts::tr("Positon Arm horizontal"),
                               Qt::AlignCenter, PositionTag::ArmHorizontal,
                               Texts::tr("Position Arm horizontal"));
    c.lblM3Pos =
        positionLabel("lblM3Pos", {146, 112, 30, 14}, Texts::tr("Position Arm vertikal"),
                      centredTop, PositionTag::ArmVertical, Texts::tr("Position Arm vertikal"));
    c.lblM1Pos = positionLabel("lblM1Pos", {144, 168, 30, 14}, Texts::tr("Position Säule"),
                               centredTop, PositionTag::Column, Texts::tr("Position Säule"));
}

// The sign that the booked positions are not sure: in the free band above the
// robot picture, on top of its panel but not on it, so that a disabled panel
// does not grey it out. Hidden once a home run has completed.
void buildPositionsSign(MainWindowControls& c, QWidget* client) {
    c.lblPositionsNotSure =
        placed(new WarningSign(Texts::tr("Positionen unsicher: Home anfahren"), client),
               "lblPositionsNotSure",
               look({168, 213, 257, 20},
                    Texts::tr("Die Positionen stimmen erst nach einer vollständigen Home-Fahrt"),
                    arialFont(12, true)));
}

// The edit commands on c.pnlPosition.
void buildScriptButtons(MainWindowControls& c) {
    const QSize wide(130, 24);
    c.cmdPosSpeichern =
        button(c.pnlPosition, "cmdPosSpeichern", Texts::tr("Position &Speichern"), {{8, 8}, wide},
               Texts::tr("aktuelle Position in markierte Sciptzeile speichern"));
    c.cmdPosEinfugen =
        button(c.pnlPosition, "cmdPosEinfugen", Texts::tr("Position &Einfügen"), {{7, 35}, wide},
               Texts::tr("aktuelle Position vor markierte Scriptzeile speichern"));
    c.cmdPosAnfugen =
        button(c.pnlPosition, "cmdPosAnfugen", Texts::tr("Position &Anfügen"), {{7, 61}, wide},
               Texts::tr("aktuelle Position am Scriptende speichern"));
    c.cmdPosLoschen = button(c.pnlPosition, "cmdPosLoschen", Texts::tr("Position &Löschen"),
                             {{7, 88}, wide}, Texts::tr("markierte Scriptzeile löschen"));
}

// The run and step commands on c.pnlRun.
void buildRunButtons(MainWindowControls& c) {
    c.cmdScriptStarten =
        button(c.pnlRun, "cmdScriptStarten", Texts::tr("Script Starten"), {8, 8, 130, 24},
               Texts::tr("Script, beginnend bei Position 1 sequetiell abfahren"));
    c.chkWiederholen =
        placed(new QCheckBox(Texts::tr("Wiederholen"), c.pnlRun), "chkWiederholen",
               look({16, 36, 113, 17}, Texts::tr("Sript endlos wiederholen, Ende durch HALT")));
    c.cmdZuruck = button(c.pnlRun, "cmdZuruck", "&<", {8, 59, 60, 24},
                         Texts::tr("Anfahren der Position vor der markierten Scriptzeile"));
    c.cmdVor = button(c.pnlRun, "cmdVor", "&>", {76, 59, 60, 24},
                      Texts::tr("Anfahren der Position nach der markierten Scriptzeile"));
    // Their captions are signs; a screen reader says what they do.
    c.cmdZuruck->setAccessibleName(Texts::tr("Vorige Zeile anfahren"));
    c.cmdVor->setAccessibleName(Texts::tr("Nächste Zeile anfahren"));
    c.cmdAufPosition = button(c.pnlRun, "cmdAufPosition", Texts::tr("Postion Anfahren"),
                              {8, 88, 130, 24}, Texts::tr("Anfahren der markierten Scripzeile"));
    setTag(c.cmdZuruck, static_cast<int>(StepTag::Back));
    setTag(c.cmdVor, static_cast<int>(StepTag::Forward));
    setTag(c.cmdAufPosition, static_cast<int>(StepTag::Selected));
}

} // namespace

MainWindowControls buildMainWindow(QMainWindow& window) {
    MainWindowControls c;
    window.setFont(arialFont(11));
    auto* client = named(new QWidget(&window), "client");
    client->setFixedSize(613, 432);
    window.setCentralWidget(client);

    buildScriptArea(c, client);
    buildStatusArea(c, client);
    buildRobotPicture(c);
    buildPositionsSign(c, client);
    buildScriptButtons(c);
    buildRunButtons(c);
    c.tmrI = named(new QTimer(&window), "tmrI");
    c.tmrI->setInterval(kWatchdogIntervalMs);
    buildMainWindowMenus(c, window);

    setTabChain({c.cmdAction, c.cmdEnde, c.memDaten, c.cmdPosSpeichern, c.cmdPosEinfugen,
                 c.cmdPosAnfugen, c.cmdPosLoschen, c.cmdScriptStarten, c.chkWiederholen,
                 c.cmdZuruck, c.cmdVor, c.cmdAufPosition, c.lstScript});
    // Fixed size, with the system menu and the minimize button only.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    c.cmdAction->setFocus();
    return c;
}
