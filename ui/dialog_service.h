// Every message box and file dialog of the program goes through one
// DialogService, so that tests can answer them and see what was shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

struct MessageBoxRequest {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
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
    virtual int showMessage(const MessageBoxRequest& request) = 0;
    // The chosen full path, or nothing when cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
};

// The service in use: the Qt one unless a test installed another.
DialogService& dialogService();
// nullptr restores the Qt service. The caller keeps ownership. Returns the
// service installed before (nullptr: the Qt one), for putting it back.
DialogService* setDialogService(DialogService* service);

// A box with the error icon and one "OK" button, which Escape answers too.
void showOkBox(const QString& title, const QString& text, const QString& details = {});

// The program's message kinds.
// Error kind: title "Fehler", error icon, "OK"; `details`, if any, on request.
void showErrorBox(const QString& text, const QString& details = {});
// Information kind: title "Information", information icon, "&Ja" (default)
// and "&Nein" (Escape). True for "&Ja".
bool askYesNo(const QString& text);
