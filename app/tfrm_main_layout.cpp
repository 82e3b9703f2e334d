// The main window's controls, menus and tab order. The client area below the
// menu bar is 613 x 432 pixels; every control sits at a fixed place in it.
#include "app/click_filter.h"
#include "app/tfrm_main.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/panel.h"
#include "ui/placed_controls.h"
#include "ui/shape_widget.h"
#include "ui/single_selection_list.h"
#include "ui/tag.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <optional>
#include <utility>

namespace {

// Every script line takes the same height, whatever the font asks for.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    // Keeps the width Qt works out from the text and font and replaces only the height, so a long
    // line still reports its full width to the list.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

ControlLook look(QRect geometry, const char* hint, std::optional<QFont> font = std::nullopt) {
    return {geometry, QString::fromUtf8(hint), std::move(font)};
}

// The literals hold umlauts as UTF-8, so captions and hints are decoded explicitly here and in
// look().
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect geometry,
                    const char* hint) {
    return addButton(parent, name, text(caption), look(geometry, hint));
}

// The default tag 0 suits shapes that are only displayed: isJogTag accepts 1 to 6, so a 0 reaching
// shpMotMouseDown would start no move.
ShapeWidget* shape(QWidget* parent, const char* name, ShapeWidget::Kind kind, QRect geometry,
                   const char* hint, int tag = 0) {
    auto* control = placed(new ShapeWidget(kind, parent), name, look(geometry, hint));
    control->setTag(tag);
    return control;
}

// The tag carries the whole meaning of a symbol: shpMotMouseDown derives axis and direction from
// it. Tag 4, for example, gives axis (4 + 1) / 2 = 2 and, being even, a drive to that axis's
// limit; tag 3 drives the same axis to 0.
ShapeWidget* jogSymbol(QWidget* parent, const char* name, QPoint at, const char* hint, int tag) {
    ShapeWidget* control =
        shape(parent, name, ShapeWidget::Kind::Square, {at, QSize(17, 17)}, hint, tag);
    control->setBrushColor(colours::aqua);
    return control;
}

// Returns the item it was given, so that creating, naming and storing it fit in one statement.
QAction* menuItem(QAction* item, const char* name, const char* hint) {
    named(item, name);
    // Stored with the item; the window has no status line to show it.
    item->setStatusTip(text(hint));
    return item;
}

} // namespace

// Runs first in the constructor, before connectHandlers and FormCreate, which use the controls
// made here. The order inside matters too: buildScriptArea creates pnlPosition, pnlRun and
// pnlFahren, and the picture and button builders use them as parents, so called earlier they would
// pass a null parent.
void TfrmMain::buildLayout() {
    setFont(arialFont(11));
    auto* client = named(new QWidget(this), "client");
    client->setFixedSize(613, 432);
    setCentralWidget(client);

    buildScriptArea(client);
    buildStatusArea(client);
    buildRobotPicture();
    buildScriptButtons();
    buildRunButtons();
    // Only created here. cmdActionClick starts it once the interface is open, and ShutDown stops
    // it before the robot is freed, because tmrITimer uses the robot without checking for null.
    tmrI = named(new QTimer(this), "tmrI");
    tmrI->setInterval(300);
    buildMenus();

    // Needs every listed control to exist, so it comes after all the builders.
    setTabChain({cmdAction, cmdEnde, memDaten, cmdPosSpeichern, cmdPosEinfugen, cmdPosAnfugen,
                 cmdPosLoschen, cmdScriptStarten, chkWiederholen, cmdZuruck, cmdVor, cmdAufPosition,
                 lstScript});
    // Fixed size, with the system menu and the minimize button only.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // This call replaces all window flags, and CustomizeWindowHint turns off the default title bar
    // buttons, so each wanted one must be named. Changing the flags hides a window that is already
    // visible, which is why this belongs in construction.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    cmdAction->setFocus();
}

