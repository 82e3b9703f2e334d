// The script's history: the steps that changed it, each to be undone and
// redone, and the place between the steps undone and those still done.
// It is bounded twice: by its depth and by the memory its steps hold. A new
// or opened script keeps the whole script it replaced, so a few reopens of
// a long script hold more than a thousand edits; beyond either bound the
// oldest steps go. The newest step always stays, however large, so that
// the last change can be undone.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>

class HistoryStep {
public:
    explicit HistoryStep(QString text) : text_(std::move(text)) {}
    virtual ~HistoryStep() = default;
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;

    virtual void undo() = 0;
    virtual void redo() = 0;
    // The memory the step holds, as near as it can tell; asked once, when
    // it is pushed, as a step never changes what it holds.
    virtual int64_t bytes() const = 0;

    // What "Rückgängig" and "Wiederherstellen" name it.
    const QString& text() const { return text_; }

    // The memory a text and a list of lines take, with their bookkeeping.
    static int64_t bytesOf(const QString& text);
    static int64_t bytesOf(const QStringList& lines);

private:
    QString text_;
};

class ScriptHistory {
public:
    static constexpr int kDepth = 1000;
    static constexpr int64_t kBudgetBytes = int64_t{64} << 20;

    // Does `step`, drops the steps undone before it, then the oldest beyond
    // the bounds.
    void push(std::unique_ptr<HistoryStep> step);
    void undo();
    void redo();
    // Every step goes.
    void clear();

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < count(); }
    // The texts of the step undo and redo would take; empty when there is none.
    QString undoText() const;
    QString redoText() const;

    int count() const { return static_cast<int>(steps_.size()); }
    // How many of the steps are done: undo takes the one before this index.
    int index() const { return index_; }
    const HistoryStep& step(int i) const { return *steps_.at(static_cast<size_t>(i)).step; }

    // The memory all steps hold, as they tell it.
    int64_t bytes() const { return bytes_; }
    int64_t budget() const { return budget_; }
    // Another budget, from the next push on (the tests take a small one).
    void setBudget(int64_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        std::unique_ptr<HistoryStep> step;
        int64_t bytes = 0;
    };

    void dropOldest();
    void dropNewest();

    std::deque<Entry> steps_;
    int index_ = 0;
    int64_t bytes_ = 0;
    int64_t budget_ = kBudgetBytes;
};
