// Settings file: any bytes as the file; reading never fails; a value written
// reads back; writing it once more changes nothing; and the lines of every
// other section stay as they were.
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "textio/ini_file.h"
#include "textio/line_scanner.h"
#include "textio/windows1252.h"

#include <QFile>
#include <array>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <vector>

namespace {

// The names the program reads and writes, with a case variant or two.
const std::array<QString, 5> sections = {QStringLiteral("Common"), QStringLiteral("Interface"),
                                         QStringLiteral("Rob3"), QStringLiteral("rob7"),
                                         QStringLiteral("COMMON")};
const std::array<QString, 7> keys = {QStringLiteral("Left"),       QStringLiteral("RobModel"),
                                     QStringLiteral("Name"),       QStringLiteral("S\u00e4ule"),
                                     QStringLiteral("S\u00c4ULE"), QStringLiteral("Greifer"),
                                     QStringLiteral("typ")};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString trimBlanks(QString text) {
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    return text;
}

// The lines under one section header; the lines before the first header form
// a group without a name. Trailing blank lines are left out: a new section
// may be set apart from the one before it by a blank line.
struct Group {
    std::optional<QString> name;
    QStringList lines;
    bool operator==(const Group&) const = default;
};

std::vector<Group> groupsOf(const QByteArray& bytes) {
    std::vector<Group> groups(1);
    LineScanner scanner(bytes);
    LineSpan span;
    while (scanner.next(span)) {
        const QString line =
            decodeWindows1252(QByteArrayView(bytes).sliced(span.start, span.end - span.start));
        const QString trimmed = trimBlanks(line);
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (trimmed.startsWith(u'[') && close > 0)
            groups.push_back({trimBlanks(trimmed.sliced(1, close - 1)), {}});
        groups.back().lines.append(line);
    }
    for (Group& group : groups)
        while (!group.lines.isEmpty() && trimBlanks(group.lines.back()).isEmpty())
            group.lines.removeLast();
    return groups;
}

std::vector<Group> otherGroups(const QByteArray& bytes, const QString& section) {
    std::vector<Group> others;
    for (Group& group : groupsOf(bytes))
        if (!group.name || group.name->compare(section, Qt::CaseInsensitive) != 0)
            others.push_back(std::move(group));
    return others;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A value as a settings file can hold it: one line, no blanks at either end.
QString storableValue(const std::string& raw) {
    QString value =
        decodeWindows1252(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
    value.remove(u'\r');
    value.remove(u'\n');
    return trimBlanks(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString& section = sections[input.ConsumeIntegralInRange<size_t>(0, sections.size() - 1)];
    const QString& key = keys[input.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
    const bool asInteger = input.ConsumeBool();
    const int32_t number = input.ConsumeIntegral<int32_t>();
    const QString value = storableValue(input.ConsumeRandomLengthString(80));
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray before(rest.data(), static_cast<qsizetype>(rest.size()));

    const QString path = scratchPath(QStringLiteral("Armilo.INI"));
    writeRawFile(path, before);
    IniFile ini(path);
    // Every read goes to the file; a few of them are enough.
    ini.sectionHasKeys(section);
    ini.readString(section, key, QString());
    ini.readInteger(section, key, 0);

    const auto write = [&] {
        if (asInteger)
            ini.writeInteger(section, key, number);
        else
            ini.writeString(section, key, value);
    };
    write();
    if (asInteger)
        FUZZ_CHECK(ini.readInteger(section, key, number == 0 ? 1 : 0) == number);
    else
        FUZZ_CHECK(ini.readString(section, key, QStringLiteral("\n")) == value);
    FUZZ_CHECK(ini.sectionHasKeys(section));
    const QByteArray after = fileBytes(path);
    FUZZ_CHECK(otherGroups(after, section) == otherGroups(before, section));

    write();
    FUZZ_CHECK(fileBytes(path) == after);
    return 0;
}
