// The main window's layout: places, captions, hints, tags, fonts, colours,
// menus and tab order.
#include "tests/app/main_window_fixture.h"
#include "tests/app/main_window_places.h"
#include "ui/colours.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"
#include "ui/tag.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The search covers all descendants, not just direct children, and gives null for an unknown name,
// so the caller can assert on it before touching the widget.
QWidget* widgetNamed(TfrmMain& frm, const char* name) {
    return frm.findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

// One pass over a table: each row names a control, its parent, its geometry and its hint. The
// trace adds the control's name to a failure, as the checks themselves show only values.
TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThem) {
    TfrmMain& window = open();
    for (const Place& place : kMainWindowPlaces) {
        SCOPED_TRACE(place.name);
        QWidget* widget = widgetNamed(window, place.name);
        // Ends the whole test at the first missing control, since the lines below dereference it;
        // the rows after it then go unchecked.
        ASSERT_NE(widget, nullptr);
        // A widget's geometry counts from its parent's top left corner, so the numbers on the next
        // line mean the intended place only under this parent.
        EXPECT_EQ(widget->parentWidget()->objectName(), place.parent);
        EXPECT_EQ(widget->geometry(), place.geometry);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(place.hint));
    }
}

// The size checked is that of the central widget, without menu bar and window frame, so a taller
// menu bar moves the client area down but must not shrink it.
TEST_F(MainWindowTest, WindowHasAFixedClientAreaBelowTheMenuBar) {
    TfrmMain& window = open();
    QWidget* client = window.centralWidget();
    EXPECT_EQ(client->size(), QSize(613, 432));
    // QRect's bottom is top + height - 1, hence the + 1: a menu bar at 0 and 19 high has its
    // bottom at 18, and the client area starts at 19.
    EXPECT_EQ(client->geometry().top(), window.menuBar()->geometry().bottom() + 1);
    // Equal limits are what keep the user from resizing the window; the missing maximize button
    // alone would not.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    // Set in pixels, so the text keeps its size beside controls placed in pixels; for a font set
    // in points pixelSize() would give -1.
    EXPECT_EQ(window.font().pixelSize(), 11);
}

// Colours are read from the palettes and brushes as set, not from painted pixels. The role differs
// by control: labels fill with Window, the list and the text box with Base.
TEST_F(MainWindowTest, CaptionsFontsAndColours) {
    open();
    EXPECT_EQ(ui<QLabel>("lblTitel").font().pixelSize(), 21);
    EXPECT_EQ(ui<QLabel>("lblTitel").alignment(), Qt::AlignCenter);
    EXPECT_EQ(ui<QLabel>("lblTitel").palette().color(QPalette::Window), colours::grey);
    EXPECT_EQ(ui<QLabel>("lblPrgModus").font().pixelSize(), 16);
    EXPECT_EQ(ui<QLabel>("lblPrgModus").palette().color(QPalette::Window), colours::aqua);
    const auto& list = ui<QListView>("lstScript");
    EXPECT_EQ(list.font().family(), "Liberation Mono");
    EXPECT_EQ(list.font().pixelSize(), 13);
    // The height of a row as the view lays it out, 16 pixels for the 13 pixel font. Row 0 exists
    // at once because a new script already has one line.
    EXPECT_EQ(list.visualRect(list.model()->index(0, 0)).height(), 16);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.palette().color(QPalette::Base), colours::grey);
    EXPECT_TRUE(ui<QPlainTextEdit>("memDaten").isReadOnly());
    EXPECT_EQ(ui<QPlainTextEdit>("memDaten").font().pixelSize(), 13);
    EXPECT_EQ(ui<QPlainTextEdit>("memDaten").palette().color(QPalette::Base), colours::grey);
    EXPECT_EQ(ui<ShapeWidget>("shpInterface").kind(), ShapeWidget::Kind::Circle);
    EXPECT_EQ(ui<ShapeWidget>("shpInterface").brushColor(), colours::midGrey);
    for (QPushButton* big : {&ui<QPushButton>("cmdEnde"), &ui<QPushButton>("cmdAction")})
        EXPECT_EQ(big->font().pixelSize(), 16);
    // The gripper labels need autoFillBackground to cover the shapes drawn under them; the
    // position labels below must leave it off, so the picture shows through around their digits.
    for (QLabel* gripper : {&ui<QLabel>("lblM4Zu"), &ui<QLabel>("lblM4Auf")}) {
        EXPECT_TRUE(gripper->font().bold());
        EXPECT_EQ(gripper->font().pixelSize(), 16);
        EXPECT_TRUE(gripper->autoFillBackground()) << "opaque";
    }
    for (QLabel* position :
         {&ui<QLabel>("lblM1Pos"), &ui<QLabel>("lblM2Pos"), &ui<QLabel>("lblM3Pos")}) {
        EXPECT_EQ(position->text(), "0");
        EXPECT_FALSE(position->autoFillBackground()) << "transparent";
    }
    EXPECT_EQ(ui<QLabel>("lblM2Pos").alignment(), Qt::AlignCenter);
    EXPECT_EQ(ui<QLabel>("lblM1Pos").alignment(), Qt::AlignHCenter | Qt::AlignTop);
    // "Centred", unlike "centred both ways": the text at the top.
    EXPECT_EQ(ui<QLabel>("lblM4Auf").alignment(), Qt::AlignHCenter | Qt::AlignTop);
    for (ShapeWidget* body : {&ui<ShapeWidget>("shpSaule"), &ui<ShapeWidget>("shpArmV"),
                              &ui<ShapeWidget>("shpArmH"), &ui<ShapeWidget>("shpZusatz")})
        EXPECT_EQ(body->brushColor(), colours::white);
    for (ShapeWidget* jog :
         {&ui<ShapeWidget>("shpM1L"), &ui<ShapeWidget>("shpM1R"), &ui<ShapeWidget>("shpM2L"),
          &ui<ShapeWidget>("sphM2R"), &ui<ShapeWidget>("shpM3L"), &ui<ShapeWidget>("shpM3R")}) {
        EXPECT_EQ(jog->kind(), ShapeWidget::Kind::Square);
        EXPECT_EQ(jog->brushColor(), colours::aqua);
    }
    const QStringList captions = {
        ui<QPushButton>("cmdPosSpeichern").text(),  ui<QPushButton>("cmdPosEinfugen").text(),
        ui<QPushButton>("cmdPosAnfugen").text(),    ui<QPushButton>("cmdPosLoschen").text(),
        ui<QPushButton>("cmdScriptStarten").text(), ui<QCheckBox>("chkWiederholen").text(),
        ui<QPushButton>("cmdZuruck").text(),        ui<QPushButton>("cmdVor").text(),
        ui<QPushButton>("cmdAufPosition").text()};
    // text() returns the caption with its "&", which marks the Alt key's letter and is not drawn,
    // so moving a shortcut fails here too: "Position &Löschen" answers to Alt+L.
    EXPECT_EQ(captions, QStringList({"Position &Speichern", "Position &Einfügen",
                                     "Position &Anfügen", "Position &Löschen", "Script Starten",
                                     "Wiederholen", "&<", "&>", "Postion Anfahren"}));
}

