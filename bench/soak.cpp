#include "bench/soak.h"

#include "app/program_windows.h"
#include "bench/process_usage.h"
#include "state/script_line.h"
#include "tests/support/real_time_simulator.h"
#include "tests/support_qt/find_control.h"
#include "tests/support_qt/main_window_controls.h"
#include "tests/support_qt/scripted_dialogs.h"
#include "textio/ansi_text_file.h"
#include "ui/qt_platform_services.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

void sendMouse(QEvent::Type type, QWidget* target) {
    const QPointF local = QRectF(target->rect()).center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void pressEscape(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Closes the next modal dialog with its "cmdEnde" button as soon as it shows.
void cancelNextDialog() {
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            cancelNextDialog();
            return;
        }
        control<QPushButton>(*dialog, "cmdEnde").click();
    });
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class SoakRun {
public:
    explicit SoakRun(const SoakOptions& options);
    SoakFigures run();

private:
    // The program's windows and the controls the driver uses.
    void startProgram();
    void endProgram();
    void switchOnAndHome();
    TfrmMain& frm() { return windows_->frmMain; }

    void replaySegment();
    void onLineSelected(int row);
    void idleActions();
    void jog();
    void gripper();
    void edit();
    void saveAndReopen();
    void showAbout();
    void pullCableDuringRun();
    void restartProgram();
    void checkPositions();

    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool chance(int oneIn) { return between(1, oneIn) == 1; }

    SoakOptions options_;
    std::mt19937 random_;
    QTemporaryDir folder_;
    QString scriptPath_;
    std::unique_ptr<RealTimeSimulator> simulator_;
    QtPlatformServices platform_;
    ScopedDialogs dialogs_;
    std::unique_ptr<ProgramWindows> windows_;
    MainWindowControls ui_;

    // The run under way.
    int64_t segments_ = 0;
    bool replaying_ = false;
    int64_t haltAtLine_ = 0;
    bool haltSent_ = false;
    bool pullCable_ = false;
    Clock::time_point haltClicked_;

    SoakFigures figures_;
};

sim::SimConfig fastSimulator(const SoakOptions& options) {
    sim::SimConfig config;
    config.pulsesPerSecond.fill(options.pulsesPerSecond);
    config.cycleUs = options.cycleUs;
    return config;
}

SoakRun::SoakRun(const SoakOptions& options)
    : options_(options), random_(options.seed),
      simulator_(std::make_unique<RealTimeSimulator>(fastSimulator(options))) {}

void SoakRun::startProgram() {
    windows_ = std::make_unique<ProgramWindows>(simulator_->table, platform_, folder_.path());
    ui_ = MainWindowControls(frm());
    frm().show();
    QCoreApplication::processEvents();
    QObject::connect(ui_.lstScript, &QListWidget::currentRowChanged, &frm(),
                     [this](int row) { onLineSelected(row); });
}

void SoakRun::endProgram() {
    // "ENDE" asks about an unsaved script: "&Nein".
    if (frm().state().ScriptModified)
        dialogs_->answerMessage(1);
    ui_.cmdEnde->click();
    QCoreApplication::processEvents();
    windows_.reset();
}

void SoakRun::switchOnAndHome() {
    QPushButton* action = ui_.cmdAction;
    action->click(); // "EIN"
    action->click(); // "STARTEN": the home run
    if (frm().state().Mode != 3) {
        std::fprintf(stderr, "soak: the program did not reach mode 3 after the home run\n");
        std::abort();
    }
    dialogs_->answerFile(scriptPath_);
    ui_.mnuOffnen->trigger();
}

// "Script Starten" with "Wiederholen": lines run until the driver clicks HALT
// after a random number of them, or a pulled cable stops the run.
void SoakRun::replaySegment() {
    const int64_t left = options_.lines - figures_.lines;
    haltAtLine_ = figures_.lines + std::min<int64_t>(left, between(20, 400));
    haltSent_ = false;
    // Early in every run, however short, one segment ends with a pulled
    // cable; later ones at random.
    ++segments_;
    pullCable_ = segments_ == 3 || chance(40);
    ui_.chkWiederholen->setChecked(true);
    replaying_ = true;
    ui_.cmdScriptStarten->click();
    replaying_ = false;

    if (haltSent_) {
        figures_.haltLatencyMs.push_back(msSince(haltClicked_));
        for (int motor = 1; motor <= 4; ++motor)
            if (simulator_->sim.motorDirection(motor) != 0)
                ++figures_.motorsRunningAfterHalt;
        ++figures_.halts;
        return;
    }
    // The run ended with the cable pulled: the error was shown, the program
    // waits in "RUN" for HALT. Plug the cable back in, HALT, and home again,
    // since the positions are not known after the failure.
    simulator_->sim.setCablePulled(false);
    QPushButton* action = ui_.cmdAction;
    action->click(); // "HALT"
    action->click(); // "HOME"
    ++figures_.cablePulls;
}

