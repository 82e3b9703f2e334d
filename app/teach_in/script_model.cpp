#include "app/teach_in/script_model.h"

#include "state/app_state.h"

#include <QFileInfo>
#include <memory>

namespace {

// A step's own object on the heap, with the allocator's bookkeeping.
constexpr int64_t kStepObjectBytes = 128;

QString atLine(const QString& what, int row) {
    return ScriptModel::tr("%1 (Zeile %2)").arg(what).arg(row + 1);
}

} // namespace

// The script as a whole: what "Neu" and "Öffnen" replace.
struct ScriptModel::Whole {
    QStringList lines;
    int selected = -1;
    QString name;
    QString path;
    uint64_t savedState = 0;
};

// One step of the history. Each leaves the script in a state of its own
// number, and puts back the selection of the state it returns to.
class ScriptModel::Step : public HistoryStep {
public:
    Step(ScriptModel& model, const QString& what)
        : HistoryStep(what), model_(model), before_(model.currentState()),
          after_(++model.lastStateNumber_), selectedBefore_(model.selectedRow()) {}

    uint64_t before() const { return before_; }
    uint64_t after() const { return after_; }

    void undo() final {
        undoChange();
        model_.select(selectedBefore_);
    }
    void redo() final {
        redoChange();
        model_.select(selectedAfter_);
    }
    int64_t bytes() const final { return kStepObjectBytes + bytesOf(text()) + payloadBytes(); }

protected:
    virtual void undoChange() = 0;
    virtual void redoChange() = 0;
    // What the step keeps of the script.
    virtual int64_t payloadBytes() const = 0;

    ScriptModel& model_;
    int selectedAfter_ = -1;

private:
    uint64_t before_;
    uint64_t after_;
    int selectedBefore_;
};

// A step on one line, which is selected afterwards.
class ScriptModel::LineStep : public Step {
public:
    LineStep(ScriptModel& model, const QString& what, int row, const QString& line)
        : Step(model, what), row_(row), line_(line) {
        selectedAfter_ = row;
    }

protected:
    int64_t payloadBytes() const override { return bytesOf(line_); }

    int row_;
    QString line_;
};

class ScriptModel::ReplaceStep : public LineStep {
public:
    ReplaceStep(ScriptModel& model, const QString& what, int row, const QString& line)
        : LineStep(model, what, row, line), replaced_(model.lines_.at(row)) {}

private:
    void undoChange() override { model_.putLine(row_, replaced_); }
    void redoChange() override { model_.putLine(row_, line_); }
    int64_t payloadBytes() const override { return LineStep::payloadBytes() + bytesOf(replaced_); }

    QString replaced_;
};

class ScriptModel::InsertStep : public LineStep {
public:
    using LineStep::LineStep;

private:
    void undoChange() override { model_.removeLine(row_); }
    void redoChange() override { model_.insertLine(row_, line_); }
};

// Removes line `row` and selects the one before it, or the first. Row -1
// removes nothing: a delete asked for on an empty script, which counts as a
// change all the same.
class ScriptModel::RemoveStep : public LineStep {
public:
    RemoveStep(ScriptModel& model, const QString& what, int row)
        : LineStep(model, what, row, row >= 0 ? model.lines_.at(row) : QString()) {
        selectedAfter_ = row < 0 ? -1 : row > 0 ? row - 1 : 0;
    }

private:
    void undoChange() override {
        if (row_ >= 0)
            model_.insertLine(row_, line_);
    }
    void redoChange() override {
        if (row_ >= 0)
            model_.removeLine(row_);
    }
};

