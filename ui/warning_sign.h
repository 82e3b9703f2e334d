// A warning drawn on whatever lies under it: a yellow triangle with a black
// border and a black "!", and a line of black text beside it. It reads the
// same without colour vision (the shape and the words say it) and stays
// black on any panel, also on one that is disabled.
#pragma once

#include <QString>
#include <QWidget>

class WarningSign : public QWidget {
public:
    explicit WarningSign(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
