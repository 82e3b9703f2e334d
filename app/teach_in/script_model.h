// The script: its lines, the selected line, and the file it belongs to. It
// is the model the window's script list shows, and its selection model is
// the list's, so a line the user selects is the selected line at once, also
// while a script runs. The edit commands change it only through the edits
// here, and every edit marks the script modified.
//
// The file's name, its path and the modified flag are AppState's fields
// (ScriptName, ScriptPath, ScriptModified); this class is their only writer.
#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>

struct AppState;

class ScriptModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ScriptModel(AppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }

    // The selected line's row; -1 when none is selected.
    int selectedRow() const;
    // A row outside the script selects no line.
    void select(int row);
    QItemSelectionModel& selection() { return selection_; }

    // The edits, each on the selected line. Store and insert do nothing with
    // no line selected; delete keeps at least one line.
    void replaceSelected(const QString& line);
    void insertBeforeSelected(const QString& line);
    void append(const QString& line);
    void deleteSelected();

    // A new script of the one line `line`, selected, with no file.
    void startNew(const QString& line);
    // The lines read from the file at `path`; the first one is selected.
    void takeFileLines(const QStringList& lines, const QString& path);
    // Written to the file at `path`, which it now belongs to.
    void savedAs(const QString& path);
    // Written back to the file it belongs to.
    void saved();

    // The line a run or a step is driving; -1 while none is. The user may
    // select another line meanwhile.
    int lineUnderWay() const { return lineUnderWay_; }
    void setLineUnderWay(int row);

signals:
    void lineUnderWayChanged(int row);

private:
    void replaceAll(const QStringList& lines);
    void belongTo(const QString& path);
    void edited();

    AppState& state_;
    QStringList lines_;
    QItemSelectionModel selection_;
    int lineUnderWay_ = -1;
};
