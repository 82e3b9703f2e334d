/*
 * Walks the children of a window and then the window itself, asks each for the texts its class can
 * hold, and adds those of the actions. A last pass drops blank texts, strips the access keys and
 * removes repeats. The stripping comes before the repeats go, so that "&Neu" and "Neu" count as
 * one text.
 */
#include "tests/support_qt/visible_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

QString withoutAccessKeys(QString text) {
    // The pairs are parked as a control character first, or removing the single ampersands would
    // take them too: "A && &B" becomes "A & B".
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QStringList visibleTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets << &window;
    for (QWidget* widget : widgets) {
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            texts << memo->toPlainText().split(QLatin1Char('\n'));
        for (QAction* action : widget->actions())
            texts << action->text() << action->statusTip() << action->toolTip();
    }
    for (QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->statusTip();
    QStringList shown;
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty())
            shown << withoutAccessKeys(text);
    shown.removeDuplicates();
    return shown;
}
