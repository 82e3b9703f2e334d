// The small menu a right-click on a jog symbol opens: "1 Impuls" and
// "10 Impulse" move the symbol's axis by that many pulses in its direction.
// The right button opens the menu instead of jogging; the other buttons jog
// as before.
#pragma once

#include <QObject>
#include <functional>

class DialogService;
class ShapeWidget;

class JogStepMenu : public QObject {
public:
    // Watches `symbol` and lives as long as it does; the menu opens only
    // while `mayOpen` says so, and `step` runs the chosen step with the
    // pulses chosen, through the exception guard.
    JogStepMenu(ShapeWidget* symbol, DialogService& dialogs, std::function<bool()> mayOpen,
                std::function<void(int)> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogService& dialogs_;
    std::function<bool()> mayOpen_;
    std::function<void(int)> step_;
};
