// "Zuletzt geöffnet" at the end of the "Datei" menu: the scripts last opened
// or saved, newest first, each with its number as access key and its folder.
// Choosing one hands its place in the list on.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

class RecentScriptsMenu : public QObject {
public:
    // Adds a separator and the submenu, empty and off, at the end of `fileMenu`.
    RecentScriptsMenu(QMenu* fileMenu, std::function<void(int)> chosen);

    void show(const QStringList& paths);

    // An entry's caption: "&1 lesson.RB3 (~/Armilo)".
    static QString captionFor(int index, const QString& path);

private:
    QMenu* menu_ = nullptr;
    std::function<void(int)> chosen_;
};
