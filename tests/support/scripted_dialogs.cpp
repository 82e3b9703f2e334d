/*
 * Each request runs whileShown, takes the front answer of its queue or a fallback, and is added to
 * shown_ before the caller gets the answer. Message boxes have one queue, and both kinds of file
 * dialog share the other.
 */
#include "tests/support/scripted_dialogs.h"

std::vector<MessageBoxRequest> ScriptedDialogs::messages() const {
    std::vector<MessageBoxRequest> result;
    for (const Shown& shown : shown_)
        if (shown.kind == Kind::Message)
            result.push_back(shown.message);
    return result;
}

std::vector<QString> ScriptedDialogs::messageTexts() const {
    std::vector<QString> result;
    for (const MessageBoxRequest& message : messages())
        result.push_back(message.text);
    return result;
}

int ScriptedDialogs::showBox(const MessageBoxRequest& request) {
    // The hook runs before the queue is looked at, so it can still queue the answer to this very
    // box. A box opened inside the hook is answered and recorded first.
    if (whileShown)
        whileShown();
    Shown shown;
    shown.kind = Kind::Message;
    shown.message = request;
    if (!messageAnswers_.empty()) {
        shown.answer = messageAnswers_.front();
        shown.queued = true;
        messageAnswers_.pop_front();
    } else {
        shown.answer = request.escapeButton >= 0 ? request.escapeButton : request.defaultButton;
    }
    shown_.push_back(shown);
    return shown.answer;
}

std::optional<QString> ScriptedDialogs::chooseFileToOpen(const FileDialogRequest& request) {
    return fileDialog(Kind::OpenFile, request);
}

std::optional<QString> ScriptedDialogs::chooseFileToSave(const FileDialogRequest& request) {
    return fileDialog(Kind::SaveFile, request);
}

std::optional<QString> ScriptedDialogs::fileDialog(Kind kind, const FileDialogRequest& request) {
    if (whileShown)
        whileShown();
    Shown shown;
    shown.kind = kind;
    shown.file = request;
    // A queued cancel is an entry without a path: path stays empty but queued becomes true, which
    // tells it from an empty queue.
    if (!fileAnswers_.empty()) {
        // Like the real dialog, the answer gets the default extension.
        if (const auto& path = fileAnswers_.front())
            shown.path = withDefaultSuffix(*path, request.defaultSuffix);
        shown.queued = true;
        fileAnswers_.pop_front();
    }
    shown_.push_back(shown);
    return shown.path;
}
