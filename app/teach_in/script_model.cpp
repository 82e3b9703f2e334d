#include "app/teach_in/script_model.h"

#include "state/app_state.h"

#include <QFileInfo>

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

void ScriptModel::replaceSelected(const QString& line) {
    const int row = selectedRow();
    if (row < 0)
        return;
    lines_[row] = line;
    emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole});
    edited();
}

void ScriptModel::insertBeforeSelected(const QString& line) {
    const int row = selectedRow();
    if (row < 0)
        return;
    beginInsertRows({}, row, row);
    lines_.insert(row, line);
    endInsertRows();
    select(row);
    edited();
}

void ScriptModel::append(const QString& line) {
    beginInsertRows({}, count(), count());
    lines_.append(line);
    endInsertRows();
    select(count() - 1);
    edited();
}

void ScriptModel::deleteSelected() {
    if (count() == 1)
        return;
    const int row = selectedRow();
    if (row >= 0) {
        beginRemoveRows({}, row, row);
        lines_.removeAt(row);
        endRemoveRows();
        select(row > 0 ? row - 1 : 0);
    }
    // Even on an empty list, where nothing is deleted, the script counts as
    // changed: the user asked for a change.
    edited();
}

void ScriptModel::startNew(const QString& line) {
    replaceAll({line});
    state_.ScriptName.clear();
    state_.ScriptPath.clear();
    state_.ScriptModified = false;
}

void ScriptModel::takeFileLines(const QStringList& lines, const QString& path) {
    replaceAll(lines);
    belongTo(path);
}

void ScriptModel::savedAs(const QString& path) {
    belongTo(path);
}

void ScriptModel::saved() {
    state_.ScriptModified = false;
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
    state_.ScriptModified = false;
}

void ScriptModel::edited() {
    state_.ScriptModified = true;
}