// The title line, the script list, the two command panels beside it, the
// model data box and the panel that holds the robot picture.
void TfrmMain::buildScriptArea(QWidget* client) {
    // The text is a placeholder; FormCreate calls ShowModelData, which writes the model's name and
    // description over it.
    lblTitel =
        addLabel(client, "lblTitel", text("lblTitel"),
                 LabelLook(look({16, 16, 577, 33}, "Titel : aktuelles Modell", arialFont(21)),
                           Qt::AlignCenter)
                     .on(colours::grey));

    lstScript = placed(new SingleSelectionList(client), "lstScript",
                       look({16, 72, 265, 121}, "Script", courierFont(13)));
    lstScript->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it. At 16 pixels a row, the 121 pixel high list shows at most seven full lines.
    lstScript->setItemDelegate(new FixedRowDelegate(16, lstScript));
    // Lets the view measure one row and reuse the result; the delegate above keeps the heights
    // equal, as this requires.
    lstScript->setUniformItemSizes(true);
    // Item views and text boxes paint their background with the Base role, so that is the role to
    // recolour.
    setBackgroundColour(lstScript, colours::grey, QPalette::Base);

    pnlPosition =
        placed(new BevelPanel(client), "pnlPosition", look({288, 72, 145, 120}, "Script-Buttons"));
    // A starting colour only: SetMode hands each of the three panels its colour together with its
    // enabled state, for the first time at the end of FormCreate.
    pnlPosition->setColor(colours::grey);
    pnlRun = placed(new BevelPanel(client), "pnlRun", look({448, 72, 145, 120}, "Fahraufträge"));

    memDaten = placed(new QPlainTextEdit(text("memDaten"), client), "memDaten",
                      look({16, 208, 121, 200}, "Modelldaten", arialFont(13)));
    // Blocks typing only; ShowModelData and cmdActionClick still write to the box from code.
    memDaten->setReadOnly(true);
    // Read-only, yet in the tab order; Tab leaves it.
    memDaten->setFocusPolicy(Qt::StrongFocus);
    memDaten->setTabChangesFocus(true);
    memDaten->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memDaten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundColour(memDaten, colours::grey, QPalette::Base);

    // Parent of the whole robot picture. Disabling a Qt widget disables its children, so SetMode
    // locks jogging and the gripper labels by disabling this one panel.
    pnlFahren = placed(new BevelPanel(client), "pnlFahren",
                       look({160, 208, 273, 200}, "Fahren des Robots"));
}

// The interface lamp, the mode line and the two command buttons.
void TfrmMain::buildStatusArea(QWidget* client) {
    shpInterface = shape(client, "shpInterface", ShapeWidget::Kind::Circle, {458, 264, 20, 20},
                         "Interface-Status OK (grün)");
    // Grey means not checked yet. The first tmrITimer tick turns the lamp lime or red.
    shpInterface->setBrushColor(colours::midGrey);

    // Two writers share this label: SetMode shows the mode's name, and tmrITimer replaces it when
    // the interface check fails.
    lblPrgModus = addLabel(
        client, "lblPrgModus", text("PrgModus"),
        LabelLook(look({456, 288, 129, 20}, "Status-Hinweis", arialFont(16)), Qt::AlignCenter)
            .on(colours::aqua));

    cmdEnde =
        button(client, "cmdEnde", "Abbrechen", {456, 320, 129, 33}, "Kommando : Programm beenden");
    cmdEnde->setFont(arialFont(16));
    // cmdActionClick chooses its action by comparing this caption with "EIN" and "HALT", so a
    // changed wording must be changed there and in kModes as well. The button sits on the client
    // area, not on pnlRun, and so stays usable as HALT while mode 4 disables the panels.
    cmdAction = button(client, "cmdAction", "EIN", {456, 368, 129, 33},
                       "Kommando : Einschalten Interface, Anfahren Home, HALT");
    cmdAction->setFont(arialFont(16));
}