void SoakRun::onLineSelected(int row) {
    if (!replaying_ || row < 0)
        return;
    ++figures_.lines;
    QWidget* window = &frm();
    if (chance(150)) {
        ++figures_.escapes;
        // Only into the run: a press that came late, into the home run after
        // a pulled cable, would stop it short, as it would for a user.
        QTimer::singleShot(between(0, 2), window, [this, window] {
            if (replaying_)
                pressEscape(window);
        });
    }
    if (pullCable_ && figures_.lines + 20 >= haltAtLine_) {
        pullCable_ = false;
        haltAtLine_ = options_.lines + 1; // the cable ends this run
        QTimer::singleShot(between(0, 2), window, [this] { simulator_->sim.setCablePulled(true); });
        return;
    }
    if (figures_.lines >= haltAtLine_ && !haltSent_) {
        haltSent_ = true;
        QTimer::singleShot(between(0, 2), window, [this] {
            haltClicked_ = Clock::now();
            ui_.cmdAction->click(); // "HALT"
        });
    }
}

void SoakRun::idleActions() {
    // Likewise one restart early on.
    if (segments_ == 5)
        restartProgram();
    for (int i = between(0, 4); i > 0; --i) {
        switch (between(0, 9)) {
        case 0:
        case 1:
        case 2:
            jog();
            break;
        case 3:
        case 4:
            gripper();
            break;
        case 5:
        case 6:
            edit();
            break;
        case 7:
            saveAndReopen();
            break;
        case 8:
            showAbout();
            break;
        default:
            if (chance(10))
                restartProgram();
            break;
        }
        checkPositions();
    }
}

// A jog symbol held for a random time, released anywhere.
void SoakRun::jog() {
    static const std::array<const char*, 6> symbols{"shpM1L", "shpM1R", "shpM2L",
                                                    "sphM2R", "shpM3L", "shpM3R"};
    QWidget* symbol = &control<QWidget>(frm(), symbols[between(0, 5)]);
    QTimer::singleShot(between(0, 40), symbol,
                       [symbol] { sendMouse(QEvent::MouseButtonRelease, symbol); });
    sendMouse(QEvent::MouseButtonPress, symbol);
    ++figures_.jogs;
}

void SoakRun::gripper() {
    QWidget* button = chance(2) ? ui_.lblM4Zu : ui_.lblM4Auf;
    sendMouse(QEvent::MouseButtonPress, button);
    sendMouse(QEvent::MouseButtonRelease, button);
    ++figures_.gripperCommands;
}

// One edit command on a random line; the script stays within half and one
// and a half times its first length.
void SoakRun::edit() {
    auto* list = ui_.lstScript;
    list->setCurrentRow(between(0, list->count() - 1));
    const char* command = "cmdPosSpeichern";
    if (list->count() > options_.scriptLines * 3 / 2)
        command = "cmdPosLoschen";
    else if (list->count() < options_.scriptLines / 2)
        command = "cmdPosAnfugen";
    else {
        static const std::array<const char*, 4> commands{"cmdPosSpeichern", "cmdPosEinfugen",
                                                         "cmdPosAnfugen", "cmdPosLoschen"};
        command = commands[between(0, 3)];
    }
    control<QPushButton>(frm(), command).click();
    ++figures_.edits;
}

// "Speichern &unter" to the script's file, then "&Öffnen" of it: the list
// must come back as it was.
void SoakRun::saveAndReopen() {
    auto* list = ui_.lstScript;
    QStringList before;
    for (int row = 0; row < list->count(); ++row)
        before << list->item(row)->text();
    dialogs_->answerFile(scriptPath_);
    ui_.mnuSpeichernU->trigger();
    dialogs_->answerFile(scriptPath_);
    ui_.mnuOffnen->trigger();
    QStringList after;
    for (int row = 0; row < list->count(); ++row)
        after << list->item(row)->text();
    if (after != before)
        ++figures_.scriptsChangedBySaving;
    ++figures_.savesAndReopens;
}

