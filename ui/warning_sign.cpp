#include "ui/warning_sign.h"

#include "ui/accessible_control.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The triangle's fill: dark enough a border and "!" stand out on it, light
// enough that it looks like a warning in every palette.
const QColor kWarningYellow{0xFF, 0xD8, 0x00};
constexpr int kGapAfterTriangle = 5;

} // namespace

WarningSign::WarningSign(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    // A notification to a screen reader, which says its text when it shows.
    setAccessibleRole(this, QAccessible::Notification);
    setAccessibleName(text);
}

void WarningSign::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A triangle standing on its base, as high as the sign, a little wider.
    const qreal side = height() - 1;
    const QPolygonF triangle{QPointF(side * 0.6, 0.5), QPointF(side * 1.2 - 0.5, side),
                             QPointF(0.5, side)};
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(kWarningYellow);
    painter.drawPolygon(triangle);

    QFont mark = font();
    mark.setBold(true);
    painter.setFont(mark);
    painter.setPen(Qt::black);
    const QRectF markArea(0, side * 0.3, side * 1.2, side * 0.7);
    painter.drawText(markArea, Qt::AlignCenter, QStringLiteral("!"));

    const int textLeft = static_cast<int>(side * 1.2) + kGapAfterTriangle;
    painter.drawText(QRect(textLeft, 0, width() - textLeft, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text_);
}
