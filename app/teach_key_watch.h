// Hands the keys that teach to the session: every key press the main window
// gets, and every key release the application gets (the release that ends a
// jog may go to a menu opened meanwhile). The window losing the keyboard (to
// another window or a box) counts as the release of every key. A key the
// session takes goes no further; the others reach their controls as usual.
#pragma once

#include <QObject>

class DialogService;
class QKeyEvent;
class QWidget;
class TeachInSession;
struct KeyStroke;

class TeachKeyWatch : public QObject {
public:
    // Watches from now until destroyed; what the session's commands let
    // escape is shown through `dialogs`.
    TeachKeyWatch(QWidget& window, TeachInSession& session, DialogService& dialogs);
    ~TeachKeyWatch() override;

    TeachKeyWatch(const TeachKeyWatch&) = delete;
    TeachKeyWatch& operator=(const TeachKeyWatch&) = delete;

    // The key event as the session sees it.
    static KeyStroke strokeOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* watched) const;

    QWidget& window_;
    TeachInSession& session_;
    DialogService& dialogs_;
};
