/*
 * Rebuilds a submenu from a list of script paths and reports the chosen entry by its index alone,
 * so the caller must keep its own list in step with the paths last given to show.
 */
#include "app/recent_scripts_menu.h"

#include "ui/placed_controls.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentScriptsMenu::RecentScriptsMenu(QMenu* fileMenu, std::function<void(int)> chosen)
    : QObject(fileMenu), chosen_(std::move(chosen)) {
    named(fileMenu->addSeparator(), "N2");
    menu_ = named(
        fileMenu->addMenu(QCoreApplication::translate("RecentScriptsMenu", "Zuletzt geöffnet")),
        "mnuZuletzt");
    menu_->setEnabled(false);
}

QString RecentScriptsMenu::captionFor(int index, const QString& path) {
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // The separator in the test keeps a sibling folder out: with the home /home/a, /home/a/x
    // becomes ~/x, while /home/ab stays whole.
    if (folder == home || folder.startsWith(home + QDir::separator()))
        folder = QLatin1Char('~') + folder.mid(home.size());
    // One arg call with both texts fills them in a single pass, so a "%2" in a file name stays as
    // it is.
    QString caption = QStringLiteral("%1 (%2)").arg(file.fileName(), folder);
    // A name's "&" is no access key here.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(index + 1) + caption;
}

void RecentScriptsMenu::show(const QStringList& paths) {
    // Clearing deletes the old entries, which the menu owns, and their connections with them.
    menu_->clear();
    for (int index = 0; index < paths.size(); ++index) {
        QAction* entry = menu_->addAction(captionFor(index, paths[index]));
        entry->setObjectName(QStringLiteral("mnuZuletzt%1").arg(index + 1));
        connect(entry, &QAction::triggered, this, [this, index] { chosen_(index); });
    }
    menu_->setEnabled(!paths.isEmpty());
}
