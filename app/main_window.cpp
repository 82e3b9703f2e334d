// The main window's creation and closing, and its handlers: each control's
// event runs one command of the session, through the exception guard, so
// that no exception crosses Qt's event loop.
#include "app/main_window.h"

#include "app/click_filter.h"
#include "app/context_menu_block.h"
#include "app/recent_scripts_menu.h"
#include "app/release_watch.h"
#include "app/script_requests.h"
#include "app/teach_in/teach_in_session.h"
#include "app/teach_key_watch.h"
#include "app/teaching_input/teaching_input.h"
#include "app/view_window.h"
#include "dialogs/line_dialog.h"
#include "ui/exception_guard.h"
#include "ui/shape_widget.h"
#include "ui/tag.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>

// The order of these steps matters. The session reports to this view while it is still being
// created, so the controls, the view window and the recent scripts menu have to exist first. The
// teaching input, the script list and the handlers need the finished session. The script requests
// come last; until then showScriptCommandsAllowed finds a null pointer and does nothing.
TfrmMain::TfrmMain(kelvio40::HardwareLibrary& library, PlatformServices& platform,
                   DialogService& dialogs, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), ui_(buildMainWindow(*this)),
      teaching_(buildTeachingControls(*this, ui_)) {
    makeViewWindow();
    // The menu may be made before the session because session_ is read only when an entry is
    // chosen.
    recentScripts_ = new RecentScriptsMenu(ui_.mnuDatei, [this](int index) {
        guarded(dialogs_, [&] { session_->openRecentScript(index); });
    });
    // TeachInView is a private base, so this conversion works only inside the class.
    TeachInView& view = *this;
    session_ = std::make_unique<TeachInSession>(library, platform, dialogs, view, programFolder);
    input_ = std::make_unique<TeachingInput>(*session_);
    showScript();
    connectHandlers();
    connectTeaching();
    scriptRequests_ = std::make_unique<ScriptRequests>(*session_, dialogs_);
}

// Defined here because the unique_ptr members need their complete types for deletion, and the
// header only declares them.
TfrmMain::~TfrmMain() = default;

// The list shows the session's script, and its selection is the script's;
// the window "Ansicht" shows it too.
void TfrmMain::showScript() {
    ScriptModel& script = session_->script();
    ui_.lstScript->setModel(&script);
    // setModel gave the list a selection model of its own. Replacing it does not delete it, so it
    // is fetched first and deleted once the script's selection is in place.
    QItemSelectionModel* own = ui_.lstScript->selectionModel();
    ui_.lstScript->setSelectionModel(&script.selection());
    delete own;
    frmAnsicht_->showScript(script);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // After the shutdown sequence has run, a further close is accepted at once and does not run it
    // again.
    if (session_->ended()) {
        event->accept();
        return;
    }
    if (!session_->mayShutDown()) {
        event->ignore();
        return;
    }
    // Stays false when ShutDown throws: the guard takes the exception, the event is not accepted
    // and the window stays open.
    bool done = false;
    guarded(dialogs_, [&] {
        session_->ShutDown();
        done = true;
    });
    event->setAccepted(done);
}

