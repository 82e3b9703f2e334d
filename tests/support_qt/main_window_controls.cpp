/*
 * Fills a struct with typed pointers to the window's controls, each found under an object name
 * spelled exactly like its member. The constructor does the whole search in its initializer list,
 * so tests then use plain members, and tick() works on the timer found that way.
 */
#include "tests/support_qt/main_window_controls.h"

#include "tests/support_qt/find_control.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <type_traits>

// The member supplies both its type and its name: lblTitel becomes
// lblTitel(&control<QLabel>(window, "lblTitel")). Renaming a member therefore changes the object
// name it is looked up by.
#define ARMILO_FIND(name) name(&control<std::remove_pointer_t<decltype(name)>>(window, #name))

MainWindowControls::MainWindowControls(QObject& window)
    : ARMILO_FIND(lblTitel), ARMILO_FIND(lstScript), ARMILO_FIND(pnlPosition), ARMILO_FIND(pnlRun),
      ARMILO_FIND(memDaten), ARMILO_FIND(pnlFahren), ARMILO_FIND(shpInterface),
      ARMILO_FIND(lblPrgModus), ARMILO_FIND(cmdEnde), ARMILO_FIND(cmdAction), ARMILO_FIND(shpSaule),
      ARMILO_FIND(shpArmV), ARMILO_FIND(shpArmH), ARMILO_FIND(shpZusatz), ARMILO_FIND(lblM4Zu),
      ARMILO_FIND(lblM4Auf), ARMILO_FIND(sphM2R), ARMILO_FIND(shpM2L), ARMILO_FIND(shpM3L),
      ARMILO_FIND(shpM3R), ARMILO_FIND(shpM1L), ARMILO_FIND(shpM1R), ARMILO_FIND(lblM2Pos),
      ARMILO_FIND(lblM3Pos), ARMILO_FIND(lblM1Pos), ARMILO_FIND(cmdPosSpeichern),
      ARMILO_FIND(cmdPosEinfugen), ARMILO_FIND(cmdPosAnfugen), ARMILO_FIND(cmdPosLoschen),
      ARMILO_FIND(cmdScriptStarten), ARMILO_FIND(chkWiederholen), ARMILO_FIND(cmdZuruck),
      ARMILO_FIND(cmdVor), ARMILO_FIND(cmdAufPosition), ARMILO_FIND(mnuDatei), ARMILO_FIND(mnuNeu),
      ARMILO_FIND(mnuOffnen), ARMILO_FIND(mnuSpeichern), ARMILO_FIND(mnuSpeichernU),
      ARMILO_FIND(mnuEnde), ARMILO_FIND(mnuOPtionen), ARMILO_FIND(mnuSchnitt),
      ARMILO_FIND(mnuModell), ARMILO_FIND(mnuHilfe), ARMILO_FIND(tmrI), ARMILO_FIND(client) {}

#undef ARMILO_FIND

void MainWindowControls::tick() const {
    // QTimer's timeout is a private signal, so it is raised by name through the meta-object, at
    // once and without waiting for the interval.
    QMetaObject::invokeMethod(tmrI, "timeout", Qt::DirectConnection);
}
