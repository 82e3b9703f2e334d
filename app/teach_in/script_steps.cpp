/*
 * Carries out the changes of the history through ScriptEdits alone. A step is built before it is
 * done: its constructor notes the state numbers, the selection and whatever it will replace or
 * remove while the script still holds them. redo() then does the change the first time as well as
 * after an undo. undoChange() needs the script as redoChange() left it, so steps must be undone in
 * reverse order.
 */
#include "app/teach_in/script_steps.h"

#include <utility>

namespace {

// A step's own object on the heap, with the allocator's bookkeeping.
constexpr int64_t kStepObjectBytes = 128;

int64_t scriptBytes(const WholeScript& whole) {
    return HistoryStep::bytesOf(whole.lines) + HistoryStep::bytesOf(whole.name) +
           HistoryStep::bytesOf(whole.path);
}

} // namespace

ScriptStep::ScriptStep(ScriptEdits& script, const QString& what)
    : HistoryStep(what), script_(script), before_(script.currentState()), after_(script.newState()),
      selectedBefore_(script.selectedRow()) {}

void ScriptStep::undo() {
    // The change comes first, as the row to select may exist only after it: with the last of five
    // lines removed, row 4 is there again only once undoChange() has inserted it.
    undoChange();
    script_.select(selectedBefore_);
}

void ScriptStep::redo() {
    redoChange();
    script_.select(selectedAfter_);
}

int64_t ScriptStep::bytes() const {
    return kStepObjectBytes + bytesOf(text()) + payloadBytes();
}

LineStep::LineStep(ScriptEdits& script, const QString& what, int row, const QString& line)
    : ScriptStep(script, what), row_(row), line_(line) {
    selectedAfter_ = row;
}

int64_t LineStep::payloadBytes() const {
    return bytesOf(line_);
}

ReplaceLineStep::ReplaceLineStep(ScriptEdits& script, const QString& what, int row,
                                 const QString& line)
    : LineStep(script, what, row, line), replaced_(script.lineAt(row)) {}

void ReplaceLineStep::undoChange() {
    script_.putLine(row_, replaced_);
}

void ReplaceLineStep::redoChange() {
    script_.putLine(row_, line_);
}

int64_t ReplaceLineStep::payloadBytes() const {
    return LineStep::payloadBytes() + bytesOf(replaced_);
}

void InsertLineStep::undoChange() {
    script_.removeLine(row_);
}

void InsertLineStep::redoChange() {
    script_.insertLine(row_, line_);
}

RemoveLineStep::RemoveLineStep(ScriptEdits& script, const QString& what, int row)
    : LineStep(script, what, row, row >= 0 ? script.lineAt(row) : QString()) {
    // Replaces the row LineStep chose, which may be gone after the removal: row 3 selects 2, row 0
    // stays 0, and -1 selects nothing.
    selectedAfter_ = row < 0 ? -1 : row > 0 ? row - 1 : 0;
}

void RemoveLineStep::undoChange() {
    if (row_ >= 0)
        script_.insertLine(row_, line_);
}

void RemoveLineStep::redoChange() {
    if (row_ >= 0)
        script_.removeLine(row_);
}

WholeScriptStep::WholeScriptStep(ScriptEdits& script, const QString& what, WholeScript replacement)
    : ScriptStep(script, what), replaced_(script.whole()), replacement_(std::move(replacement)) {
    // Once the step is done, the current state is after(), so the new script counts as unchanged;
    // replaced_ keeps the saved state it had.
    replacement_.savedState = after();
    selectedAfter_ = replacement_.selected;
}

void WholeScriptStep::undoChange() {
    script_.restore(replaced_);
}

void WholeScriptStep::redoChange() {
    script_.restore(replacement_);
}

int64_t WholeScriptStep::payloadBytes() const {
    return scriptBytes(replaced_) + scriptBytes(replacement_);
}
