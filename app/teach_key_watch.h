// Hands the keys on to the teaching input: every key press the main window
// gets, and every key release the application gets (the release that ends a
// jog may go to a menu opened meanwhile), and the window losing the keyboard
// (to another window or a box). A key the input takes goes no further; the
// others reach their controls as usual.
#pragma once

#include <QObject>

class DialogService;
class QKeyEvent;
class QWidget;
class TeachingInput;
struct KeyStroke;

class TeachKeyWatch : public QObject {
public:
    // Watches from now until destroyed; what the commands the keys run let
    // escape is shown through `dialogs`.
    TeachKeyWatch(QWidget& window, TeachingInput& input, DialogService& dialogs);
    ~TeachKeyWatch() override;

    TeachKeyWatch(const TeachKeyWatch&) = delete;
    TeachKeyWatch& operator=(const TeachKeyWatch&) = delete;

    // The key event as the teaching input sees it.
    static KeyStroke strokeOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* watched) const;

    QWidget& window_;
    TeachingInput& input_;
    DialogService& dialogs_;
};
