// The main window's controls, looked up once by their object names, which
// are the names the layout gives them.
#pragma once

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;
class BevelPanel;
class ShapeWidget;

struct MainWindowControls {
    MainWindowControls() = default;
    // Throws when one of the names is missing.
    explicit MainWindowControls(QObject& window);

    QLabel* lblTitel = nullptr;
    QListWidget* lstScript = nullptr;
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
    QAction* mnuEnde = nullptr;
    QMenu* mnuOPtionen = nullptr;
    QAction* mnuSchnitt = nullptr;
    QAction* mnuModell = nullptr;
    QAction* mnuHilfe = nullptr;

    QTimer* tmrI = nullptr;

    // The client area below the menu bar.
    QWidget* client = nullptr;

    // The watchdog's tick, as the timer delivers it.
    void tick() const;
};
