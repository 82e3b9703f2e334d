// Reports clicks on a control that has no click of its own (a label that
// acts as a button): a left press and release over the control.
#pragma once

#include <QObject>

class QWidget;

class ClickFilter : public QObject {
    Q_OBJECT
public:
    // Watches `control` and lives as long as it does.
    explicit ClickFilter(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
