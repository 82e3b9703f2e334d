#include "textio/ini_file.h"

#include "textio/errors.h"
#include "textio/file_bytes.h"
#include "textio/ini_document.h"
#include "textio/str_to_int.h"
#include "textio/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// A settings file is a few hundred bytes; a huge one is not read, and not
// overwritten either.
constexpr qint64 maxIniFileSize = qint64{16} << 20;

const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// A line break inside a value would start a new line of the file.
QString oneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray keyLine(const QString& key, const QString& value) {
    return encodeWindows1252(oneLine(key) + u'=' + oneLine(value));
}

bool endsWithLineEnd(const QByteArray& bytes) {
    return bytes.endsWith('\r') || bytes.endsWith('\n');
}

IniWriteError writeError(const QString& path) {
    return IniWriteError(
        QCoreApplication::translate("IniWriteError", "nach %1 kann nicht geschrieben werden")
            .arg(QDir::toNativeSeparators(path)));
}

// The key's value as the file holds it now; nothing when the file, the
// section or the key is missing or the file cannot be read.
std::optional<QString> readValue(const QString& path, const QString& section, const QString& key) {
    const auto bytes = readFileBytes(path, maxIniFileSize);
    return bytes ? iniValue(*bytes, section, key) : std::nullopt;
}

} // namespace

std::optional<QString> iniValue(QByteArrayView bytes, const QString& section, const QString& key) {
    const IniDocument document = IniDocument::parse(bytes);
    const IniDocument::Place place = document.find(section, key);
    if (!place.key)
        return std::nullopt;
    return document.lines[*place.key].value;
}

bool iniSectionHasKeys(QByteArrayView bytes, const QString& section) {
    return IniDocument::parse(bytes).find(section, QString()).sectionHasKeys;
}

// The value goes in place of the key's old line, after the last key of its
// section, or into a new section at the end.
QByteArray iniWithValue(QByteArray bytes, const QString& section, const QString& key,
                        const QString& value) {
    const IniDocument document = IniDocument::parse(bytes);
    const IniDocument::Place place = document.find(section, key);
    if (place.key) {
        const IniLine& line = document.lines[*place.key];
        return bytes.replace(line.span.start, line.span.end - line.span.start,
                             keyLine(line.name, value));
    }
    if (place.section) {
        const LineSpan& after =
            document.lines[place.lastKeyOfSection.value_or(*place.section)].span;
        QByteArray insert;
        if (after.next == after.end) // the file's last line, without a line end
            insert += lineEnd;
        insert += keyLine(key, value) + lineEnd;
        return bytes.insert(after.next, insert);
    }
    if (!bytes.isEmpty()) {
        if (!endsWithLineEnd(bytes))
            bytes += lineEnd;
        // A blank line between sections, unless the file ends in one already.
        if (document.lines.back().kind != IniLine::Kind::Blank)
            bytes += lineEnd;
    }
    bytes += encodeWindows1252(u'[' + oneLine(section) + u']') + lineEnd;
    bytes += keyLine(key, value) + lineEnd;
    return bytes;
}

IniFile::IniFile(const QString& path) : path_(path) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    return readValue(path_, section, key).value_or(fallback);
}

int32_t IniFile::readInteger(const QString& section, const QString& key, int32_t fallback) const {
    const auto value = readValue(path_, section, key);
    return value ? tryStrToInt(*value).value_or(fallback) : fallback;
}

bool IniFile::sectionHasKeys(const QString& section) const {
    const auto bytes = readFileBytes(path_, maxIniFileSize);
    return bytes && iniSectionHasKeys(*bytes, section);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    QByteArray bytes;
    if (QFileInfo::exists(path_)) {
        // Never replace a file we could not read: its content would be lost.
        auto old = readFileBytes(path_, maxIniFileSize);
        if (!old)
            throw writeError(path_);
        bytes = std::move(*old);
    }
    if (!replaceFileBytes(path_, iniWithValue(std::move(bytes), section, key, value)))
        throw writeError(path_);
}

void IniFile::writeInteger(const QString& section, const QString& key, int32_t value) {
    writeString(section, key, QString::number(value));
}
