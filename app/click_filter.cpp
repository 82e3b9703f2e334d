/*
 * Turns a left-button release inside the watched widget's rectangle into clicked().
 */
#include "app/click_filter.h"

#include <QMouseEvent>
#include <QWidget>

ClickFilter::ClickFilter(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* control = static_cast<QWidget*>(watched);
        // The widget that took the press also gets a release outside it, hence the rectangle test.
        if (mouse->button() == Qt::LeftButton &&
            control->rect().contains(mouse->position().toPoint()))
            emit clicked();
    }
    // The control still handles the event itself.
    return false;
}
