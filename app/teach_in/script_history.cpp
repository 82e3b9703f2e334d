/*
 * Keeps the steps in one deque, those done in front of index_ and those undone from it on. push()
 * does the step itself, so a caller hands over one that is not done yet. bytes_ is the sum of the
 * sizes noted at push, so a dropped entry takes off just what it added.
 */
#include "app/teach_in/script_history.h"

namespace {

// What a block on the heap costs beyond its contents: Qt's header in front
// of a string's or a list's data, and the allocator's own.
constexpr int64_t kBlockBookkeeping = 32;

} // namespace

int64_t HistoryStep::bytesOf(const QString& text) {
    int64_t bytes = sizeof(QString);
    if (!text.isNull())
        bytes += kBlockBookkeeping + int64_t{2} * (text.capacity() + 1);
    return bytes;
}

int64_t HistoryStep::bytesOf(const QStringList& lines) {
    // Spare slots only; the loop counts the slots in use through each line's own size.
    int64_t bytes = sizeof(QStringList) + kBlockBookkeeping +
                    int64_t{sizeof(QString)} * (lines.capacity() - lines.size());
    for (const QString& line : lines)
        bytes += bytesOf(line);
    return bytes;
}

void ScriptHistory::push(std::unique_ptr<HistoryStep> step) {
    step->redo();
    while (canRedo())
        dropNewest();
    const int64_t bytes = step->bytes();
    steps_.push_back({std::move(step), bytes});
    bytes_ += bytes;
    index_ = count();
    // Every step left is done here and one stays, so index_ falls with the deque and not below 1:
    // a 1001st step within the budget leaves both at 1000.
    while (count() > kDepth || (count() > 1 && bytes_ > budget_))
        dropOldest();
}

void ScriptHistory::undo() {
    if (!canUndo())
        return;
    --index_;
    steps_[static_cast<size_t>(index_)].step->undo();
}

void ScriptHistory::redo() {
    if (!canRedo())
        return;
    steps_[static_cast<size_t>(index_)].step->redo();
    ++index_;
}

void ScriptHistory::clear() {
    steps_.clear();
    index_ = 0;
    bytes_ = 0;
}

QString ScriptHistory::undoText() const {
    return canUndo() ? step(index_ - 1).text() : QString();
}

QString ScriptHistory::redoText() const {
    return canRedo() ? step(index_).text() : QString();
}

void ScriptHistory::dropOldest() {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --index_;
}

void ScriptHistory::dropNewest() {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
}
