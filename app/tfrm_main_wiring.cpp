// Which handler each control runs. Every handler runs through the exception
// guard, so that no exception crosses Qt's event loop.
#include "app/click_filter.h"
#include "app/tfrm_main.h"
#include "ui/exception_guard.h"
#include "ui/shape_widget.h"
#include "ui/tag.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Connects the window's buttons, menu actions, jog shapes, gripper labels and timer to its member
// functions, each through connectGuarded. Handlers without an argument go through two local
// helpers that take a member pointer. Controls that share a handler get a lambda of their own,
// which reads the control's tag when the signal arrives and passes it on.
void TfrmMain::connectHandlers() {
    const auto click = [this](QPushButton* button, void (TfrmMain::*handler)()) {
        // The lambda takes no parameters, so the checked flag that clicked() carries is dropped.
        // The handler is captured by copy, as this helper has returned long before a click.
        connectGuarded(button, &QPushButton::clicked, this,
                       [this, handler] { (this->*handler)(); });
    };
    const auto command = [this](QAction* item, void (TfrmMain::*handler)()) {
        connectGuarded(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };

    click(cmdAction, &TfrmMain::cmdActionClick);
    click(cmdEnde, &TfrmMain::cmdEndeClick);
    click(cmdPosSpeichern, &TfrmMain::cmdPosSpeichernClick);
    click(cmdPosEinfugen, &TfrmMain::cmdPosEinfugenClick);
    click(cmdPosAnfugen, &TfrmMain::cmdPosAnfugenClick);
    click(cmdPosLoschen, &TfrmMain::cmdPosLoschenClick);
    click(cmdScriptStarten, &TfrmMain::cmdScriptStartenClick);
    for (QPushButton* step : {cmdZuruck, cmdVor, cmdAufPosition})
        connectGuarded(step, &QPushButton::clicked, this,
                       [this, step] { cmdZuPositionClick(tagOf(step)); });

    for (ShapeWidget* jog : {shpM1L, shpM1R, shpM2L, sphM2R, shpM3L, shpM3R}) {
        // Press and release are connected separately but pass the same tag, so the release handler
        // learns which shape was let go.
        connectGuarded(jog, &ShapeWidget::mousePressed, this,
                       [this, jog] { shpMotMouseDown(jog->tag()); });
        connectGuarded(jog, &ShapeWidget::mouseReleased, this,
                       [this, jog] { shpMotMouseUp(jog->tag()); });
    }
    // A QLabel has no clicked signal of its own, so a ClickFilter made for each label supplies
    // one.
    for (QLabel* gripper : {lblM4Zu, lblM4Auf})
        connectGuarded(new ClickFilter(gripper), &ClickFilter::clicked, this,
                       [this, gripper] { lblM4Click(tagOf(gripper)); });

    command(mnuNeu, &TfrmMain::mnuNeuClick);
    command(mnuOffnen, &TfrmMain::mnuOffnenClick);
    command(mnuSpeichern, &TfrmMain::mnuSpeichernClick);
    command(mnuSpeichernU, &TfrmMain::mnuSpeichernUClick);
    command(mnuEnde, &TfrmMain::mnuEndeClick);
    command(mnuSchnitt, &TfrmMain::mnuSchnittClick);
    command(mnuModell, &TfrmMain::mnuModellClick);
    command(mnuHilfe, &TfrmMain::mnuAboutClick);

    connectGuarded(tmrI, &QTimer::timeout, this, [this] { tmrITimer(); });
}
