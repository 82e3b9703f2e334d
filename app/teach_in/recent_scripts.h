// The scripts last opened or saved, newest first, as the "Datei" menu lists
// them under "Zuletzt geöffnet". The settings file keeps them in a section
// of their own, each as a file URL, so that any path survives its Windows
// code page; the section is written only once it has held a script.
#pragma once

#include <QString>
#include <QStringList>

class IniFile;

class RecentScripts {
public:
    static constexpr int Most = 8;

    const QStringList& paths() const { return paths_; }

    // The script at `path` was opened or saved: first in the list, once.
    void add(const QString& path);
    void remove(const QString& path);

    // What the file keeps; entries that are not a local file's URL are dropped.
    void read(const IniFile& ini);
    // After every other key: each place of the list, those beyond it empty.
    void write(IniFile& ini) const;

private:
    QStringList paths_;
    // The file held the section when it was read: write it even when empty.
    bool kept_ = false;
};
