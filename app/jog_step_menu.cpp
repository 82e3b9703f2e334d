#include "app/jog_step_menu.h"

#include "ui/exception_guard.h"
#include "ui/shape_widget.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

JogStepMenu::JogStepMenu(ShapeWidget* symbol, DialogService& dialogs, std::function<bool()> mayOpen,
                         std::function<void(int)> step)
    : QObject(symbol), dialogs_(dialogs), mayOpen_(std::move(mayOpen)), step_(std::move(step)) {
    symbol->installEventFilter(this);
}

bool JogStepMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    // On the press, as context menus open on X11; the symbol never sees it.
    // Over a motion (a jog held by key) its event loop would hold up the
    // wait: the press does nothing then.
    if (!mayOpen_())
        return true;
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    QMenu menu(static_cast<QWidget*>(watched));
    menu.setObjectName(QStringLiteral("mnuImpulse"));
    const QAction* one = menu.addAction(QCoreApplication::translate("JogStepMenu", "1 Impuls"));
    const QAction* ten = menu.addAction(QCoreApplication::translate("JogStepMenu", "10 Impulse"));
    const QAction* chosen = menu.exec(at);
    if (chosen == one || chosen == ten) {
        const int pulses = chosen == one ? 1 : 10;
        guarded(dialogs_, [&] { step_(pulses); });
    }
    return true;
}
