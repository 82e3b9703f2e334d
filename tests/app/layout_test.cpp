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
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QWidget* control(TfrmMain& frm, const char* name) {
    return frm.findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThem) {
    TfrmMain& window = open();
    for (const Place& place : kMainWindowPlaces) {
        SCOPED_TRACE(place.name);
        QWidget* widget = control(window, place.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), place.parent);
        EXPECT_EQ(widget->geometry(), place.geometry);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(place.hint));
    }
}

TEST_F(MainWindowTest, WindowHasAFixedClientAreaBelowTheMenuBar) {
    TfrmMain& window = open();
    QWidget* client = window.centralWidget();
    EXPECT_EQ(client->size(), QSize(613, 432));
    EXPECT_EQ(client->geometry().top(), window.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(window.font().pixelSize(), 11);
}

TEST_F(MainWindowTest, CaptionsFontsAndColours) {
    open();
    EXPECT_EQ(ui.lblTitel->font().pixelSize(), 21);
    EXPECT_EQ(ui.lblTitel->alignment(), Qt::AlignCenter);
    EXPECT_EQ(ui.lblTitel->palette().color(QPalette::Window), colours::grey);
    EXPECT_EQ(ui.lblPrgModus->font().pixelSize(), 16);
    EXPECT_EQ(ui.lblPrgModus->palette().color(QPalette::Window), colours::aqua);
    EXPECT_EQ(ui.lstScript->font().family(), "Liberation Mono");
    EXPECT_EQ(ui.lstScript->font().pixelSize(), 13);
    EXPECT_EQ(ui.lstScript->visualItemRect(ui.lstScript->item(0)).height(), 16);
    EXPECT_EQ(ui.lstScript->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(ui.lstScript->palette().color(QPalette::Base), colours::grey);
    EXPECT_TRUE(ui.memDaten->isReadOnly());
    EXPECT_EQ(ui.memDaten->font().pixelSize(), 13);
    EXPECT_EQ(ui.memDaten->palette().color(QPalette::Base), colours::grey);
    EXPECT_EQ(ui.shpInterface->kind(), ShapeWidget::Kind::Circle);
    EXPECT_EQ(ui.shpInterface->brushColor(), colours::midGrey);
    for (QPushButton* big : {ui.cmdEnde, ui.cmdAction})
        EXPECT_EQ(big->font().pixelSize(), 16);
    for (QLabel* gripper : {ui.lblM4Zu, ui.lblM4Auf}) {
        EXPECT_TRUE(gripper->font().bold());
        EXPECT_EQ(gripper->font().pixelSize(), 16);
        EXPECT_TRUE(gripper->autoFillBackground()) << "opaque";
    }
    for (QLabel* position : {ui.lblM1Pos, ui.lblM2Pos, ui.lblM3Pos}) {
        EXPECT_EQ(position->text(), "0");
        EXPECT_FALSE(position->autoFillBackground()) << "transparent";
    }
    EXPECT_EQ(ui.lblM2Pos->alignment(), Qt::AlignCenter);
    EXPECT_EQ(ui.lblM1Pos->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    // "Centred", unlike "centred both ways": the text at the top.
    EXPECT_EQ(ui.lblM4Auf->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    for (ShapeWidget* body : {ui.shpSaule, ui.shpArmV, ui.shpArmH, ui.shpZusatz})
        EXPECT_EQ(body->brushColor(), colours::white);
    for (ShapeWidget* jog : {ui.shpM1L, ui.shpM1R, ui.shpM2L, ui.sphM2R, ui.shpM3L, ui.shpM3R}) {
        EXPECT_EQ(jog->kind(), ShapeWidget::Kind::Square);
        EXPECT_EQ(jog->brushColor(), colours::aqua);
    }
    const QStringList captions = {
        ui.cmdPosSpeichern->text(), ui.cmdPosEinfugen->text(),   ui.cmdPosAnfugen->text(),
        ui.cmdPosLoschen->text(),   ui.cmdScriptStarten->text(), ui.chkWiederholen->text(),
        ui.cmdZuruck->text(),       ui.cmdVor->text(),           ui.cmdAufPosition->text()};
    EXPECT_EQ(captions, QStringList({"Position &Speichern", "Position &Einfügen",
                                     "Position &Anfügen", "Position &Löschen", "Script Starten",
                                     "Wiederholen", "&<", "&>", "Postion Anfahren"}));
}

TEST_F(MainWindowTest, TagsTellSharedHandlersTheirControls) {
    open();
    const std::pair<QObject*, int> tags[] = {
        {ui.shpM1L, 1},    {ui.shpM1R, 2},  {ui.shpM2L, 3},         {ui.sphM2R, 4},
        {ui.shpM3L, 5},    {ui.shpM3R, 6},  {ui.lblM4Zu, 1},        {ui.lblM4Auf, 0},
        {ui.cmdZuruck, 1}, {ui.cmdVor, 2},  {ui.cmdAufPosition, 3}, {ui.lblM1Pos, 1},
        {ui.lblM3Pos, 2},  {ui.lblM2Pos, 3}};
    for (const auto& [object, tag] : tags)
        EXPECT_EQ(tagOf(object), tag) << object->objectName().toStdString();
}

TEST_F(MainWindowTest, RobotPictureIsDrawnInItsOrder) {
    open();
    QStringList order;
    for (QObject* child : ui.pnlFahren->children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order, QStringList({"shpSaule", "shpArmV", "shpArmH", "shpZusatz", "lblM4Zu",
                                  "lblM4Auf", "sphM2R", "shpM2L", "shpM3L", "shpM3R", "shpM1L",
                                  "shpM1R", "lblM2Pos", "lblM3Pos", "lblM1Pos"}));
}

TEST_F(MainWindowTest, TabOrderAndFocusAtOpen) {
    TfrmMain& window = open();
    EXPECT_EQ(window.focusWidget(), ui.cmdAction);
    QStringList order;
    QWidget* widget = ui.cmdAction;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != ui.cmdAction && order.size() < 20);
    EXPECT_EQ(order,
              QStringList({"cmdAction", "cmdEnde", "memDaten", "cmdPosSpeichern", "cmdPosEinfugen",
                           "cmdPosAnfugen", "cmdPosLoschen", "cmdScriptStarten", "chkWiederholen",
                           "cmdZuruck", "cmdVor", "cmdAufPosition", "lstScript"}));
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
    EXPECT_EQ(bar, QStringList({"Datei", "Optionen", "About"}));
    EXPECT_EQ(ui.mnuHilfe->menu(), nullptr) << "a command without submenu";

    QStringList datei;
    for (QAction* item : ui.mnuDatei->actions())
        datei << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(datei,
              QStringList({"Neu", "&Öffnen", "&Speichern", "Speichern &unter", "-", "Beenden"}));
    QStringList optionen;
    for (QAction* item : ui.mnuOPtionen->actions())
        optionen << item->text();
    EXPECT_EQ(optionen, QStringList({"&Schnittstellen ...", "Modelle ..."}));
    EXPECT_EQ(ui.mnuSpeichernU->statusTip(),
              "Speichern des aktuellen Scripts unter wählbaren Namen");
}

TEST_F(MainWindowTest, GripperLabelsFollowThePanelColour) {
    TfrmMain& window = open();
    connect();
    // Mode 4 while the home run is under way, mode 3 once it has returned.
    uint8_t modeDuring = 0;
    QColor labelDuring, panelDuring;
    platform().after(100, [&] {
        modeDuring = window.state().Mode;
        labelDuring = ui.lblM4Zu->palette().color(QPalette::Window);
        panelDuring = ui.pnlFahren->color();
    });
    driveHome();
    EXPECT_EQ(modeDuring, 4);
    EXPECT_EQ(labelDuring, panelDuring);
    ASSERT_EQ(window.state().Mode, 3);
    EXPECT_EQ(ui.lblM4Zu->palette().color(QPalette::Window), ui.pnlFahren->color());
}
