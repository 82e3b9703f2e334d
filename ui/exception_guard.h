// No exception may cross Qt's event loop: every handler connected to a
// control runs through guarded(), which hands an escaping exception to the
// default exception handler.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <utility>

// The text the default handler shows: the message plus a full stop, unless
// the message is empty or ends in "." or a character that sorts before it.
QString exceptionBoxText(const QString& message);

// The default exception handler: a message box titled with the application
// title, error icon, "OK".
void showDefaultException(const QString& message);

void handleEscapedException(std::exception_ptr error) noexcept;

template <class F> void guarded(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        handleEscapedException(std::current_exception());
    }
}

// Connects `signal` of `sender` to `handler`, run through the guard, for as
// long as `context` lives.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler] { guarded(handler); });
}
