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
    TfrmMain& window = open();
    EXPECT_EQ(window.lblTitel->font().pixelSize(), 21);
    EXPECT_EQ(window.lblTitel->alignment(), Qt::AlignCenter);
    EXPECT_EQ(window.lblTitel->palette().color(QPalette::Window), colours::grey);
    EXPECT_EQ(window.lblPrgModus->font().pixelSize(), 16);
    EXPECT_EQ(window.lblPrgModus->palette().color(QPalette::Window), colours::aqua);
    EXPECT_EQ(window.lstScript->font().family(), "Liberation Mono");
    EXPECT_EQ(window.lstScript->font().pixelSize(), 13);
    EXPECT_EQ(window.lstScript->visualItemRect(window.lstScript->item(0)).height(), 16);
    EXPECT_EQ(window.lstScript->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(window.lstScript->palette().color(QPalette::Base), colours::grey);
    EXPECT_TRUE(window.memDaten->isReadOnly());
    EXPECT_EQ(window.memDaten->font().pixelSize(), 13);
    EXPECT_EQ(window.memDaten->palette().color(QPalette::Base), colours::grey);
    EXPECT_EQ(window.shpInterface->kind(), ShapeWidget::Kind::Circle);
    EXPECT_EQ(window.shpInterface->brushColor(), colours::midGrey);
    for (QPushButton* big : {window.cmdEnde, window.cmdAction})
        EXPECT_EQ(big->font().pixelSize(), 16);
    for (QLabel* gripper : {window.lblM4Zu, window.lblM4Auf}) {
        EXPECT_TRUE(gripper->font().bold());
        EXPECT_EQ(gripper->font().pixelSize(), 16);
        EXPECT_TRUE(gripper->autoFillBackground()) << "opaque";
    }
    for (QLabel* position : {window.lblM1Pos, window.lblM2Pos, window.lblM3Pos}) {
        EXPECT_EQ(position->text(), "0");
        EXPECT_FALSE(position->autoFillBackground()) << "transparent";
    }
    EXPECT_EQ(window.lblM2Pos->alignment(), Qt::AlignCenter);
    EXPECT_EQ(window.lblM1Pos->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    // "Centred", unlike "centred both ways": the text at the top.
    EXPECT_EQ(window.findChild<QLabel*>("lblM4Auf")->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    for (ShapeWidget* body : {window.shpSaule, window.shpArmV, window.shpArmH, window.shpZusatz})
        EXPECT_EQ(body->brushColor(), colours::white);
    for (ShapeWidget* jog : {window.shpM1L, window.shpM1R, window.shpM2L, window.sphM2R,
                             window.shpM3L, window.shpM3R}) {
        EXPECT_EQ(jog->kind(), ShapeWidget::Kind::Square);
        EXPECT_EQ(jog->brushColor(), colours::aqua);
    }
    const QStringList captions = {window.cmdPosSpeichern->text(),  window.cmdPosEinfugen->text(),
                                  window.cmdPosAnfugen->text(),    window.cmdPosLoschen->text(),
                                  window.cmdScriptStarten->text(), window.chkWiederholen->text(),
                                  window.cmdZuruck->text(),        window.cmdVor->text(),
                                  window.cmdAufPosition->text()};
    EXPECT_EQ(captions, QStringList({"Position &Speichern", "Position &Einfügen",
                                     "Position &Anfügen", "Position &Löschen", "Script Starten",
                                     "Wiederholen", "&<", "&>", "Postion Anfahren"}));
}

TEST_F(MainWindowTest, TagsTellSharedHandlersTheirControls) {
    TfrmMain& window = open();
    const std::pair<QObject*, int> tags[] = {
        {window.shpM1L, 1},   {window.shpM1R, 2},         {window.shpM2L, 3},
        {window.sphM2R, 4},   {window.shpM3L, 5},         {window.shpM3R, 6},
        {window.lblM4Zu, 1},  {window.lblM4Auf, 0},       {window.cmdZuruck, 1},
        {window.cmdVor, 2},   {window.cmdAufPosition, 3}, {window.lblM1Pos, 1},
        {window.lblM3Pos, 2}, {window.lblM2Pos, 3}};
    for (const auto& [object, tag] : tags)
        EXPECT_EQ(tagOf(object), tag) << object->objectName().toStdString();
}

TEST_F(MainWindowTest, RobotPictureIsDrawnInItsOrder) {
    TfrmMain& window = open();
    QStringList order;
    for (QObject* child : window.pnlFahren->children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order, QStringList({"shpSaule", "shpArmV", "shpArmH", "shpZusatz", "lblM4Zu",
                                  "lblM4Auf", "sphM2R", "shpM2L", "shpM3L", "shpM3R", "shpM1L",
                                  "shpM1R", "lblM2Pos", "lblM3Pos", "lblM1Pos"}));
}

TEST_F(MainWindowTest, TabOrderAndFocusAtOpen) {
    TfrmMain& window = open();
    EXPECT_EQ(window.focusWidget(), window.cmdAction);
    QStringList order;
    QWidget* widget = window.cmdAction;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window.cmdAction && order.size() < 20);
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
    EXPECT_EQ(window.mnuHilfe->menu(), nullptr) << "a command without submenu";

    QStringList datei;
    for (QAction* item : window.mnuDatei->actions())
        datei << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(datei,
              QStringList({"Neu", "&Öffnen", "&Speichern", "Speichern &unter", "-", "Beenden"}));
    QStringList optionen;
    for (QAction* item : window.mnuOPtionen->actions())
        optionen << item->text();
    EXPECT_EQ(optionen, QStringList({"&Schnittstellen ...", "Modelle ..."}));
    EXPECT_EQ(window.mnuSpeichernU->statusTip(),
              "Speichern des aktuellen Scripts unter wählbaren Namen");
}

TEST_F(MainWindowTest, GripperLabelsFollowThePanelColour) {
    TfrmMain& window = open();
    for (uint8_t mode : {3, 4}) {
        window.SetMode(mode);
        EXPECT_EQ(window.lblM4Zu->palette().color(QPalette::Window), window.pnlFahren->color());
    }
}
