// No exception may cross Qt's event loop: every handler connected to a
// control runs through guarded(), which hands an escaping exception to the
// default exception handler.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <utility>

class DialogService;

// The text the default handler shows: the message plus a full stop, unless
// the message is empty or ends in "." or a character that sorts before it.
QString exceptionBoxText(const QString& message);

// The default exception handler: a message box titled with the application
// title, error icon, "OK", shown through `dialogs`; `details`, if any, on
// request (a DetailedError's).
void showDefaultException(DialogService& dialogs, const QString& message,
                          const QString& details = {});

void handleEscapedException(DialogService& dialogs, std::exception_ptr error) noexcept;

template <class F> void guarded(DialogService& dialogs, F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        handleEscapedException(dialogs, std::current_exception());
    }
}

// Connects `signal` of `sender` to `handler`, run through the guard, for as
// long as `context` lives. `dialogs` shows what escapes and must outlive `context`.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       DialogService& dialogs, Handler handler) {
    return QObject::connect(sender, signal, context,
                            [&dialogs, handler] { guarded(dialogs, handler); });
}
