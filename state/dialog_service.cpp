/*
 * Runs the callback set by setBeforeModal ahead of each box or file dialog, then hands the request
 * to the derived class's virtual function and returns its answer. The free functions that show
 * boxes build a request and go through showMessage, so the callback runs for them too.
 * withDefaultSuffix stands apart and only works on a path.
 */
#include "state/dialog_service.h"

#include <QCoreApplication>
#include <QFileInfo>

void DialogService::prepareModal() {
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (beforeModal_)
        beforeModal_();
}

int DialogService::showMessage(const MessageBoxRequest& request) {
    prepareModal();
    return showBox(request);
}

std::optional<QString> DialogService::openFileName(const FileDialogRequest& request) {
    prepareModal();
    return chooseFileToOpen(request);
}

std::optional<QString> DialogService::saveFileName(const FileDialogRequest& request) {
    prepareModal();
    return chooseFileToSave(request);
}

void showOkBox(DialogService& dialogs, const QString& title, const QString& text,
               const QString& details) {
    dialogs.showMessage({title, text, MessageIcon::Error, {QStringLiteral("OK")}, 0, 0, details});
}

void showErrorBox(DialogService& dialogs, const QString& text, const QString& details) {
    showOkBox(dialogs, QCoreApplication::translate("DialogService", "Fehler"), text, details);
}

bool askYesNo(DialogService& dialogs, const QString& text) {
    const int answer = dialogs.showMessage({QStringLiteral("Information"),
                                            text,
                                            MessageIcon::Information,
                                            {QCoreApplication::translate("DialogService", "&Ja"),
                                             QCoreApplication::translate("DialogService", "&Nein")},
                                            0,
                                            1,
                                            {}});
    // Index 0 is "&Ja"; any other answer counts as no.
    return answer == 0;
}

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    // Any dot in the file name counts as an extension: with suffix "RB3", "demo" becomes
    // "demo.RB3", while "demo.txt" and "demo." stay. isDir() asks the file system, so an existing
    // folder's path stays too.
    if (suffix.isEmpty() || info.fileName().isEmpty() || info.fileName().contains(u'.') ||
        info.isDir())
        return path;
    return path + u'.' + suffix;
}
