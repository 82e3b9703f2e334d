#include "ui/single_selection_list.h"

QItemSelectionModel::SelectionFlags
SingleSelectionList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Deselecting or toggling by the user keeps the selected line selected.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
