/*
 * Converts between axis values and a line of six-character columns; parsing first cuts the line
 * with scriptLineFields, then converts the pieces in order.
 */
#include "state/script_line.h"

#include "textio/str_to_int.h"

namespace {

constexpr qsizetype fieldWidth = 6;

} // namespace

QString formatScriptLine(const AxisValues& values) {
    QString line;
    line.reserve(AxisCount * fieldWidth);
    for (const int32_t value : values)
        line += QStringLiteral("%1").arg(value, static_cast<int>(fieldWidth));
    return line;
}

std::array<QString, AxisCount> scriptLineFields(const QString& line) {
    std::array<QString, AxisCount> fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        const qsizetype start = static_cast<qsizetype>(i) * fieldWidth;
        // A line of 8 characters fills field 0 with six and field 1 with the remaining two; fields
        // 2 and 3 start past its end and stay empty.
        if (start < line.size())
            fields[i] = line.mid(start, fieldWidth);
    }
    return fields;
}

void parseScriptLine(const QString& line, AxisValues& values) {
    const std::array<QString, AxisCount> fields = scriptLineFields(line);
    // Past the end of the line a field is empty, which does not convert.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = StrToInt(fields[i]);
}
