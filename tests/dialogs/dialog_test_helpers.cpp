/*
 * Provides one message object shared by the dialog tests, and two drivers that send key events
 * instead of calling setters, so that the widgets' own input handling runs.
 */
#include "tests/dialogs/dialog_test_helpers.h"

#include <QAbstractItemView>
#include <QTest>

ScriptedDialogs& quietDialogs() {
    static ScriptedDialogs dialogs;
    return dialogs;
}

void userTypes(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void userPicksFromDropDown(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    // At most one of the two loops runs: going from entry 3 to entry 1 sends Up twice.
    for (int row = list->currentIndex(); row < index; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    for (int row = list->currentIndex(); row > index; --row)
        QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
}
