// A list with one selected line that the user can move but not clear, as in
// a classic single-selection list box. Qt's single selection lets a
// Ctrl+click deselect the line while it stays current, so commands would act
// on a line that is not shown selected.
#pragma once

#include <QListView>

class SingleSelectionList : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
