#include "ui/shape_widget.h"

#include "ui/tag.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

ShapeWidget::ShapeWidget(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

void ShapeWidget::setBrushColor(const QColor& color) {
    if (brush_ == color)
        return;
    brush_ = color;
    update();
}

int ShapeWidget::tag() const {
    return tagOf(this);
}

void ShapeWidget::setTag(int tag) {
    ::setTag(this, tag);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    // The outline covers the outermost pixels; square and circle take the
    // smaller side, centred.
    QRect area = rect();
    if (kind_ == Kind::Square || kind_ == Kind::Circle) {
        const int side = std::min(area.width(), area.height());
        area = QRect(area.left() + (area.width() - side) / 2,
                     area.top() + (area.height() - side) / 2, side, side);
    }
    if (area.width() < 1 || area.height() < 1)
        return;
    // A cosmetic pen on rect(x, y, w - 1, h - 1) paints exactly w x h pixels.
    const QRect outline = area.adjusted(0, 0, -1, -1);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(brush_);
    if (kind_ == Kind::Circle || kind_ == Kind::Ellipse)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mousePressed(tag());
}

void ShapeWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit mouseReleased(tag());
}
