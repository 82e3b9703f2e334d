#include "state/script_line.h"

#include "textio/str_to_int.h"

namespace {

constexpr qsizetype fieldWidth = 6;

} // namespace

QString formatScriptLine(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper) {
    QString line;
    line.reserve(4 * fieldWidth);
    for (int32_t value : {axis1, axis2, axis3, gripper})
        line += QStringLiteral("%1").arg(value, static_cast<int>(fieldWidth));
    return line;
}

void parseScriptLine(const QString& line, std::array<int32_t, 4>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const qsizetype start = static_cast<qsizetype>(i) * fieldWidth;
        // Past the end of the line a field is empty, which does not convert.
        const QString field = start < line.size() ? line.mid(start, fieldWidth) : QString();
        values[i] = StrToInt(field);
    }
}
