// The steps of the script's history: a line replaced, inserted or removed,
// and the whole script replaced with its file. Each leaves the script in a
// state of its own number, and puts back the selection of the state it
// returns to.
#pragma once

#include "app/teach_in/script_edits.h"
#include "app/teach_in/script_history.h"

#include <cstdint>

class ScriptStep : public HistoryStep {
public:
    ScriptStep(ScriptEdits& script, const QString& what);

    // The numbers of the states before and after the step.
    uint64_t before() const { return before_; }
    uint64_t after() const { return after_; }

    void undo() final;
    void redo() final;
    int64_t bytes() const final;

protected:
    virtual void undoChange() = 0;
    virtual void redoChange() = 0;
    // What the step keeps of the script.
    virtual int64_t payloadBytes() const = 0;

    ScriptEdits& script_;
    int selectedAfter_ = -1;

private:
    uint64_t before_;
    uint64_t after_;
    int selectedBefore_;
};

// A step on line `row`, which is selected afterwards.
class LineStep : public ScriptStep {
public:
    LineStep(ScriptEdits& script, const QString& what, int row, const QString& line);

protected:
    int64_t payloadBytes() const override;

    int row_;
    QString line_;
};

class ReplaceLineStep : public LineStep {
public:
    ReplaceLineStep(ScriptEdits& script, const QString& what, int row, const QString& line);

private:
    void undoChange() override;
    void redoChange() override;
    int64_t payloadBytes() const override;

    QString replaced_;
};

class InsertLineStep : public LineStep {
public:
    using LineStep::LineStep;

private:
    void undoChange() override;
    void redoChange() override;
};

// Removes line `row` and selects the one before it, or the first. Row -1
// removes nothing: a delete asked for on an empty script, which counts as a
// change all the same.
class RemoveLineStep : public LineStep {
public:
    RemoveLineStep(ScriptEdits& script, const QString& what, int row);

private:
    void undoChange() override;
    void redoChange() override;
};

// The whole script replaced, with its file; the new one is unchanged. Both
// are counted whole, though the lines of one are often those of the script
// shown or of the step after: the history's memory stays within its budget.
class WholeScriptStep : public ScriptStep {
public:
    WholeScriptStep(ScriptEdits& script, const QString& what, WholeScript replacement);

private:
    void undoChange() override;
    void redoChange() override;
    int64_t payloadBytes() const override;

    WholeScript replaced_;
    WholeScript replacement_;
};
