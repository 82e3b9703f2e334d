#include "textio/windows1252.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

TEST(Windows1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(Windows1252, DecodesTheCodePage) {
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x41, u'A'},    {0xE4, u'ä'},    {0xC4, u'Ä'},    {0xDF, u'ß'},    {0x80, u'€'},
        {0x9F, u'Ÿ'},    {0x8A, u'Š'},    {0x96, u'–'},    {0x81, u'\x81'}, {0x8D, u'\x8D'},
        {0x8F, u'\x8F'}, {0x90, u'\x90'}, {0x9D, u'\x9D'}, {0xA0, u'\xA0'}, {0xFF, u'ÿ'},
    };
    for (const auto& c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(decodeWindows1252(QByteArrayView(&byte, 1)), QString(QChar(c.character)))
            << std::hex << int(c.byte);
    }
}

// Every byte against the system's own converter for the code page, in both
// directions: a wrong table entry that a round trip cannot see shows here.
TEST(Windows1252, EveryByteIsTheCodePagesCharacter) {
    iconv_t toUtf16 = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(toUtf16, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        char16_t unit = 0;
        char* in = &byte;
        size_t inLeft = 1;
        char* out = reinterpret_cast<char*>(&unit);
        size_t outLeft = sizeof unit;
        iconv(toUtf16, nullptr, nullptr, nullptr, nullptr);
        // The five bytes the code page leaves undefined stand for the C1
        // control of the same value.
        const char16_t expected =
            iconv(toUtf16, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)
                ? static_cast<char16_t>(b)
                : unit;
        EXPECT_EQ(decodeWindows1252(QByteArrayView(&byte, 1)), QString(QChar(expected)))
            << std::hex << b;
        EXPECT_EQ(encodeWindows1252(QString(QChar(expected))), QByteArray(1, byte))
            << std::hex << b;
    }
    iconv_close(toUtf16);
}

TEST(Windows1252, CharactersOutsideThePageBecomeQuestionMarks) {
    // U+0080 is not on the page: byte 0x80 is the euro sign. The emoji is one
    // character of two UTF-16 units and becomes one '?'.
    const QString text = QStringLiteral("a\u0080b\u4E2Dc") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral("d\u20AC");
    EXPECT_EQ(encodeWindows1252(text), QByteArray("a?b?c?d\x80"));
}

TEST(Windows1252, AppendKeepsWhatIsThere) {
    QByteArray out("x=");
    appendWindows1252(out, u"Säule");
    EXPECT_EQ(out, QByteArray("x=S\xE4ule"));
}

} // namespace
