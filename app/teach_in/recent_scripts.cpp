/*
 * Keeps a short list of script paths without duplicates and converts it to and from numbered
 * settings keys. Adding normalizes the path first, because duplicates are found by comparing text.
 */
#include "app/teach_in/recent_scripts.h"

#include "state/settings_names.h"
#include "textio/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace settings;

namespace {

QString keyFor(int place) {
    return RecentScriptKey + QString::number(place + 1);
}

// One spelling for one file, so that it is listed once.
QString normalized(const QString& path) {
    // The canonical path is empty for a file that does not exist; the cleaned absolute path then
    // stands in.
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

} // namespace

void RecentScripts::add(const QString& path) {
    const QString script = normalized(path);
    paths_.removeAll(script);
    paths_.prepend(script);
    while (paths_.size() > Most)
        paths_.removeLast();
}

void RecentScripts::remove(const QString& path) {
    // Compares the text as listed, without normalizing, so pass an entry taken from paths().
    paths_.removeAll(path);
}

void RecentScripts::read(const IniFile& ini) {
    paths_.clear();
    kept_ = ini.sectionHasKeys(RecentScriptsSection);
    for (int place = 0; place < Most; ++place) {
        const QString value = ini.readString(RecentScriptsSection, keyFor(place), {});
        // A path written in by hand is taken too.
        const QUrl url = value.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(value)
                                                            : QUrl(value, QUrl::StrictMode);
        // A skipped entry leaves no gap: later ones move up.
        if (url.isValid() && url.isLocalFile() && !paths_.contains(url.toLocalFile()))
            paths_.append(url.toLocalFile());
    }
}

void RecentScripts::write(IniFile& ini) const {
    if (paths_.isEmpty() && !kept_)
        return;
    // With three scripts, places 4 to 8 are written empty, which clears entries left from a longer
    // list.
    for (int place = 0; place < Most; ++place)
        ini.writeString(RecentScriptsSection, keyFor(place),
                        place < paths_.size()
                            ? QString::fromLatin1(QUrl::fromLocalFile(paths_[place]).toEncoded())
                            : QString());
}
