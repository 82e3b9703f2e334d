/*
 * A filter on the application object sees events before their receivers do, so one object covers
 * all widgets.
 */
#include "app/context_menu_block.h"

#include <QCoreApplication>
#include <QEvent>

ContextMenuBlock::ContextMenuBlock(std::function<bool()> motionUnderWay)
    : motionUnderWay_(std::move(motionUnderWay)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ContextMenuBlock::~ContextMenuBlock() {
    // The application object may already be gone when this is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ContextMenuBlock::eventFilter(QObject*, QEvent* event) {
    // Taken here, the request reaches no widget, and no menu opens.
    return event->type() == QEvent::ContextMenu && motionUnderWay_();
}
