// The script: its lines, the selected line, and the file it belongs to. It
// is the model the window's script list shows, and its selection model is
// the list's, so a line the user selects is the selected line at once, also
// while a script runs. The edit commands change it only through the edits
// here, and every edit marks the script modified.
//
// Every change of the lines is a step of the script's history
// (script_history.h), which undoes and redoes it with the selection it had:
// the edits of a line, and a new or opened script as a whole, with its file.
// The script counts as unchanged in the state it was last saved in or
// opened as.
//
// The file's name, its path and the modified flag are AppState's fields
// (ScriptName, ScriptPath, ScriptModified); this class is their only writer.
#pragma once

#include "app/teach_in/script_edits.h"
#include "app/teach_in/script_history.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

struct AppState;

class ScriptStep;

class ScriptModel : public QAbstractListModel, private ScriptEdits {
    Q_OBJECT
public:
    explicit ScriptModel(AppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }

    // The selected line's row; -1 when none is selected.
    int selectedRow() const override;
    // A row outside the script selects no line.
    void select(int row) override;
    QItemSelectionModel& selection() { return selection_; }

    // The edits, each on the selected line and each a step of the history,
    // named `what` there. Store and insert do nothing with no line selected;
    // delete keeps at least one line.
    void replaceSelected(const QString& line, const QString& what);
    void insertBeforeSelected(const QString& line, const QString& what);
    void append(const QString& line, const QString& what);
    void deleteSelected(const QString& what);
    // Line `row` replaced and selected; nothing for a row outside the script.
    void replaceLine(int row, const QString& line, const QString& what);

    // The first script, which the history starts with: one line, selected,
    // with no file.
    void begin(const QString& line);
    // "Neu": a new script of the one line `line`, selected, with no file.
    void startNew(const QString& line);
    // "Öffnen": the lines read from the file at `path`; the first one is selected.
    void takeFileLines(const QStringList& lines, const QString& path);
    // Written to the file at `path`, which it now belongs to.
    void savedAs(const QString& path);
    // Written back to the file it belongs to.
    void saved();

    // The history. Undo and redo change the script only through these, so
    // that the modified flag follows.
    const ScriptHistory& history() const { return history_; }
    void undo();
    void redo();
    // The memory the history may hold (ScriptHistory::kBudgetBytes unless
    // set), from the next change on.
    void setHistoryBudget(int64_t bytes);

    // The line a run or a step is driving; -1 while none is. The user may
    // select another line meanwhile.
    int lineUnderWay() const { return lineUnderWay_; }
    void setLineUnderWay(int row);

signals:
    // The history moved: a step was added, undone or redone.
    void historyChanged();
    void lineUnderWayChanged(int row);

private:
    void push(std::unique_ptr<ScriptStep> step);
    void updateModified();

    // What the history's steps change, and nothing else does.
    ScriptEdits& edits() { return *this; }
    uint64_t currentState() const override;
    uint64_t newState() override { return ++lastStateNumber_; }
    QString lineAt(int row) const override { return lines_.at(row); }
    void putLine(int row, const QString& line) override;
    void insertLine(int row, const QString& line) override;
    void removeLine(int row) override;
    WholeScript whole() const override;
    void restore(const WholeScript& whole) override;

    void replaceAll(const QStringList& lines);
    void belongTo(const QString& path);

    AppState& state_;
    QStringList lines_;
    QItemSelectionModel selection_;
    ScriptHistory history_;
    uint64_t firstState_ = 0; // the state before the oldest step kept
    uint64_t lastStateNumber_ = 0;
    uint64_t savedState_ = 0;
    int lineUnderWay_ = -1;
};
