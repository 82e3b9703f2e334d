// The one way every window makes its controls: each sits at a fixed place
// and is named after its entry in the window's layout, so that it can be
// found by name.
#pragma once

#include "ui/control_setup.h"
#include "ui/label.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

template <class Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// Any control, named and set up: place, size, hint and font.
template <class Control>
Control* placed(Control* control, const char* name, const ControlLook& look) {
    setUpControl(control, look);
    return named(control, name);
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, const LabelLook& look);
// A label as wide as its text, of the given height, text centred vertically;
// transparent, so that a group box's panel shows through it.
QLabel* addLabelSizedToText(QWidget* parent, const char* name, const QString& caption,
                            QPoint topLeft, int height, const QFont& font);
// The dialog's title: centred both ways on grey, Arial 21.
QLabel* addTitle(QWidget* parent, const QString& caption, const QRect& geometry);
// Never a default button: Enter reaches it only while it has the focus.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                       const ControlLook& look);
// A drop-down list that starts with no entry selected.
QComboBox* addDropDownList(QWidget* parent, const char* name, const QStringList& items,
                           const ControlLook& look);
// Tab order through `controls`, in the order given.
void setTabChain(std::initializer_list<QWidget*> controls);
