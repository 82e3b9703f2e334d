// A panel with a lowered bevel whose background colour can be set.
#pragma once

#include <QColor>
#include <QFrame>

class BevelPanel : public QFrame {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);
    // The colour in every state, enabled or not.
    void setColor(const QColor& color);
    // Enables or disables the panel (and what is on it) and shows it in
    // `color`. The palette holds one colour for the enabled state and one
    // for the disabled, and changes only when the state's colour does: the
    // style keys the drawings it caches on the palette, so a panel switched
    // back and forth between states it has shown before gives it nothing new
    // to keep.
    void setState(bool enabled, const QColor& color);
    // The colour of the state the panel is in.
    QColor color() const;
};