// A tag has meaning only within its group: 1 belongs to shpM1L, lblM4Zu, cmdZuruck and lblM1Pos
// alike. The jog shapes count in pairs, 2n - 1 for the L and 2n for the R of Mn, so sphM2R has 4.
// The position labels do not follow their names: lblM3Pos has 2 and lblM2Pos has 3.
TEST_F(MainWindowTest, TagsTellSharedHandlersTheirControls) {
    open();
    const std::pair<const char*, int> tags[] = {
        {"shpM1L", 1},         {"shpM1R", 2},   {"shpM2L", 3},   {"sphM2R", 4},    {"shpM3L", 5},
        {"shpM3R", 6},         {"lblM4Zu", 1},  {"lblM4Auf", 0}, {"cmdZuruck", 1}, {"cmdVor", 2},
        {"cmdAufPosition", 3}, {"lblM1Pos", 1}, {"lblM3Pos", 2}, {"lblM2Pos", 3}};
    for (const auto& [name, tag] : tags)
        EXPECT_EQ(tagOf(&ui<QObject>(name)), tag) << name;
}

TEST_F(MainWindowTest, RobotPictureIsDrawnInItsOrder) {
    open();
    QStringList order;
    // Qt paints sibling widgets in the order of children(), later ones on top, so this list is the
    // stacking from back to front. Objects that are not widgets are passed over, as they draw
    // nothing.
    for (QObject* child : ui<BevelPanel>("pnlFahren").children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order, QStringList({"shpSaule", "shpArmV", "shpArmH", "shpZusatz", "lblM4Zu",
                                  "lblM4Auf", "sphM2R", "shpM2L", "shpM3L", "shpM3R", "shpM1L",
                                  "shpM1R", "lblM2Pos", "lblM3Pos", "lblM1Pos"}));
}

TEST_F(MainWindowTest, TabOrderAndFocusAtOpen) {
    TfrmMain& window = open();
    EXPECT_EQ(window.focusWidget(), &ui<QPushButton>("cmdAction"));
    QStringList order;
    QWidget* widget = &ui<QPushButton>("cmdAction");
    // The focus chain is a ring that also holds widgets Tab skips, so it is walked once round from
    // cmdAction and filtered by policy. The limit of 20, above the 13 names expected, ends the
    // walk if the chain never comes back to its start.
    do {
        // TabFocus is one bit of the policy: StrongFocus contains it and ClickFocus does not.
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != &ui<QPushButton>("cmdAction") && order.size() < 20);
    EXPECT_EQ(order,
              QStringList({"cmdAction", "cmdEnde", "memDaten", "cmdPosSpeichern", "cmdPosEinfugen",
                           "cmdPosAnfugen", "cmdPosLoschen", "cmdScriptStarten", "chkWiederholen",
                           "cmdZuruck", "cmdVor", "cmdAufPosition", "lstScript"}));
    // Goes over the push buttons found in the window instead of a list of names, so a button added
    // later is held to the same rule.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder) {
    TfrmMain& window = open();
    QStringList bar;
    for (QAction* item : window.menuBar()->actions())
        bar << item->text();
    // "Ansicht" follows "About": the window with the picture of the robot;
    // "Hilfe", the user guide, follows it.
    EXPECT_EQ(bar, QStringList({"Datei", "Optionen", "About", "Ansicht", "Hilfe"}));
    // Not the item that reads "Hilfe", whose object name is mnuAnleitung.
    EXPECT_EQ(ui<QAction>("mnuHilfe").menu(), nullptr) << "a command without submenu";

    QStringList datei;
    for (QAction* item : ui<QMenu>("mnuDatei").actions())
        datei << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // The recent scripts at its end.
    EXPECT_EQ(datei, QStringList({"Neu", "&Öffnen", "&Speichern", "Speichern &unter", "-",
                                  "Beenden", "-", "Zuletzt geöffnet"}));
    QStringList optionen;
    for (QAction* item : ui<QMenu>("mnuOPtionen").actions())
        optionen << item->text();
    // The language last, named in both languages.
    EXPECT_EQ(optionen,
              QStringList({"&Schnittstellen ...", "Modelle ...", "Sprache / Language ..."}));
    EXPECT_EQ(ui<QAction>("mnuSpeichernU").statusTip(),
              "Speichern des aktuellen Scripts unter wählbaren Namen");
}
