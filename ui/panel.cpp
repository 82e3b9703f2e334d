#include "ui/panel.h"

#include "ui/control_setup.h"

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void BevelPanel::setColor(const QColor& color) {
    setBackgroundColour(this, color);
}

QColor BevelPanel::color() const {
    return palette().color(QPalette::Window);
}
