#include "textio/str_to_int.h"

#include "textio/errors.h"

#include <QCoreApplication>

namespace {

// Decimal digits with an optional sign; the value must fit int32.
std::optional<int32_t> parseDecimal(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // The magnitude may reach 2^31 for the negative limit.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int hexDigit(QChar c) {
    char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Hexadecimal digits whose value fits 32 bits, taken as a bit pattern.
std::optional<int32_t> parseHex(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace

std::optional<int32_t> tryStrToInt(const QString& text) {
    QStringView rest(text);
    // Only the space counts as a leading blank; a tab makes the text invalid.
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        return parseHex(rest.mid(2));
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        return parseHex(rest.mid(1));
    return parseDecimal(rest);
}

int32_t StrToInt(const QString& text) {
    if (auto value = tryStrToInt(text))
        return *value;
    throw ConversionError(
        QCoreApplication::translate("ConversionError", "'%1' ist kein gültiger Integerwert")
            .arg(text));
}
