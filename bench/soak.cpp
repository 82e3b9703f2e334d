#include "bench/soak.h"

#include "bench/process_usage.h"
#include "bench/soak_run.h"
#include "state/script_line.h"
#include "textio/ansi_text_file.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

void pressEscape(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// HALT ends a run after the line under way; a run still going this long
// after it would go on for ever, "Wiederholen" left checked.
constexpr double kMostMsAfterHalt = 10000;

sim::SimConfig fastSimulator(const SoakOptions& options) {
    sim::SimConfig config;
    config.pulsesPerSecond.fill(options.pulsesPerSecond);
    config.cycleUs = options.cycleUs;
    return config;
}

} // namespace

SoakRun::SoakRun(const SoakOptions& options)
    : options_(options), random_(options.seed),
      simulator_(std::make_unique<RealTimeSimulator>(fastSimulator(options))) {}

void SoakRun::startProgram() {
    windows_ =
        std::make_unique<ProgramWindows>(simulator_->sim, platform_, dialogs_, folder_.path());
    frm().show();
    QCoreApplication::processEvents();
    QObject::connect(&script().selection(), &QItemSelectionModel::currentRowChanged, &frm(),
                     [this](const QModelIndex& current) { onLineSelected(current.row()); });
}

void SoakRun::endProgram() {
    // "ENDE" asks about an unsaved script: "&Nein".
    if (stateOf(session()).ScriptModified)
        dialogs_.answerMessage(1);
    ui<QPushButton>("cmdEnde").click();
    QCoreApplication::processEvents();
    windows_.reset();
}

void SoakRun::switchOnAndHome() {
    QPushButton* action = &ui<QPushButton>("cmdAction");
    action->click(); // "EIN"
    action->click(); // "STARTEN": the home run
    if (session().mode() != OperatingMode::TeachIn) {
        std::fprintf(stderr, "soak: the program did not reach mode 3 after the home run\n");
        std::abort();
    }
    dialogs_.answerFile(scriptPath_);
    ui<QAction>("mnuOffnen").trigger();
}

// "Script Starten" with "Wiederholen": lines run until the driver clicks HALT
// after a random number of them, or a pulled cable stops the run.
void SoakRun::replaySegment() {
    const int64_t left = options_.lines - figures_.lines;
    haltAtLine_ = figures_.lines + std::min<int64_t>(left, between(20, 400));
    haltSent_ = false;
    haltClickedYet_ = false;
    // Early in every run, however short, one segment ends with a pulled
    // cable; later ones at random.
    ++segments_;
    pullCable_ = segments_ == 3 || chance(40);
    ui<QCheckBox>("chkWiederholen").setChecked(true);
    replaying_ = true;
    ui<QPushButton>("cmdScriptStarten").click();
    replaying_ = false;

    if (haltSent_) {
        figures_.haltLatencyMs.push_back(msSince(haltClicked_));
        for (const int motor : AllAxes) // motor n drives axis n
            if (simulator_->sim.motorDirection(motor) != 0)
                ++figures_.motorsRunningAfterHalt;
        ++figures_.halts;
        return;
    }
    // The run ended with the cable pulled: the error was shown, the program
    // waits in "RUN" for HALT. Plug the cable back in, HALT, and home again,
    // since the positions are not known after the failure.
    simulator_->sim.setCablePulled(false);
    QPushButton* action = &ui<QPushButton>("cmdAction");
    action->click(); // "HALT"
    action->click(); // "HOME"
    ++figures_.cablePulls;
}

void SoakRun::onLineSelected(int row) {
    if (!replaying_ || row < 0)
        return;
    if (haltClickedYet_ && msSince(haltClicked_) > kMostMsAfterHalt) {
        std::fprintf(stderr, "soak: the run still goes on %.0f ms after HALT\n",
                     msSince(haltClicked_));
        std::abort();
    }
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
            haltClickedYet_ = true;
            ui<QPushButton>("cmdAction").click(); // "HALT"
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
        ui<QAction>(command).trigger();
        ++figures_.dialogsShown;
    }
    switchOnAndHome();
}

SoakFigures SoakRun::run() {
    QStringList script;
    std::uniform_int_distribution<int32_t> column(0, 240), armH(0, 160), armV(0, 150);
    for (int i = 0; i < options_.scriptLines; ++i)
        script << formatScriptLine({column(random_), armH(random_), armV(random_), between(0, 1)});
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
    int64_t reopensAtWarmup = 0;
    while (figures_.lines < options_.lines) {
        idleActions();
        replaySegment();
        checkPositions();
        // Only a pulled cable may show an error. The record of the boxes is
        // the test responder's, not the program's, so it is emptied as it goes.
        for (const QString& text : dialogs_.messageTexts())
            if (!text.startsWith(QStringLiteral("InterfaceProblem.")))
                ++figures_.unexpectedMessages;
        dialogs_.clear();
        // Warm once a tenth of the lines has run and the first restart is done.
        if (!warm && figures_.lines >= warmUp && segments_ > 5) {
            warm = true;
            figures_.residentWarmKb = residentKilobytes();
            figures_.heapWarmKb = heapInUseKilobytes();
            restartsAtWarmup = figures_.restarts;
            reopensAtWarmup = figures_.savesAndReopens;
            figures_.historyStepsWarm = this->script().history().count();
            figures_.historyKbWarm = this->script().history().bytes() / 1024;
            figures_.handlesWarm = openFileHandles();
            figures_.threadsWarm = threadCount();
        }
    }
    // Measured as the warm-up mark was, with the program running.
    figures_.residentEndKb = residentKilobytes();
    figures_.heapEndKb = heapInUseKilobytes();
    figures_.restartsAfterWarmup = figures_.restarts - restartsAtWarmup;
    figures_.reopensAfterWarmup = figures_.savesAndReopens - reopensAtWarmup;
    figures_.historyStepsEnd = this->script().history().count();
    figures_.historyKbEnd = this->script().history().bytes() / 1024;
    figures_.handlesEnd = openFileHandles();
    figures_.threadsEnd = threadCount();
    endProgram();
    const int64_t measured = figures_.lines - warmUp;
    if (measured > 0)
        figures_.growthKbPer100kLines =
            static_cast<double>(figures_.residentEndKb - figures_.residentWarmKb) * 100000.0 /
            static_cast<double>(measured);
    return figures_;
}

SoakFigures runSoak(const SoakOptions& options) {
    return SoakRun(options).run();
}
