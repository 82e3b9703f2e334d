// A panel with a lowered bevel whose background colour can be set.
#pragma once

#include <QColor>
#include <QFrame>

class BevelPanel : public QFrame {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const;
};
