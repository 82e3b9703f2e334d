#include "textio/windows1252.h"

#include <gtest/gtest.h>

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
