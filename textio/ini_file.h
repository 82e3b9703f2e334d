// INI-file access as the settings need it: Windows-1252, CR LF, sections and
// keys compared without regard to letter case. Every read looks at the file
// as it is now; every write goes into the file at once, leaving the other
// lines as they are, and replaces the file atomically.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& path() const { return path_; }

    // A missing file, section or key gives `fallback`; a key with an empty
    // value gives the empty text.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // The text-to-integer conversion of the value; anything else gives `fallback`.
    int32_t readInteger(const QString& section, const QString& key, int32_t fallback) const;
    // True when the section exists and holds at least one key.
    bool sectionHasKeys(const QString& section) const;

    // Throw IniWriteError "nach <path> kann nicht geschrieben werden".
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int32_t value);

private:
    QString path_;
};

// The same rules on a file's bytes in memory: the key's value (nothing when
// the section or key is missing), whether the section holds a key, and the
// bytes with the value set.
std::optional<QString> iniValue(QByteArrayView bytes, const QString& section, const QString& key);
bool iniSectionHasKeys(QByteArrayView bytes, const QString& section);
QByteArray iniWithValue(QByteArray bytes, const QString& section, const QString& key,
                        const QString& value);
