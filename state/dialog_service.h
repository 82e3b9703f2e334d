// Every message box and file dialog of the program goes through one
// DialogService, passed to whatever shows one, so that tests can answer them
// and see what was shown. What a box or dialog asks is said here without
// widgets; ui/qt_dialog_service.h shows it with Qt's.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

enum class MessageIcon { None, Information, Warning, Error, Question };

struct MessageBoxRequest {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    QStringList buttons;   // captions with their "&" access keys, left to right
    int defaultButton = 0; // index into buttons
    int escapeButton = -1; // index Escape answers; -1: the box cannot be escaped
    QString details;       // shown on request below the text; empty: none
};

struct FileDialogRequest {
    QString filter;        // Windows form: "Rob Script|*.RB3"
    QString defaultSuffix; // "RB3", added when the name has no extension
    QString initialDir;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Index of the button that answered.
    int showMessage(const MessageBoxRequest& request);
    // The chosen full path, or nothing when cancelled.
    std::optional<QString> openFileName(const FileDialogRequest& request);
    std::optional<QString> saveFileName(const FileDialogRequest& request);

    // Runs before every box and file dialog opens. A modal window takes the
    // mouse and the HALT button from the main window, and its event loop
    // holds up the wait of a motion under way: the session stops that
    // motion here first. Empty: nothing runs.
    void setBeforeModal(std::function<void()> beforeModal) {
        beforeModal_ = std::move(beforeModal);
    }

protected:
    virtual int showBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;

private:
    void prepareModal();

    std::function<void()> beforeModal_;
};

// A box with the error icon and one "OK" button, which Escape answers too.
void showOkBox(DialogService& dialogs, const QString& title, const QString& text,
               const QString& details = {});

// The program's message kinds.
// Error kind: title "Fehler", error icon, "OK"; `details`, if any, on request.
void showErrorBox(DialogService& dialogs, const QString& text, const QString& details = {});
// Information kind: title "Information", information icon, "&Ja" (default)
// and "&Nein" (Escape). True for "&Ja".
bool askYesNo(DialogService& dialogs, const QString& text);

// The path with "." + suffix added when its file name has no extension, as
// the file dialogs do with their default extension.
QString withDefaultSuffix(const QString& path, const QString& suffix);
