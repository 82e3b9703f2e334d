// A filled shape (rectangle, square, ellipse or circle) with a black
// one-pixel outline: the robot picture's parts and the interface lamp; also
// the jog symbols, which report mouse presses.
#pragma once

#include <QColor>
#include <QWidget>

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Circle, Ellipse, Rectangle, Square };

    ShapeWidget(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& color);
    // The control's tag (ui/tag.h); the signals carry it.
    int tag() const;
    void setTag(int tag);

signals:
    void mousePressed(int tag);
    void mouseReleased(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    QColor brush_ = Qt::white;
};
