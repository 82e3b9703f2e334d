/*
 * Turns Windows-1252 bytes into lists of lines and back. Both readers cut the bytes at the first
 * NUL, count the lines in one pass and decode them in a second; readAnsiLines() adds the size and
 * line limits and reports every refusal as the same FileError. Writing builds the whole content in
 * memory before the file is touched.
 */
#include "textio/ansi_text_file.h"

#include "textio/errors.h"
#include "textio/file_bytes.h"
#include "textio/line_scanner.h"
#include "textio/windows1252.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Scripts are a few kilobytes; anything this large is not one of ours.
constexpr qint64 maxTextFileSize = qint64{64} << 20;
constexpr qsizetype maxTextFileLines = 1'000'000;

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

FileError cannotOpen(const QString& path) {
    return FileError(QCoreApplication::translate("FileError", "Datei %1 kann nicht geöffnet werden")
                         .arg(shownPath(path)));
}

// The result is a view into the caller's bytes, which must outlive it. A NUL at position 0 leaves
// an empty view and so no lines.
QByteArrayView beforeNul(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul >= 0 ? bytes.first(nul) : bytes;
}

// Makes no strings, so readAnsiLines() can refuse a file before paying for its lines.
qsizetype countLines(QByteArrayView text) {
    qsizetype count = 0;
    LineSpan line;
    for (LineScanner counter(text); counter.next(line);)
        ++count;
    return count;
}

// Knowing the count first spares the list its growing steps on long files.
QStringList decodeLines(QByteArrayView text, qsizetype count) {
    QStringList lines;
    lines.reserve(count);
    LineSpan line;
    for (LineScanner scanner(text); scanner.next(line);)
        lines.append(decodeWindows1252(text.sliced(line.start, line.end - line.start)));
    return lines;
}

} // namespace

QStringList splitAnsiLines(QByteArrayView bytes) {
    const QByteArrayView text = beforeNul(bytes);
    return decodeLines(text, countLines(text));
}

QStringList readAnsiLines(const QString& path) {
    const auto bytes = readFileBytes(path, maxTextFileSize);
    if (!bytes)
        throw cannotOpen(path);
    const QByteArrayView text = beforeNul(*bytes);
    const qsizetype count = countLines(text);
    // A file of nothing but line ends would make millions of empty lines.
    if (count > maxTextFileLines)
        throw cannotOpen(path);
    return decodeLines(text, count);
}

// An empty list gives no bytes; a single empty line gives a lone CR LF, which reads back as one
// empty line.
QByteArray joinAnsiLines(const QStringList& lines) {
    // Counts one byte per character plus 2 for CR LF: "ab" and "" reserve 4 + 2 = 6 bytes.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        appendWindows1252(bytes, line);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

void writeAnsiLines(const QString& path, const QStringList& lines) {
    if (!replaceFileBytes(path, joinAnsiLines(lines)))
        throw FileError(
            QCoreApplication::translate("FileError", "Datei %1 kann nicht erstellt werden")
                .arg(shownPath(path)));
}
