// A label of fixed size: where it sits, how its text aligns, and what shows
// behind the text.
#pragma once

#include "ui/control_setup.h"

#include <QColor>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

struct LabelLook {
    LabelLook(ControlLook control, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
        : control(std::move(control)), alignment(alignment) {}

    // The same label, transparent or on `colour`.
    LabelLook seeThrough() const;
    LabelLook on(const QColor& colour) const;

    ControlLook control;
    Qt::Alignment alignment;
    // A transparent label shows what lies under it; an opaque one fills its
    // rectangle with `background`, or with its parent's colour when unset
    // (and then follows the parent's colour when that changes).
    bool transparent = false;
    std::optional<QColor> background;
};

QLabel* makeLabel(QWidget* parent, const QString& text, const LabelLook& look);
