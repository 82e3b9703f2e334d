// The main window's controls, as its layout makes them and names them. The
// window keeps them here; everything else finds a control by its name.
#pragma once

class QAction;
class QCheckBox;
class QLabel;
class QListView;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class BevelPanel;
class ShapeWidget;
class WarningSign;

struct MainWindowControls {
    QLabel* lblTitel = nullptr;
    QListView* lstScript = nullptr;
    BevelPanel* pnlPosition = nullptr;
    BevelPanel* pnlRun = nullptr;
    QPlainTextEdit* memDaten = nullptr;
    BevelPanel* pnlFahren = nullptr;
    ShapeWidget* shpInterface = nullptr;
    QLabel* lblPrgModus = nullptr;
    QPushButton* cmdEnde = nullptr;
    QPushButton* cmdAction = nullptr;

    ShapeWidget* shpSaule = nullptr;
    ShapeWidget* shpArmV = nullptr;
    ShapeWidget* shpArmH = nullptr;
    ShapeWidget* shpZusatz = nullptr;
    QLabel* lblM4Zu = nullptr;
    QLabel* lblM4Auf = nullptr;
    ShapeWidget* sphM2R = nullptr;
    ShapeWidget* shpM2L = nullptr;
    ShapeWidget* shpM3L = nullptr;
    ShapeWidget* shpM3R = nullptr;
    ShapeWidget* shpM1L = nullptr;
    ShapeWidget* shpM1R = nullptr;
    QLabel* lblM2Pos = nullptr;
    QLabel* lblM3Pos = nullptr;
    QLabel* lblM1Pos = nullptr;
    // Over the robot picture's top while the positions are not sure.
    WarningSign* lblPositionsNotSure = nullptr;

    QPushButton* cmdPosSpeichern = nullptr;
    QPushButton* cmdPosEinfugen = nullptr;
    QPushButton* cmdPosAnfugen = nullptr;
    QPushButton* cmdPosLoschen = nullptr;

    QPushButton* cmdScriptStarten = nullptr;
    QCheckBox* chkWiederholen = nullptr;
    QPushButton* cmdZuruck = nullptr;
    QPushButton* cmdVor = nullptr;
    QPushButton* cmdAufPosition = nullptr;

    QMenu* mnuDatei = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuOffnen = nullptr;
    QAction* mnuSpeichern = nullptr;
    QAction* mnuSpeichernU = nullptr;
    QAction* N1 = nullptr;
    QAction* mnuEnde = nullptr;
    QMenu* mnuOPtionen = nullptr;
    QAction* mnuSchnitt = nullptr;
    QAction* mnuModell = nullptr;
    QAction* mnuSprache = nullptr; // "Sprache / Language ..."
    QAction* mnuHilfe = nullptr;
    QAction* mnuAnsicht = nullptr;
    QAction* mnuAnleitung = nullptr; // "Hilfe": the user guide

    QTimer* tmrI = nullptr;
};

// Builds every control of the main window into `window`, at its place, and
// gives the window its font, fixed size, flags and tab order.
MainWindowControls buildMainWindow(QMainWindow& window);
