// Script lines: four right-aligned six-character fields, formatted from
// values and read back field by field.
#include "state/script_line.h"
#include "tests/support/qt_printers.h"
#include "textio/errors.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>

namespace {

using Values = AxisValues;

TEST(ScriptLine, FormatsFourRightAlignedFields) {
    struct Case {
        Values values;
        QString line;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, "     0     0     0     0"},
        {{12, 0, 80, 1}, "    12     0    80     1"},
        {{-20, 5, 0, 0}, "   -20     5     0     0"},
        {{999999, -99999, 123456, -1}, "999999-99999123456    -1"},
        // Seven characters widen the field and shift everything after it.
        {{1234567, 2, 3, 4}, "1234567     2     3     4"},
        {{INT32_MIN, 0, 0, INT32_MAX}, "-2147483648     0     02147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(formatScriptLine(c.values), c.line);
    }
}

TEST(ScriptLine, ReadsEachFieldAndKeepsWhatConvertedBeforeAFailure) {
    const Values old{91, 92, 93, 94};
    struct Case {
        QString line;
        Values expected;
        bool fails;
    };
    const Case cases[] = {
        {"   -20     5     0     0", {-20, 5, 0, 0}, false},
        {"    12     0    80     1", {12, 0, 80, 1}, false},
        // The last field runs past the end and takes what is there.
        {"    12     0    80 1", {12, 0, 80, 1}, false},
        {"     1     2     3     4 and more", {1, 2, 3, 4}, false},
        {"   $1F    x2  0X10    +1", {31, 2, 16, 1}, false},
        // The third field does not convert: the first two are new, the rest old.
        {"     1     2   abc     4", {1, 2, 93, 94}, true},
        // A line that ends within the third field leaves the fourth empty.
        {"     1     2    3", {1, 2, 3, 94}, true},
        {"", old, true},
        // Left-aligned values have blanks after the digits.
        {"1     2     3     4     ", old, true},
        // A field that was widened does not read back.
        {"1234567     2     3     4", {123456, 92, 93, 94}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Values values = old;
        if (c.fails)
            EXPECT_THROW(parseScriptLine(c.line, values), ConversionError);
        else
            EXPECT_NO_THROW(parseScriptLine(c.line, values));
        EXPECT_EQ(values, c.expected);
    }
}

} // namespace
