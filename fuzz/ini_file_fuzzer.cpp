// Settings file: any bytes as the file; reading never fails; a value written
// reads back; writing it once more changes nothing; and the lines of every
// other section stay as they were.
//
// The rules are checked on the bytes in memory for every input; one input in
// 256 goes through a real file as well (which costs a thousand times more),
// and the file must agree with the bytes.
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "textio/ini_file.h"
#include "textio/line_scanner.h"
#include "textio/str_to_int.h"
#include "textio/windows1252.h"

#include <QStringList>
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

// A value as a settings file can hold it: one line, no blanks at either end.
QString storableValue(const std::string& raw) {
    QString value =
        decodeWindows1252(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
    value.remove(u'\r');
    value.remove(u'\n');
    return trimBlanks(value);
}

struct Change {
    QString section;
    QString key;
    bool asInteger = false;
    int32_t number = 0;
    QString value;

    // The text the value is stored as.
    QString text() const { return asInteger ? QString::number(number) : value; }
};

// What reading the integer gives, on the bytes as the settings reader takes them.
int32_t integerIn(QByteArrayView bytes, const Change& change, int32_t fallback) {
    const auto value = iniValue(bytes, change.section, change.key);
    return value ? tryStrToInt(*value).value_or(fallback) : fallback;
}

// The changed value reads back, and its section has a key.
void checkReadsBack(QByteArrayView bytes, const Change& change) {
    if (change.asInteger)
        FUZZ_CHECK(integerIn(bytes, change, change.number == 0 ? 1 : 0) == change.number);
    else
        FUZZ_CHECK(iniValue(bytes, change.section, change.key).value_or(QStringLiteral("\n")) ==
                   change.value);
    FUZZ_CHECK(iniSectionHasKeys(bytes, change.section));
}

// The file holding `before` reads as the bytes do, and writing the value
// into it gives `after`, both times.
void checkFile(const QByteArray& before, const QByteArray& after, const Change& change) {
    const QString path = scratchPath(QStringLiteral("Armilo.INI"));
    writeRawFile(path, before);
    IniFile ini(path);
    const auto check = [&](const QByteArray& bytes) {
        FUZZ_CHECK(ini.sectionHasKeys(change.section) == iniSectionHasKeys(bytes, change.section));
        FUZZ_CHECK(ini.readString(change.section, change.key, QStringLiteral("\n")) ==
                   iniValue(bytes, change.section, change.key).value_or(QStringLiteral("\n")));
        FUZZ_CHECK(ini.readInteger(change.section, change.key, 0) == integerIn(bytes, change, 0));
    };
    const auto write = [&] {
        if (change.asInteger)
            ini.writeInteger(change.section, change.key, change.number);
        else
            ini.writeString(change.section, change.key, change.value);
    };
    check(before);
    write();
    FUZZ_CHECK(readRawFile(path) == after);
    check(after);
    write();
    FUZZ_CHECK(readRawFile(path) == after);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Change change;
    change.section = sections[input.ConsumeIntegralInRange<size_t>(0, sections.size() - 1)];
    change.key = keys[input.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
    change.asInteger = input.ConsumeBool();
    change.number = input.ConsumeIntegral<int32_t>();
    change.value = storableValue(input.ConsumeRandomLengthString(80));
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray before(rest.data(), static_cast<qsizetype>(rest.size()));

    // Reading never fails, whatever the bytes.
    (void)integerIn(before, change, 0);

    const QByteArray after = iniWithValue(before, change.section, change.key, change.text());
    checkReadsBack(after, change);
    FUZZ_CHECK(otherGroups(after, change.section) == otherGroups(before, change.section));
    FUZZ_CHECK(iniWithValue(after, change.section, change.key, change.text()) == after);

    if (chosenForFiles(data, size, 256))
        checkFile(before, after, change);
    return 0;
}
