// Setting up a control at its fixed place: place and size, hint, font and
// background colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>

class QWidget;

struct ControlLook {
    ControlLook(QRect geometry) : geometry(geometry) {}
    ControlLook(QRect geometry, QFont font) : geometry(geometry), font(std::move(font)) {}
    ControlLook(QRect geometry, QString hint, std::optional<QFont> font = std::nullopt)
        : geometry(geometry), hint(std::move(hint)), font(std::move(font)) {}

    QRect geometry;            // left, top, width, height relative to the parent
    QString hint;              // shown as tool tip; empty: none
    std::optional<QFont> font; // unset: the parent's font
};

void setUpControl(QWidget* control, const ControlLook& look);

// Fills the control's background in `colour`. Boxes with text areas (lists,
// memos, edit fields) take QPalette::Base, everything else QPalette::Window.
void setBackgroundColour(QWidget* control, const QColor& colour,
                         QPalette::ColorRole role = QPalette::Window);
