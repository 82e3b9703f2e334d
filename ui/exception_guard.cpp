/*
 * Turns an exception that got out of a handler into an error box. The exception is rethrown to
 * learn its type, its texts are gathered, and the box is shown once the inner handlers are done.
 */
#include "ui/exception_guard.h"

#include "platform/error_line.h"
#include "state/detailed_error.h"
#include "state/dialog_service.h"

#include <QCoreApplication>
#include <QGuiApplication>

QString exceptionBoxText(const QString& message) {
    // Compared by code unit: "Halt!" stays, as "!" (0x21) is below "." (0x2E), while "Halt?"
    // (0x3F) becomes "Halt?.".
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

void showDefaultException(DialogService& dialogs, const QString& message, const QString& details) {
    showOkBox(dialogs, QGuiApplication::applicationDisplayName(), exceptionBoxText(message),
              details);
}

void handleEscapedException(DialogService& dialogs, std::exception_ptr error) noexcept {
    if (!error)
        return;
    // Also covers building the texts: an exception leaving this noexcept function would end the
    // program.
    try {
        QString message;
        QString details;
        try {
            // Handlers are tried in order, so the type carrying details comes before the general
            // one.
            std::rethrow_exception(error);
        } catch (const DetailedError& e) {
            message = QString::fromUtf8(e.what());
            details = QString::fromStdString(e.details());
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
            message = QCoreApplication::translate("ExceptionGuard", "Unbekannter Fehler");
        }
        showDefaultException(dialogs, message, details);
    } catch (...) {
        // Showing the message failed too (out of memory, or a dialog that
        // threw): the event loop must go on all the same.
        platform::errorLine(platform::ProgramSource, "an error could not be shown");
    }
}