// The robot picture on pnlFahren: later children are drawn on top of earlier ones.
void TfrmMain::buildRobotPicture() {
    using Kind = ShapeWidget::Kind;
    QWidget* picture = pnlFahren;
    // The large shapes must come before the symbols and labels lying on them. The symbol at (152,
    // 92), for example, is wholly inside shpArmV, which starts at (144, 80) and measures 33 x 81;
    // made first, it would be covered and get no clicks.
    shpSaule = shape(picture, "shpSaule", Kind::Ellipse, {96, 144, 129, 41}, "Säule dreht(grün)");
    shpArmV = shape(picture, "shpArmV", Kind::Rectangle, {144, 80, 33, 81}, "Arm auf/ab(grün)");
    shpArmH = shape(picture, "shpArmH", Kind::Rectangle, {80, 48, 137, 25}, "Arm vor/zurück(grün)");
    shpZusatz =
        shape(picture, "shpZusatz", Kind::Rectangle, {56, 32, 17, 57}, "Greifer auf/zu(grün)");

    // Opaque in the panel's current colour, over the gripper shape.
    const QFont gripperFont = arialFont(16, true);
    lblM4Zu = addLabel(picture, "lblM4Zu", text("+"),
                       {look({59, 37, 9, 19}, "Greifer schließen, Zusatz an", gripperFont)});
    lblM4Auf = addLabel(picture, "lblM4Auf", text("-"),
                        {look({58, 69, 12, 19}, "Greifer öffnen, Zusatz an", gripperFont),
                         Qt::AlignHCenter | Qt::AlignTop});
    // lblM4Click passes the tag to SetGripper. With a gripper, 1 drives axis 4 to 0 and 0 drives
    // it to its limit; without one, the tag becomes the value given to SetMotor.
    setTag(lblM4Zu, 1);
    setTag(lblM4Auf, 0);

    // In all six names L goes with an odd tag, towards home, and R with an even one, towards the
    // limit.
    sphM2R = jogSymbol(picture, "sphM2R", {86, 52}, "Arm vor", 4);
    shpM2L = jogSymbol(picture, "shpM2L", {196, 52}, "Arm zurück", 3);
    shpM3L = jogSymbol(picture, "shpM3L", {152, 92}, "Arm auf", 5);
    shpM3R = jogSymbol(picture, "shpM3R", {152, 140}, "Arm ab", 6);
    shpM1L = jogSymbol(picture, "shpM1L", {118, 156}, "Säule links", 1);
    shpM1R = jogSymbol(picture, "shpM1R", {190, 156}, "Säule rechts", 2);

    // Transparent: the arm and the column show through.
    const Qt::Alignment centredTop = Qt::AlignHCenter | Qt::AlignTop;
    // The "0" stays until the robot first reports through OnPosition, which cmdActionClick
    // connects after opening the interface.
    const auto positionLabel = [&](const char* name, QRect geometry, const char* hint,
                                   Qt::Alignment alignment, int tag) {
        QLabel* control = addLabel(picture, name, text("0"),
                                   LabelLook(look(geometry, hint), alignment).seeThrough());
        setTag(control, tag);
        return control;
    };
    lblM2Pos =
        positionLabel("lblM2Pos", {144, 55, 30, 14}, "Positon Arm horizontal", Qt::AlignCenter, 3);
    lblM3Pos =
        positionLabel("lblM3Pos", {146, 112, 30, 14}, "Position Arm vertikal", centredTop, 2);
    lblM1Pos = positionLabel("lblM1Pos", {144, 168, 30, 14}, "Position Säule", centredTop, 1);
}

// The edit commands on pnlPosition.
void TfrmMain::buildScriptButtons() {
    const QSize wide(130, 24);
    // The ampersand makes the next letter the Alt shortcut. The four buttons here use S, E, A and
    // L; a new caption needs a letter still free in the window.
    cmdPosSpeichern = button(pnlPosition, "cmdPosSpeichern", "Position &Speichern", {{8, 8}, wide},
                             "aktuelle Position in markierte Sciptzeile speichern");
    cmdPosEinfugen = button(pnlPosition, "cmdPosEinfugen", "Position &Einfügen", {{7, 35}, wide},
                            "aktuelle Position vor markierte Scriptzeile speichern");
    cmdPosAnfugen = button(pnlPosition, "cmdPosAnfugen", "Position &Anfügen", {{7, 61}, wide},
                           "aktuelle Position am Scriptende speichern");
    cmdPosLoschen = button(pnlPosition, "cmdPosLoschen", "Position &Löschen", {{7, 88}, wide},
                           "markierte Scriptzeile löschen");
}

