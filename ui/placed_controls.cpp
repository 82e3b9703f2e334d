#include "ui/placed_controls.h"

#include "ui/colours.h"
#include "ui/control_setup.h"
#include "ui/fonts.h"
#include "ui/label.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
template <class Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

template <class Control>
Control* placed(Control* control, const char* name, const QRect& geometry) {
    control->setGeometry(geometry);
    return named(control, name);
}
} // namespace

QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                 const QFont& font, Qt::Alignment alignment) {
    LabelLook look;
    look.control = {geometry, {}, font};
    look.alignment = alignment;
    return named(makeLabel(parent, caption, look), name);
}

QLabel* addTransparentLabel(QWidget* parent, const char* name, const QRect& geometry) {
    LabelLook look;
    look.control.geometry = geometry;
    look.transparent = true;
    return named(makeLabel(parent, QString(), look), name);
}

QLabel* addLabelSizedToText(QWidget* parent, const char* name, const QString& caption,
                            QPoint topLeft, int height, const QFont& font) {
    QLabel* label = addLabel(parent, name, caption, QRect(topLeft, QSize(0, height)), font,
                             Qt::AlignLeft | Qt::AlignVCenter);
    label->resize(label->sizeHint().width(), height);
    // Such labels sit on group boxes, whose panel is lighter than the window.
    label->setAutoFillBackground(false);
    return label;
}

QLabel* addTitle(QWidget* parent, const QString& caption, const QRect& geometry) {
    QLabel* title = addLabel(parent, "lblTitel", caption, geometry, arialFont(21), Qt::AlignCenter);
    setBackgroundColour(title, colours::grey);
    return title;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& geometry) {
    auto* button = placed(new QPushButton(caption, parent), name, geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QComboBox* addDropDownList(QWidget* parent, const char* name, const QStringList& items,
                           const QRect& geometry) {
    auto* list = placed(new QComboBox(parent), name, geometry);
    list->addItems(items);
    list->setCurrentIndex(-1);
    return list;
}

void setTabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
