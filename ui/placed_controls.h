// Controls placed at fixed positions as the windows' layouts list them. Each
// control is named after its entry in the layout, so it can be found by name.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                 const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
// A label that lets what lies under it show through.
QLabel* addTransparentLabel(QWidget* parent, const char* name, const QRect& geometry);
// A label as wide as its text, of the given height, text centred vertically;
// transparent, so that a group box's panel shows through it.
QLabel* addLabelSizedToText(QWidget* parent, const char* name, const QString& caption,
                            QPoint topLeft, int height, const QFont& font);
// The dialog's title: centred both ways on grey, Arial 21.
QLabel* addTitle(QWidget* parent, const QString& caption, const QRect& geometry);
// Never a default button: Enter reaches it only while it has the focus.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& geometry);
// A drop-down list that starts with no entry selected.
QComboBox* addDropDownList(QWidget* parent, const char* name, const QStringList& items,
                           const QRect& geometry);
// Tab order through `controls`, in the order given.
void setTabChain(std::initializer_list<QWidget*> controls);
