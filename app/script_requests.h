// The scripts the desktop asks the program to open: the file it was started
// with, and those later starts hand over. Each opens as "&Öffnen" opens the
// file chosen in its dialog, as soon as the "Datei" commands may run: at
// once, or once the motion under way, or mode 4, has ended. A later request
// replaces one still waiting.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class DialogService;
class TeachInSession;

class ScriptRequests : public QObject {
public:
    // What opening fails with is shown through `dialogs`, as the default
    // exception handler shows it.
    ScriptRequests(TeachInSession& session, DialogService& dialogs);

    void open(const QString& path);
    // The "Datei" commands may run again: a waiting script opens once the
    // event that brought this has been handled.
    void commandsAllowed();
    bool waiting() const { return pending_.has_value(); }

private:
    void tryPending();

    TeachInSession& session_;
    DialogService& dialogs_;
    std::optional<QString> pending_;
};
