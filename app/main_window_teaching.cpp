// Teaching beyond the mouse: the keys that jog, step and click the gripper,
// the step menu of each jog symbol, the line dialog from a double-click or a
// key, undo and redo from the keys and the script list's context menu, and
// the keys of the "Datei" items. Each is a command of the session.
#include "app/context_menu_block.h"
#include "app/jog_step_menu.h"
#include "app/main_window.h"
#include "app/teach_in/teach_in_session.h"
#include "app/teach_key_watch.h"
#include "app/teaching_input/teaching_input.h"
#include "ui/exception_guard.h"
#include "ui/placed_controls.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QKeySequence>
#include <QListView>
#include <QMainWindow>

namespace {

QAction* keyAction(QWidget* owner, const char* name, const QString& text,
                   const QList<QKeySequence>& keys) {
    auto* action = named(new QAction(text, owner), name);
    action->setShortcuts(keys);
    action->setShortcutVisibleInContextMenu(true);
    owner->addAction(action);
    return action;
}

// The action's caption: its command, and what it would undo or redo now
// (a file's name may hold an "&", which is no access key here).
void showStep(QAction* action, const QString& command, const QString& step) {
    QString shown = step;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    action->setText(step.isEmpty() ? command : command + QStringLiteral(": ") + shown);
    action->setEnabled(!step.isEmpty());
}

QString undoCommand() {
    return TfrmMain::tr("Rückgängig");
}

QString redoCommand() {
    return TfrmMain::tr("Wiederherstellen");
}

} // namespace

TeachingControls buildTeachingControls(QMainWindow& window, const MainWindowControls& c) {
    // The usual keys; the items' captions stay as they are.
    c.mnuNeu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    c.mnuOffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    c.mnuSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    c.mnuSpeichernU->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    TeachingControls t;
    // On the list, whose context menu they are; their keys work in the whole window.
    QListView* list = c.lstScript;
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    t.mnuRuckgangig =
        keyAction(list, "mnuRuckgangig", undoCommand(), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    t.mnuWiederherstellen = keyAction(
        list, "mnuWiederherstellen", redoCommand(),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    t.mnuZeileBearbeiten = keyAction(&window, "mnuZeileBearbeiten", TfrmMain::tr("Werte eingeben"),
                                     {QKeySequence(Qt::Key_F2)});
    t.mnuPositionEingeben =
        keyAction(&window, "mnuPositionEingeben", TfrmMain::tr("Position anfahren"),
                  {QKeySequence(Qt::CTRL | Qt::Key_G)});
    return t;
}

void TfrmMain::connectTeaching() {
    keys_ = std::make_unique<TeachKeyWatch>(*this, *input_, dialogs_);
    contextMenus_ =
        std::make_unique<ContextMenuBlock>([this] { return session_->motionUnderWay(); });
    for (ShapeWidget* jog :
         {ui_.shpM1L, ui_.shpM1R, ui_.shpM2L, ui_.sphM2R, ui_.shpM3L, ui_.shpM3R})
        new JogStepMenu(
            jog, dialogs_, [this] { return input_->stepMenuMayOpen(); },
            [this, jog](int pulses) { input_->stepMenuChosen(jog->tag(), pulses); });
    connect(ui_.lstScript, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& line) {
                guarded(dialogs_, [&] { session_->editLine(line.row()); });
            });
    const auto command = [this](QAction* action, void (TeachInSession::*run)()) {
        connectGuarded(action, &QAction::triggered, this, dialogs_,
                       [this, run] { (session_.get()->*run)(); });
    };
    command(teaching_.mnuRuckgangig, &TeachInSession::undo);
    command(teaching_.mnuWiederherstellen, &TeachInSession::redo);
    command(teaching_.mnuPositionEingeben, &TeachInSession::typePosition);
    connectGuarded(teaching_.mnuZeileBearbeiten, &QAction::triggered, this, dialogs_,
                   [this] { session_->editLine(session_->script().selectedRow()); });
}

void TfrmMain::showHistory(const QString& undo, const QString& redo) {
    showStep(teaching_.mnuRuckgangig, undoCommand(), undo);
    showStep(teaching_.mnuWiederherstellen, redoCommand(), redo);
}
