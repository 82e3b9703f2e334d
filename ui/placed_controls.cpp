/*
 * Makes the controls as children of `parent`, then passes each through `placed` or `named`, which
 * hand the same pointer back for further setup. The three label functions all end in addLabel and
 * differ only in the look they hand it.
 */
#include "ui/placed_controls.h"

#include "ui/colours.h"
#include "ui/fonts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, const LabelLook& look) {
    return named(makeLabel(parent, caption, look), name);
}

QLabel* addLabelSizedToText(QWidget* parent, const char* name, const QString& caption,
                            QPoint topLeft, int height, const QFont& font) {
    // Such labels sit on group boxes, whose panel is lighter than the window.
    QLabel* label = addLabel(
        parent, name, caption,
        LabelLook({QRect(topLeft, QSize(0, height)), font}, Qt::AlignLeft | Qt::AlignVCenter)
            .seeThrough());
    // The width of 0 above is a placeholder: the size hint depends on text and font, so it can be
    // read only once the label has both.
    label->resize(label->sizeHint().width(), height);
    return label;
}

QLabel* addTitle(QWidget* parent, const QString& caption, const QRect& geometry) {
    return addLabel(parent, "lblTitel", caption,
                    LabelLook({geometry, arialFont(21)}, Qt::AlignCenter).on(colours::grey));
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                       const ControlLook& look) {
    auto* button = placed(new QPushButton(caption, parent), name, look);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QComboBox* addDropDownList(QWidget* parent, const char* name, const QStringList& items,
                           const ControlLook& look) {
    auto* list = placed(new QComboBox(parent), name, look);
    list->addItems(items);
    // Qt selects the first entry when items are added to an empty list, so the selection is
    // cleared after adding, not before.
    list->setCurrentIndex(-1);
    return list;
}

void setTabChain(std::initializer_list<QWidget*> controls) {
    // Qt links tab order in pairs: A, B, C gives (A, B), then (B, C). Fewer than two controls link
    // nothing.
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
