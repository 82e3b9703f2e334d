/*
 * Runs a table of texts through both forms of the integer conversion, the one that returns an
 * empty optional and the one that throws. Both must agree on every row, and the error must quote
 * the text it refused.
 */
#include "textio/errors.h"
#include "textio/str_to_int.h"

#include <gtest/gtest.h>

namespace {

// An empty value marks a text that must be refused.
struct Case {
    const char* text;
    std::optional<int32_t> value;
};

// Hex digits fill all 32 bits, so "$FFFFFFFF" is -1, while decimal 2147483648 is already too
// large. Leading zeros do not count towards the size. Blanks are skipped in front but refused
// behind, and a sign goes with decimal digits only.
const Case cases[] = {
    {"0", 0},
    {"9999", 9999},
    {"+5", 5},
    {"-0", 0},
    {" -20", -20},
    {"   7", 7},
    {"000123", 123},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$FFFFFFFF", -1},
    {"$7fffffff", 2147483647},
    {"$80000000", INT32_MIN},
    {"$100000000", std::nullopt},
    {"$000000000000001A", 26},
    {"x1f", 31},
    {"X1F", 31},
    {"0x10", 16},
    {"0X10", 16},
    {"  $A", 10},
    {"0x", std::nullopt},
    {"$", std::nullopt},
    {"x", std::nullopt},
    {"x1G", std::nullopt},
    {"-$10", std::nullopt},
    {"+0x10", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"5 ", std::nullopt},
    {"\t5", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
    {"1e3", std::nullopt},
    {"12abc", std::nullopt},
    {"abc", std::nullopt},
    {"\xd9\xa3", std::nullopt}, // Arabic-Indic digit three
};

TEST(StrToInt, ConvertsAsTheToolkitDoes) {
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(tryStrToInt(text), c.value) << "text '" << c.text << "'";
        if (c.value) {
            EXPECT_EQ(StrToInt(text), *c.value) << c.text;
        } else {
            EXPECT_THROW(StrToInt(text), ConversionError) << c.text;
        }
    }
}

TEST(StrToInt, ErrorNamesTheText) {
    try {
        // Digits on both sides of a blank are not joined to 12.
        StrToInt(QStringLiteral("1 2"));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("'1 2' ist kein gültiger Integerwert"));
    }
}

} // namespace
