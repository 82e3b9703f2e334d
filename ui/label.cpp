/*
 * Builds labels from a LabelLook; seeThrough and on change a copy, so a shared look stays as it
 * was and calls can be chained.
 */
#include "ui/label.h"

#include <QLabel>

LabelLook LabelLook::seeThrough() const {
    LabelLook look = *this;
    look.transparent = true;
    return look;
}

LabelLook LabelLook::on(const QColor& colour) const {
    LabelLook look = *this;
    look.background = colour;
    return look;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const LabelLook& look) {
    auto* label = new QLabel(text, parent);
    setUpControl(label, look.control);
    label->setAlignment(look.alignment);
    // Captions are never read as markup.
    label->setTextFormat(Qt::PlainText);
    // Transparency wins over a background colour if both are set; with neither, the label fills
    // itself from its palette.
    if (look.transparent)
        label->setAutoFillBackground(false);
    else if (look.background)
        setBackgroundColour(label, *look.background);
    else
        label->setAutoFillBackground(true);
    return label;
}
