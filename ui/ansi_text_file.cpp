/*
 * Reads and writes whole text files as lists of Windows-1252 lines. Reading fetches the bytes in
 * one go, ends the text at the first NUL and decodes line by line; writing builds the full
 * contents in memory before replacing the file. A failed read, which includes a file over the size
 * limit, or a failed replacement throws FileError.
 */
#include "ui/ansi_text_file.h"

#include "ui/errors.h"
#include "ui/file_bytes.h"
#include "ui/line_scanner.h"
#include "ui/windows1252.h"

#include <QDir>

namespace {

// Scripts are a few kilobytes; anything this large is not one of ours.
constexpr qint64 maxTextFileSize = qint64{64} << 20;

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QStringList splitAnsiLines(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    // Counting first spares the list its growing steps on long files.
    qsizetype count = 0;
    LineSpan line;
    for (LineScanner counter(bytes); counter.next(line);)
        ++count;
    QStringList lines;
    lines.reserve(count);
    // A fresh scanner, since the counting one has run to the end.
    LineScanner scanner(bytes);
    while (scanner.next(line))
        lines.append(decodeWindows1252(bytes.sliced(line.start, line.end - line.start)));
    return lines;
}

QStringList readAnsiLines(const QString& path) {
    auto bytes = readFileBytes(path, maxTextFileSize);
    if (!bytes)
        throw FileError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(shownPath(path)));
    return splitAnsiLines(*bytes);
}

void writeAnsiLines(const QString& path, const QStringList& lines) {
    // Each UTF-16 unit gives at most one byte, so this is an upper bound: "ab" and "c" reserve 4 +
    // 3 = 7.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        appendWindows1252(bytes, line);
        bytes.append("\r\n", 2);
    }
    if (!replaceFileBytes(path, bytes))
        throw FileError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(shownPath(path)));
}