// The run and step commands on pnlRun.
void TfrmMain::buildRunButtons() {
    cmdScriptStarten = button(pnlRun, "cmdScriptStarten", "Script Starten", {8, 8, 130, 24},
                              "Script, beginnend bei Position 1 sequetiell abfahren");
    // Mode 4 disables pnlRun, so the user cannot clear this box during a run. The HALT branch of
    // cmdActionClick clears it instead, which ends the outer loop of cmdScriptStartenClick.
    chkWiederholen = placed(new QCheckBox(text("Wiederholen"), pnlRun), "chkWiederholen",
                            look({16, 36, 113, 17}, "Sript endlos wiederholen, Ende durch HALT"));
    cmdZuruck = button(pnlRun, "cmdZuruck", "&<", {8, 59, 60, 24},
                       "Anfahren der Position vor der markierten Scriptzeile");
    cmdVor = button(pnlRun, "cmdVor", "&>", {76, 59, 60, 24},
                    "Anfahren der Position nach der markierten Scriptzeile");
    cmdAufPosition = button(pnlRun, "cmdAufPosition", "Postion Anfahren", {8, 88, 130, 24},
                            "Anfahren der markierten Scripzeile");
    // Tags for cmdZuPositionClick: 1 and 2 match kStepBack and kStepForward, while 3 matches
    // neither and leaves the selection alone. With row 4 selected they drive to rows 3, 5 and 4.
    setTag(cmdZuruck, 1);
    setTag(cmdVor, 2);
    setTag(cmdAufPosition, 3);
}

void TfrmMain::buildMenus() {
    // QMainWindow creates its menu bar on the first call of menuBar(), and places it above the
    // central widget, outside the client's 432 pixels.
    QMenuBar* bar = named(menuBar(), "MainMenu1");
    // The menu bar keeps the system's menu font, not the window's.
    bar->setFont(QApplication::font(bar));

    mnuDatei = named(bar->addMenu(text("Datei")), "mnuDatei");
    mnuNeu = menuItem(mnuDatei->addAction(text("Neu")), "mnuNeu", "Anlengen eines neuen Scripts");
    mnuOffnen = menuItem(mnuDatei->addAction(text("&Öffnen")), "mnuOffnen",
                         "Öffnen eines vorhandenen Scripts");
    mnuSpeichern = menuItem(mnuDatei->addAction(text("&Speichern")), "mnuSpeichern",
                            "Speichern des aktuellen Scripts");
    mnuSpeichernU = menuItem(mnuDatei->addAction(text("Speichern &unter")), "mnuSpeichernU",
                             "Speichern des aktuellen Scripts unter wählbaren Namen");
    // A separator is a QAction as well, so it can be named and stored like the commands.
    N1 = menuItem(mnuDatei->addSeparator(), "N1", "");
    mnuEnde = menuItem(mnuDatei->addAction(text("Beenden")), "mnuEnde", "Beenden des Programms");

    // SetMode hides this menu from mode 2 on. Both its commands end in ShowModelData, which clears
    // memDaten and would wipe the device type and firmware lines added when the interface was
    // opened.
    mnuOPtionen = named(bar->addMenu(text("Optionen")), "mnuOPtionen");
    mnuSchnitt = menuItem(mnuOPtionen->addAction(text("&Schnittstellen ...")), "mnuSchnitt",
                          "Auswahl des Interface-Anschlusses");
    mnuModell = menuItem(mnuOPtionen->addAction(text("Modelle ...")), "mnuModell",
                         "Auswahl des aktuellen Modells");

    // A command on the menu bar itself, without a submenu.
    mnuHilfe = menuItem(bar->addAction(text("About")), "mnuHilfe", "");
}
