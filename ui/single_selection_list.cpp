#include "ui/single_selection_list.h"

QItemSelectionModel::SelectionFlags
SingleSelectionList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // A click or drag on the empty part below the lines selects no line, and
    // clearing the highlight would leave the commands on a line not shown.
    if (!index.isValid() && model() != nullptr && model()->rowCount() > 0)
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Deselecting or toggling by the user keeps the selected line selected.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
