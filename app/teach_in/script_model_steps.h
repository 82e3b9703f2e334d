// The steps of the script's history and the script as a whole, which the
// model alone makes and keeps; only its own source includes this.
#pragma once

#include "app/teach_in/script_model.h"

#include <cstdint>
#include <utility>

namespace script_model_steps {

// A step's own object on the heap, with the allocator's bookkeeping.
constexpr int64_t kStepObjectBytes = 128;

} // namespace script_model_steps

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
    int64_t bytes() const final {
        return script_model_steps::kStepObjectBytes + bytesOf(text()) + payloadBytes();
    }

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
