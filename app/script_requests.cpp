/*
 * Keeps at most one script path until the session takes script commands. A new request and the
 * news that commands may run again both end in tryPending, which opens the path or leaves it
 * waiting.
 */
#include "app/script_requests.h"

#include "app/teach_in/teach_in_session.h"
#include "ui/exception_guard.h"

#include <utility>

ScriptRequests::ScriptRequests(TeachInSession& session, DialogService& dialogs)
    : session_(session), dialogs_(dialogs) {}

void ScriptRequests::open(const QString& path) {
    pending_ = path;
    tryPending();
}

void ScriptRequests::commandsAllowed() {
    // tryPending tests everything again, as the session may have changed before the queued call
    // runs.
    if (pending_)
        QMetaObject::invokeMethod(
            this, [this] { tryPending(); }, Qt::QueuedConnection);
}

void ScriptRequests::tryPending() {
    if (!pending_ || session_.ended() || !session_.scriptCommandsAllowed())
        return;
    // Emptied before the opening, so that a call arriving during it does not open the same script
    // twice.
    const QString path = *std::exchange(pending_, std::nullopt);
    // A file that cannot be read has "&Öffnen"'s box, and waits no more.
    guarded(dialogs_, [&] { session_.openScriptFile(path); });
}