void SoakRun::showAbout() {
    cancelNextDialog();
    ui_.mnuHilfe->trigger();
    ++figures_.dialogsShown;
}

// The program ended with "ENDE" and started again: the model and interface
// dialogs, which only a program not yet switched on offers, then switching on
// and the home run.
void SoakRun::restartProgram() {
    saveAndReopen();
    endProgram();
    // A new start is a new process, and a new process starts with Qt's
    // pixmap cache empty. The style cached what it drew for the ended
    // windows under keys of their palettes, which no window uses any more;
    // kept, they would fill the cache towards its bound one restart after
    // the other, which the program, started once per process, never does.
    // (Qt keeps the keys' names all the same, about 2 KB a restart, which
    // the memory check allows for.)
    QPixmapCache::clear();
    ++figures_.restarts;
    startProgram();
    for (const char* command : {"mnuModell", "mnuSchnitt"}) {
        cancelNextDialog();
        control<QAction>(frm(), command).trigger();
        ++figures_.dialogsShown;
    }
    switchOnAndHome();
}

void SoakRun::checkPositions() {
    TKelvRobot& robot = frm().robot();
    for (int axis = 1; axis <= 4; ++axis) {
        const int32_t error = std::abs(robot.AxisPos(axis) - simulator_->sim.truePosition(axis));
        figures_.positionErrorMax = std::max(figures_.positionErrorMax, error);
    }
    ++figures_.positionChecks;
}

SoakFigures SoakRun::run() {
    QStringList script;
    std::uniform_int_distribution<int32_t> column(0, 240), armH(0, 160), armV(0, 150);
    for (int i = 0; i < options_.scriptLines; ++i)
        script << formatScriptLine(column(random_), armH(random_), armV(random_), between(0, 1));
    scriptPath_ = QDir(folder_.path()).filePath(QStringLiteral("soak.RB3"));
    writeAnsiLines(scriptPath_, script);

    // The run's own record of HALT latencies has its room before the first
    // measurement (a stretch holds at least 20 lines), so that it does not
    // grow in the measured part.
    figures_.haltLatencyMs.reserve(static_cast<size_t>(options_.lines / 20 + 16));
    figures_.residentStartKb = residentKilobytes();
    figures_.heapStartKb = heapInUseKilobytes();
    figures_.handlesStart = openFileHandles();
    startProgram();
    switchOnAndHome();

    const int64_t warmUp = options_.lines / 10;
    bool warm = false;
    int64_t restartsAtWarmup = 0;
    while (figures_.lines < options_.lines) {
        idleActions();
        replaySegment();
        checkPositions();
        // Only a pulled cable may show an error. The record of the boxes is
        // the test responder's, not the program's, so it is emptied as it goes.
        for (const QString& text : dialogs_->messageTexts())
            if (!text.startsWith(QStringLiteral("InterfaceProblem.")))
                ++figures_.unexpectedMessages;
        dialogs_->clear();
        // Warm once a tenth of the lines has run and the first restart is done.
        if (!warm && figures_.lines >= warmUp && segments_ > 5) {
            warm = true;
            figures_.residentWarmKb = residentKilobytes();
            figures_.heapWarmKb = heapInUseKilobytes();
            restartsAtWarmup = figures_.restarts;
            figures_.handlesWarm = openFileHandles();
        }
    }
    // Measured as the warm-up mark was, with the program running.
    figures_.residentEndKb = residentKilobytes();
    figures_.heapEndKb = heapInUseKilobytes();
    figures_.restartsAfterWarmup = figures_.restarts - restartsAtWarmup;
    figures_.handlesEnd = openFileHandles();
    endProgram();
    const int64_t measured = figures_.lines - warmUp;
    if (measured > 0)
        figures_.growthKbPer100kLines =
            static_cast<double>(figures_.residentEndKb - figures_.residentWarmKb) * 100000.0 /
            static_cast<double>(measured);
    return figures_;
}

} // namespace

SoakFigures runSoak(const SoakOptions& options) {
    return SoakRun(options).run();
}
