/*
 * Shows the script's lines to Qt's views and turns the edits into steps, which the history does,
 * undoes and redoes. The steps come back through the ScriptEdits overrides, which change the lines
 * and tell the views. Once the history has moved, the modified flag is worked out by comparing
 * state numbers, not texts, and historyChanged is sent. begin() is the exception: it changes the
 * lines directly and empties the history.
 */
#include "app/teach_in/script_model.h"

#include "app/teach_in/script_steps.h"
#include "state/app_state.h"

#include <QFileInfo>
#include <memory>

namespace {

// Rows count from 0, the lines named to the user from 1: row 4 gives "(Zeile 5)".
QString atLine(const QString& what, int row) {
    return ScriptModel::tr("%1 (Zeile %2)").arg(what).arg(row + 1);
}

} // namespace

ScriptModel::ScriptModel(AppState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state), selection_(this) {}

int ScriptModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ScriptModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return lines_.at(index.row());
}

int ScriptModel::selectedRow() const {
    const QModelIndex current = selection_.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ScriptModel::select(int row) {
    // As a single-selection list box does: the line becomes current and the
    // only one selected; no line clears both.
    selection_.setCurrentIndex(index(row), QItemSelectionModel::ClearAndSelect);
}

void ScriptModel::replaceSelected(const QString& line, const QString& what) {
    replaceLine(selectedRow(), line, what);
}

void ScriptModel::replaceLine(int row, const QString& line, const QString& what) {
    // Also catches the -1 that replaceSelected() passes with nothing selected; the step reads the
    // old line at `row` as it is built, so the row must exist.
    if (row < 0 || row >= count())
        return;
    push(std::make_unique<ReplaceLineStep>(edits(), atLine(what, row), row, line));
}

void ScriptModel::insertBeforeSelected(const QString& line, const QString& what) {
    const int row = selectedRow();
    if (row < 0)
        return;
    push(std::make_unique<InsertLineStep>(edits(), atLine(what, row), row, line));
}

void ScriptModel::append(const QString& line, const QString& what) {
    push(std::make_unique<InsertLineStep>(edits(), atLine(what, count()), count(), line));
}

void ScriptModel::deleteSelected(const QString& what) {
    if (count() == 1)
        return;
    const int row = selectedRow();
    // Even on an empty list, where nothing is deleted, the script counts as
    // changed: the user asked for a change.
    push(std::make_unique<RemoveLineStep>(edits(), row >= 0 ? atLine(what, row) : what, row));
}

void ScriptModel::begin(const QString& line) {
    replaceAll({line});
    state_.ScriptName.clear();
    state_.ScriptPath.clear();
    history_.clear();
    // The same fresh number for both states makes the first script count as unchanged.
    firstState_ = ++lastStateNumber_;
    savedState_ = firstState_;
    updateModified();
    emit historyChanged();
}

void ScriptModel::startNew(const QString& line) {
    // The last 0 only holds the place of the saved state: the step puts its own after() there.
    push(std::make_unique<WholeScriptStep>(edits(), tr("Neu"), WholeScript{{line}, 0, {}, {}, 0}));
}

void ScriptModel::takeFileLines(const QStringList& lines, const QString& path) {
    const QFileInfo file(path);
    push(std::make_unique<WholeScriptStep>(
        edits(), tr("Öffnen %1").arg(file.fileName()),
        WholeScript{lines, lines.isEmpty() ? -1 : 0, file.fileName(), file.absoluteFilePath(), 0}));
}

void ScriptModel::savedAs(const QString& path) {
    belongTo(path);
    saved();
}

void ScriptModel::saved() {
    // This is no step of the history: saved at state 5, the script is modified at 6 after an edit
    // and unchanged again when undo returns to 5.
    savedState_ = currentState();
    updateModified();
}

void ScriptModel::undo() {
    history_.undo();
    updateModified();
    emit historyChanged();
}

void ScriptModel::redo() {
    history_.redo();
    updateModified();
    emit historyChanged();
}

void ScriptModel::setHistoryBudget(int64_t bytes) {
    history_.setBudget(bytes);
}

// Takes only a ScriptStep, which is what lets currentState() cast the history's steps back.
void ScriptModel::push(std::unique_ptr<ScriptStep> step) {
    history_.push(std::move(step));
    updateModified();
    emit historyChanged();
}

// The state is that of the last step done. With all undone it is where the oldest kept step began:
// if steps led from 1 to 2 and from 2 to 3 and the first was dropped, that is 2, while firstState_
// is still 1.
uint64_t ScriptModel::currentState() const {
    const int index = history_.index();
    if (index > 0)
        return static_cast<const ScriptStep&>(history_.step(index - 1)).after();
    // Older steps may have been let go: the state before the oldest one kept.
    if (history_.count() > 0)
        return static_cast<const ScriptStep&>(history_.step(0)).before();
    return firstState_;
}

// Must run after the history has moved: while a step is being redone, the index still gives the
// old state, though restore() may already have changed savedState_.
void ScriptModel::updateModified() {
    state_.ScriptModified = currentState() != savedState_;
}

void ScriptModel::putLine(int row, const QString& line) {
    lines_[row] = line;
    emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole});
}

void ScriptModel::insertLine(int row, const QString& line) {
    // `row` may equal count(), which adds the line at the end, as append() does.
    beginInsertRows({}, row, row);
    lines_.insert(row, line);
    endInsertRows();
}

void ScriptModel::removeLine(int row) {
    beginRemoveRows({}, row, row);
    lines_.removeAt(row);
    endRemoveRows();
}

WholeScript ScriptModel::whole() const {
    // savedState_ goes along, so that undoing "Öffnen" also brings back whether the old script was
    // modified.
    return {lines_, selectedRow(), state_.ScriptName, state_.ScriptPath, savedState_};
}

void ScriptModel::restore(const WholeScript& whole) {
    replaceAll(whole.lines);
    state_.ScriptName = whole.name;
    state_.ScriptPath = whole.path;
    savedState_ = whole.savedState;
}

void ScriptModel::setLineUnderWay(int row) {
    if (row == lineUnderWay_)
        return;
    lineUnderWay_ = row;
    emit lineUnderWayChanged(row);
}

// In one go: a long script must not be shown line by line.
void ScriptModel::replaceAll(const QStringList& lines) {
    beginResetModel();
    lines_ = lines;
    endResetModel();
    // The reset clears the selection, so the first line is selected only after it; a step that
    // restores a script then selects its own row.
    select(lines_.isEmpty() ? -1 : 0);
}

void ScriptModel::belongTo(const QString& path) {
    const QFileInfo file(path);
    state_.ScriptPath = file.absoluteFilePath();
    state_.ScriptName = file.fileName();
}
