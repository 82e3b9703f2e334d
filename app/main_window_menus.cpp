// The main window's menu bar: "Datei", "Optionen" and the commands on the
// bar itself, with the hints each item keeps.
#include "app/main_window_menus.h"

#include "app/main_window_controls.h"
#include "ui/placed_controls.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menus' texts, translated in the main window's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TfrmMain)
};

QAction* menuItem(QAction* item, const char* name, const QString& hint = {}) {
    named(item, name);
    // Stored with the item; the window has no status line to show it.
    item->setStatusTip(hint);
    return item;
}

} // namespace

void buildMainWindowMenus(MainWindowControls& c, QMainWindow& window) {
    QMenuBar* bar = named(window.menuBar(), "MainMenu1");
    // The menu bar keeps the system's menu font, not the window's.
    bar->setFont(QApplication::font(bar));

    c.mnuDatei = named(bar->addMenu(Texts::tr("Datei")), "mnuDatei");
    c.mnuNeu = menuItem(c.mnuDatei->addAction(Texts::tr("Neu")), "mnuNeu",
                        Texts::tr("Anlengen eines neuen Scripts"));
    c.mnuOffnen = menuItem(c.mnuDatei->addAction(Texts::tr("&Öffnen")), "mnuOffnen",
                           Texts::tr("Öffnen eines vorhandenen Scripts"));
    c.mnuSpeichern = menuItem(c.mnuDatei->addAction(Texts::tr("&Speichern")), "mnuSpeichern",
                              Texts::tr("Speichern des aktuellen Scripts"));
    c.mnuSpeichernU =
        menuItem(c.mnuDatei->addAction(Texts::tr("Speichern &unter")), "mnuSpeichernU",
                 Texts::tr("Speichern des aktuellen Scripts unter wählbaren Namen"));
    c.N1 = menuItem(c.mnuDatei->addSeparator(), "N1", "");
    c.mnuEnde = menuItem(c.mnuDatei->addAction(Texts::tr("Beenden")), "mnuEnde",
                         Texts::tr("Beenden des Programms"));

    c.mnuOPtionen = named(bar->addMenu(Texts::tr("Optionen")), "mnuOPtionen");
    c.mnuSchnitt = menuItem(c.mnuOPtionen->addAction(Texts::tr("&Schnittstellen ...")),
                            "mnuSchnitt", Texts::tr("Auswahl des Interface-Anschlusses"));
    c.mnuModell = menuItem(c.mnuOPtionen->addAction(Texts::tr("Modelle ...")), "mnuModell",
                           Texts::tr("Auswahl des aktuellen Modells"));
    // Named in both languages: whoever looks for it may not read the other.
    c.mnuSprache =
        menuItem(c.mnuOPtionen->addAction(Texts::tr("Sprache / Language ...")), "mnuSprache",
                 Texts::tr("Sprache des Programms / The program's language"));

    // A command on the menu bar itself, without a submenu.
    c.mnuHilfe = menuItem(bar->addAction(Texts::tr("About")), "mnuHilfe", "");
    // The window "Ansicht", likewise; no mode disables it. No access key:
    // Alt+A is "Position &Anfügen".
    c.mnuAnsicht = menuItem(bar->addAction(Texts::tr("Ansicht")), "mnuAnsicht",
                            Texts::tr("Ansicht des Roboters und des Scripts (F3)"));
    c.mnuAnsicht->setShortcut(QKeySequence(Qt::Key_F3));
    // The user guide, likewise; no mode disables it, as it moves nothing.
    // ("mnuHilfe" is the About item's name.)
    c.mnuAnleitung = menuItem(bar->addAction(Texts::tr("Hilfe")), "mnuAnleitung",
                              Texts::tr("Anleitung des Programms (F1)"));
    // With Ctrl too: a finger may still hold it from a jog key.
    c.mnuAnleitung->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_F1)});
}
