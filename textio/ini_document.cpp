/*
 * Sorts the lines of an INI file into blank, section, key and other, and finds where a key stands.
 * parse() decodes each line for its name and value but keeps its span in the original bytes, which
 * is what a caller needs to edit them. find() walks the parsed lines in order and returns indexes
 * into them, valid only while the vector stays unchanged.
 */
#include "textio/ini_document.h"

#include "textio/windows1252.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// Windows trims only these, not every Unicode space (0xA0 stays).
QString trimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first).toString();
}

// A line that fits no form returns with the default kind Other, so it is kept rather than treated
// as an error.
IniLine readLine(QStringView text, const LineSpan& span) {
    IniLine line;
    line.span = span;
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) {
        line.kind = IniLine::Kind::Blank;
        return line;
    }
    if (trimmed.startsWith(u'[')) {
        // The last bracket closes the name: "[a]b] x" gives "a]b", and what follows is ignored.
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (close > 0) {
            line.kind = IniLine::Kind::Section;
            line.name = trimBlanks(QStringView(trimmed).sliced(1, close - 1));
        }
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    // The first equals sign splits the line, so "a = b=c" gives key "a" and value "b=c".
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0)
        return line;
    line.name = trimBlanks(QStringView(trimmed).first(equals));
    if (line.name.isEmpty())
        return line;
    line.kind = IniLine::Kind::Key;
    line.value = trimBlanks(QStringView(trimmed).sliced(equals + 1));
    return line;
}

} // namespace

bool sameIniName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

IniDocument IniDocument::parse(QByteArrayView bytes) {
    IniDocument document;
    LineScanner scanner(bytes);
    LineSpan span;
    while (scanner.next(span)) {
        const QString text = decodeWindows1252(bytes.sliced(span.start, span.end - span.start));
        document.lines.push_back(readLine(text, span));
    }
    return document;
}

IniDocument::Place IniDocument::find(const QString& section, const QString& key) const {
    Place place;
    bool inSection = false;
    bool inFirstSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        if (line.kind == IniLine::Kind::Section) {
            inSection = sameIniName(line.name, section);
            inFirstSection = inSection && !place.section;
            if (inFirstSection)
                place.section = i;
            continue;
        }
        if (!inSection || line.kind != IniLine::Kind::Key)
            continue;
        place.sectionHasKeys = true;
        if (inFirstSection)
            place.lastKeyOfSection = i;
        // The first match wins, yet the loop goes on, because the section's last key may still
        // follow.
        if (!place.key && sameIniName(line.name, key))
            place.key = i;
    }
    return place;
}
