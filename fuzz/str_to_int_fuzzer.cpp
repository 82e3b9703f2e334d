// Text-to-integer conversion: both entry points agree with each other and with
// a second reading of the rules through the standard library, and every int32
// survives a trip through its decimal and hexadecimal texts.
#include "fuzz/fuzz_check.h"
#include "textio/errors.h"
#include "textio/str_to_int.h"
#include "textio/windows1252.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// True when all of `digits` is one number in `base` that fits `value`.
template <typename Int> bool readsWhole(std::string_view digits, int base, Int& value) {
    if (digits.empty())
        return false;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value, base);
    return result.ec == std::errc() && result.ptr == end;
}

// The conversion as the rules state it: leading spaces; a hexadecimal prefix
// and a 32-bit pattern; or an optional sign and a decimal int32.
std::optional<int32_t> expectedValue(const QString& text) {
    std::string ascii;
    for (QChar c : text) {
        if (c.unicode() > 127)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    std::string_view rest(ascii);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            uint32_t pattern = 0;
            if (!readsWhole(rest.substr(prefix.size()), 16, pattern))
                return std::nullopt;
            return static_cast<int32_t>(pattern);
        }
    }
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
        // from_chars would take a second sign.
        if (rest.starts_with('-'))
            return std::nullopt;
    }
    int32_t value = 0;
    if (!readsWhole(rest, 10, value))
        return std::nullopt;
    return value;
}

void checkText(const QString& text) {
    const std::optional<int32_t> tried = tryStrToInt(text);
    FUZZ_CHECK(tried == expectedValue(text));
    try {
        const int32_t value = StrToInt(text);
        FUZZ_CHECK(tried && *tried == value);
    } catch (const ConversionError&) {
        FUZZ_CHECK(!tried);
    }
}

void checkRoundTrip(int32_t value) {
    const QString decimal = QString::number(value);
    const QString hex = QString::number(static_cast<uint32_t>(value), 16);
    for (const QString& text :
         {decimal, QStringLiteral("   ") + decimal, u'$' + hex,
          QStringLiteral("0X") + hex.toUpper(), u'x' + hex.rightJustified(8, u'0')}) {
        FUZZ_CHECK(tryStrToInt(text) == value);
        FUZZ_CHECK(StrToInt(text) == value);
        // Nothing may follow the number, not even a blank.
        FUZZ_CHECK(!tryStrToInt(text + u' '));
    }
    if (value >= 0)
        FUZZ_CHECK(tryStrToInt(u'+' + decimal) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    checkText(decodeWindows1252(bytes));
    // The same bytes as UTF-16 reach characters beyond the code page, such as
    // digits of other scripts.
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * sizeof(QChar));
    checkText(units);
    if (size >= sizeof(int32_t)) {
        int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        checkRoundTrip(value);
    }
    return 0;
}
