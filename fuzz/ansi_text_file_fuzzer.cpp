// Script files: any bytes as the file; reading gives the lines a plain
// reading of the line-end rules gives; reading, saving and reading again gives
// the same lines, and saving them again the same bytes.
//
// The rules are checked on the bytes in memory for every input; one input in
// 256 goes through real files as well (which costs a thousand times more),
// and the files must agree with the bytes.
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "textio/ansi_text_file.h"
#include "textio/windows1252.h"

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

// The file holding `bytes` reads as `lines`; saving them writes `saved`, which
// reads as the same lines and saves as the same bytes again.
void checkFiles(QByteArrayView bytes, const QStringList& lines, const QByteArray& saved) {
    const QString openedPath = scratchPath(QStringLiteral("opened.RB3"));
    const QString savedPath = scratchPath(QStringLiteral("saved.RB3"));
    writeRawFile(openedPath, bytes);
    FUZZ_CHECK(readAnsiLines(openedPath) == lines);

    writeAnsiLines(savedPath, lines);
    FUZZ_CHECK(readRawFile(savedPath) == saved);
    FUZZ_CHECK(readAnsiLines(savedPath) == lines);

    writeAnsiLines(savedPath, readAnsiLines(savedPath));
    FUZZ_CHECK(readRawFile(savedPath) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));

    const QStringList lines = splitAnsiLines(bytes);
    FUZZ_CHECK(lines == expectedLines(text));

    const QByteArray saved = joinAnsiLines(lines);
    FUZZ_CHECK(saved.isEmpty() || saved.endsWith("\r\n"));
    FUZZ_CHECK(splitAnsiLines(saved) == lines);
    FUZZ_CHECK(joinAnsiLines(splitAnsiLines(saved)) == saved);

    if (chosenForFiles(data, size, 256))
        checkFiles(bytes, lines, saved);
    return 0;
}
