// A DialogService for tests: records every box and file dialog the code
// shows and answers them from queues the test fills. It never blocks: a
// message box without a queued answer gets its Escape button (or, when it
// cannot be escaped, its default button); a file dialog without one is
// cancelled.
#pragma once

#include "state/dialog_service.h"

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedDialogs : public DialogService {
public:
    enum class Kind { Message, OpenFile, SaveFile };

    struct Shown {
        Kind kind = Kind::Message;
        MessageBoxRequest message;   // for Kind::Message
        FileDialogRequest file;      // for the file dialogs
        int answer = -1;             // the button index given to a message box
        std::optional<QString> path; // the path given to a file dialog
        bool queued = false;         // the answer came from the test's queue
    };

    // The next message box answers with this button index.
    void answerMessage(int buttonIndex) { messageAnswers_.push_back(buttonIndex); }
    // The next file dialog returns this path (with the default extension
    // added to a name without one, as the real dialog does), or is cancelled.
    void answerFile(const QString& path) { fileAnswers_.emplace_back(path); }
    void cancelFile() { fileAnswers_.emplace_back(std::nullopt); }

    const std::vector<Shown>& shown() const { return shown_; }
    // The message boxes alone, in order.
    std::vector<MessageBoxRequest> messages() const;
    // The texts of the message boxes, in order.
    std::vector<QString> messageTexts() const;
    void clear() { shown_.clear(); }
    // Answers queued but never asked for.
    bool allAnswersUsed() const { return messageAnswers_.empty() && fileAnswers_.empty(); }

    // Runs while each box or dialog is shown, before it is answered.
    std::function<void()> whileShown;

protected:
    int showBox(const MessageBoxRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;

private:
    std::optional<QString> fileDialog(Kind kind, const FileDialogRequest& request);

    std::deque<int> messageAnswers_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::vector<Shown> shown_;
};