// The whole script replaced, with its file; the new one is unchanged. Both
// are counted whole, though the lines of one are often those of the script
// shown or of the step after: the history's memory stays within its budget.
class ScriptModel::WholeScriptStep : public Step {
public:
    WholeScriptStep(ScriptModel& model, const QString& what, Whole replacement)
        : Step(model, what), replaced_(model.whole()), replacement_(std::move(replacement)) {
        replacement_.savedState = after();
        selectedAfter_ = replacement_.selected;
    }

private:
    void undoChange() override { model_.restore(replaced_); }
    void redoChange() override { model_.restore(replacement_); }
    int64_t payloadBytes() const override { return bytesOf(replaced_) + bytesOf(replacement_); }
    static int64_t bytesOf(const Whole& whole) {
        return HistoryStep::bytesOf(whole.lines) + HistoryStep::bytesOf(whole.name) +
               HistoryStep::bytesOf(whole.path);
    }

    Whole replaced_;
    Whole replacement_;
};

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
    if (row < 0 || row >= count())
        return;
    push(std::make_unique<ReplaceStep>(*this, atLine(what, row), row, line));
}

void ScriptModel::insertBeforeSelected(const QString& line, const QString& what) {
    const int row = selectedRow();
    if (row < 0)
        return;
    push(std::make_unique<InsertStep>(*this, atLine(what, row), row, line));
}

void ScriptModel::append(const QString& line, const QString& what) {
    push(std::make_unique<InsertStep>(*this, atLine(what, count()), count(), line));
}

void ScriptModel::deleteSelected(const QString& what) {
    if (count() == 1)
        return;
    const int row = selectedRow();
    // Even on an empty list, where nothing is deleted, the script counts as
    // changed: the user asked for a change.
    push(std::make_unique<RemoveStep>(*this, row >= 0 ? atLine(what, row) : what, row));
}

void ScriptModel::begin(const QString& line) {
    replaceAll({line});
    state_.ScriptName.clear();
    state_.ScriptPath.clear();
    history_.clear();
    firstState_ = ++lastStateNumber_;
    savedState_ = firstState_;
    updateModified();
    emit historyChanged();
}

void ScriptModel::startNew(const QString& line) {
    push(std::make_unique<WholeScriptStep>(*this, tr("Neu"), Whole{{line}, 0, {}, {}, 0}));
}

void ScriptModel::takeFileLines(const QStringList& lines, const QString& path) {
    const QFileInfo file(path);
    push(std::make_unique<WholeScriptStep>(
        *this, tr("Öffnen %1").arg(file.fileName()),
        Whole{lines, lines.isEmpty() ? -1 : 0, file.fileName(), file.absoluteFilePath(), 0}));
}

void ScriptModel::savedAs(const QString& path) {
    belongTo(path);
    saved();
}

void ScriptModel::saved() {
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

void ScriptModel::push(std::unique_ptr<Step> step) {
    history_.push(std::move(step));
    updateModified();
    emit historyChanged();
}

uint64_t ScriptModel::currentState() const {
    const int index = history_.index();
    if (index > 0)
        return static_cast<const Step&>(history_.step(index - 1)).after();
    // Older steps may have been let go: the state before the oldest one kept.
    if (history_.count() > 0)
        return static_cast<const Step&>(history_.step(0)).before();
    return firstState_;
}

void ScriptModel::updateModified() {
    state_.ScriptModified = currentState() != savedState_;
}

void ScriptModel::putLine(int row, const QString& line) {
    lines_[row] = line;
    emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole});
}

void ScriptModel::insertLine(int row, const QString& line) {
    beginInsertRows({}, row, row);
    lines_.insert(row, line);
    endInsertRows();
}

void ScriptModel::removeLine(int row) {
    beginRemoveRows({}, row, row);
    lines_.removeAt(row);
    endRemoveRows();
}

ScriptModel::Whole ScriptModel::whole() const {
    return {lines_, selectedRow(), state_.ScriptName, state_.ScriptPath, savedState_};
}

void ScriptModel::restore(const Whole& whole) {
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
    select(lines_.isEmpty() ? -1 : 0);
}

void ScriptModel::belongTo(const QString& path) {
    const QFileInfo file(path);
    state_.ScriptPath = file.absoluteFilePath();
    state_.ScriptName = file.fileName();
}