void TfrmMain::connectHandlers() {
    // Takes the handler as a member pointer, so each button below needs one line and still runs
    // through the guard.
    const auto click = [this](QPushButton* button, void (TfrmMain::*handler)()) {
        connectGuarded(button, &QPushButton::clicked, this, dialogs_,
                       [this, handler] { (this->*handler)(); });
    };
    const auto command = [this](QAction* item, void (TfrmMain::*handler)()) {
        connectGuarded(item, &QAction::triggered, this, dialogs_,
                       [this, handler] { (this->*handler)(); });
    };
    click(ui_.cmdAction, &TfrmMain::cmdActionClick);
    click(ui_.cmdEnde, &TfrmMain::cmdEndeClick);
    click(ui_.cmdPosSpeichern, &TfrmMain::cmdPosSpeichernClick);
    click(ui_.cmdPosEinfugen, &TfrmMain::cmdPosEinfugenClick);
    click(ui_.cmdPosAnfugen, &TfrmMain::cmdPosAnfugenClick);
    click(ui_.cmdPosLoschen, &TfrmMain::cmdPosLoschenClick);
    click(ui_.cmdScriptStarten, &TfrmMain::cmdScriptStartenClick);
    // The three step buttons share one handler, which tells them apart by their tag.
    for (QPushButton* step : {ui_.cmdZuruck, ui_.cmdVor, ui_.cmdAufPosition})
        connectGuarded(step, &QPushButton::clicked, this, dialogs_,
                       [this, step] { cmdZuPositionClick(tagOf(step)); });
    // Press and release are wired separately, since a jog lasts as long as the button is held.
    for (ShapeWidget* jog :
         {ui_.shpM1L, ui_.shpM1R, ui_.shpM2L, ui_.sphM2R, ui_.shpM3L, ui_.shpM3R}) {
        connectGuarded(jog, &ShapeWidget::mousePressed, this, dialogs_,
                       [this, jog] { shpMotMouseDown(jog->tag()); });
        connectGuarded(jog, &ShapeWidget::mouseReleased, this, dialogs_,
                       [this, jog] { shpMotMouseUp(jog->tag()); });
    }
    for (QLabel* gripper : {ui_.lblM4Zu, ui_.lblM4Auf})
        connectGuarded(new ClickFilter(gripper), &ClickFilter::clicked, this, dialogs_,
                       [this, gripper] { lblM4Click(tagOf(gripper)); });
    command(ui_.mnuNeu, &TfrmMain::mnuNeuClick);
    command(ui_.mnuOffnen, &TfrmMain::mnuOffnenClick);
    command(ui_.mnuSpeichern, &TfrmMain::mnuSpeichernClick);
    command(ui_.mnuSpeichernU, &TfrmMain::mnuSpeichernUClick);
    command(ui_.mnuEnde, &TfrmMain::mnuEndeClick);
    command(ui_.mnuSchnitt, &TfrmMain::mnuSchnittClick);
    command(ui_.mnuModell, &TfrmMain::mnuModellClick);
    command(ui_.mnuSprache, &TfrmMain::mnuSpracheClick);
    command(ui_.mnuHilfe, &TfrmMain::mnuAboutClick);
    command(ui_.mnuAnsicht, &TfrmMain::mnuAnsichtClick);
    command(ui_.mnuAnleitung, &TfrmMain::mnuAnleitungClick);
    connectGuarded(ui_.tmrI, &QTimer::timeout, this, dialogs_, [this] { tmrITimer(); });
}

void TfrmMain::cmdActionClick() {
    // The mode the button shows its caption for: the mode table sets both
    // together, so this is what the user saw when clicking.
    switch (shownMode_) {
    case OperatingMode::SwitchOn:
        session_->switchOn();
        break;
    case OperatingMode::Run:
        session_->halt();
        break;
    // In every mode but SwitchOn and Run the button starts a home run.
    default:
        session_->homeRun();
        break;
    }
}

void TfrmMain::cmdEndeClick() {
    // Goes through closeEvent, as the menu entry does, so a motion under way can refuse it and the
    // shutdown sequence is not bypassed.
    close();
}

void TfrmMain::mnuEndeClick() {
    close();
}

void TfrmMain::tmrITimer() {
    session_->checkInterface();
}

void TfrmMain::cmdPosSpeichernClick() {
    session_->storePosition();
}

void TfrmMain::cmdPosEinfugenClick() {
    session_->insertPosition();
}

void TfrmMain::cmdPosAnfugenClick() {
    session_->appendPosition();
}

void TfrmMain::cmdPosLoschenClick() {
    session_->deletePosition();
}

void TfrmMain::shpMotMouseDown(int tag) {
    // The release that ends the jog may come anywhere: the pointer may have
    // left the symbol. Watched only while the jog runs, also when it fails.
    const ReleaseWatch release(dialogs_, [this] { input_->mouseReleased(); });
    input_->jogSymbolPressed(tag);
}

// The tag is not needed, because a release ends the jog whichever symbol reports it.
void TfrmMain::shpMotMouseUp(int) {
    input_->mouseReleased();
}

void TfrmMain::lblM4Click(int tag) {
    input_->gripperLabelClicked(tag);
}

void TfrmMain::cmdScriptStartenClick() {
    session_->runScript();
}

void TfrmMain::cmdZuPositionClick(int tag) {
    input_->stepButtonClicked(tag);
}

void TfrmMain::mnuNeuClick() {
    session_->newScript();
}

void TfrmMain::mnuOffnenClick() {
    session_->openScript();
}

void TfrmMain::mnuSpeichernClick() {
    session_->saveScript();
}

void TfrmMain::mnuSpeichernUClick() {
    session_->saveScriptAs();
}

void TfrmMain::showRecentScripts(const QStringList& paths) {
    recentScripts_->show(paths);
}

void TfrmMain::showScriptCommandsAllowed(bool allowed) {
    // Told from the session's creation on, before the requests are taken.
    if (allowed && scriptRequests_)
        scriptRequests_->commandsAllowed();
}

// Needs the finished window, since scriptRequests_ is the last thing the constructor makes.
// Without a script, as when a later start names none, the window only comes to the front.
void TfrmMain::takeDesktopRequest(const std::optional<QString>& script) {
    // Raising alone would not bring back a minimized window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // Goes to the requests and not straight to the session, because the commands may be barred
    // just now; commandsAllowed tells the requests when they are free.
    if (script)
        scriptRequests_->open(*script);
}
