#include "tests/dialogs/dialog_test_helpers.h"

#include <QTest>

void userTypes(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}
