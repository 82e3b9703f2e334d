// Script files: any bytes as the file; reading gives the lines a plain
// reading of the line-end rules gives; reading, saving and reading again gives
// the same lines, and saving them again the same bytes.
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "textio/ansi_text_file.h"
#include "textio/errors.h"
#include "textio/windows1252.h"

#include <QFile>
#include <string>
#include <string_view>

namespace {

// CR LF and then CR alone become LF; every LF ends a line; a line end at the
// very end adds no empty line; nothing after a NUL byte counts.
QStringList expectedLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            text += bytes[i];
        else if (i + 1 == bytes.size() || bytes[i + 1] != '\n')
            text += '\n';
    }
    QStringList lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.append(decodeWindows1252(QByteArrayView(text.data() + start, end - start)));
        start = end + 1;
    }
    return lines;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QString opened = scratchPath(QStringLiteral("opened.RB3"));
    const QString saved = scratchPath(QStringLiteral("saved.RB3"));
    writeRawFile(opened, bytes);

    const QStringList lines = readAnsiLines(opened);
    FUZZ_CHECK(lines == splitAnsiLines(bytes));
    FUZZ_CHECK(lines == expectedLines(std::string_view(reinterpret_cast<const char*>(data), size)));

    writeAnsiLines(saved, lines);
    const QByteArray savedBytes = fileBytes(saved);
    FUZZ_CHECK(savedBytes.isEmpty() || savedBytes.endsWith("\r\n"));
    FUZZ_CHECK(readAnsiLines(saved) == lines);

    writeAnsiLines(saved, readAnsiLines(saved));
    FUZZ_CHECK(fileBytes(saved) == savedBytes);
    return 0;
}
