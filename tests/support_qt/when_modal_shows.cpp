/*
 * Queues a zero-delay callback before the dialog exists. It fires once an event loop runs,
 * normally the dialog's own, so the test acts from inside it.
 */
#include "tests/support_qt/when_modal_shows.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

void whenModalShows(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dialog->done(QDialog::Rejected);
        }
    });
}
