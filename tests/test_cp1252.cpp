// The core's Windows-1252 conversions, checked against Qt's own codecs.

#include "platform/Cp1252.h"

#include <QString>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string>

namespace {

// Includes byte 0 and the five bytes Windows-1252 leaves undefined, which have to survive the
// round trip as well.
std::string allBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    return all;
}

TEST(Cp1252Core, EveryByteRoundTripsThroughUtf8AsQtDecodesIt) {
    const std::string all = allBytes();
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    // A round trip alone would pass if both directions shared a mistake, so Qt's UTF-8 decoder
    // checks the text in between against cp1252ToCodePoint.
    std::u32string expected;
    for (int b = 0; b < 256; ++b)
        expected += cp1252ToCodePoint(static_cast<unsigned char>(b));
    EXPECT_EQ(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU32String(),
              expected);
}

// Every code point of the basic plane: ours has a byte exactly where Qt's
// encoder writes one without an error, and it is the same byte.
TEST(Cp1252Core, EncodesTheCodePointsQtsEncoderCanWrite) {
    QStringEncoder encoder("windows-1252");
    ASSERT_TRUE(encoder.isValid());
    int mapped = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // Surrogates aren't characters on their own, so they are left out.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        // A new encoder for each character, because hasError stays set once a character has
        // failed.
        QStringEncoder one("windows-1252");
        const QByteArray bytes = one(QString(QChar(static_cast<char16_t>(c))));
        const std::optional<unsigned char> ours = codePointToCp1252(c);
        if (one.hasError()) {
            EXPECT_FALSE(ours.has_value()) << std::hex << uint32_t(c);
        } else {
            ASSERT_EQ(bytes.size(), 1) << std::hex << uint32_t(c);
            ASSERT_TRUE(ours.has_value()) << std::hex << uint32_t(c);
            EXPECT_EQ(*ours, static_cast<unsigned char>(bytes[0])) << std::hex << uint32_t(c);
            ++mapped;
        }
    }
    // One code point for each of the 256 bytes. The two checks after it lie above the plane the
    // loop covers.
    EXPECT_EQ(mapped, 256);
    EXPECT_FALSE(isCp1252(0x1F600));
    EXPECT_FALSE(isCp1252(0x110000));
}

TEST(Cp1252Core, Utf8ToCp1252WritesOneQuestionMarkPerUnwritableCodePointOrBadByte) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"ascii", "say hi", "say hi"},
        {"latin and the euro", "h\xC3\xA4r \xE2\x82\xAC", "h\xE4r \x80"},
        {"a snowman", "\xE2\x98\x83", "?"},
        {"an emoji is one code point", "a\xF0\x9F\x98\x80z", "a?z"},
        {"a lone continuation byte", "a\x80z", "a?z"},
        {"a lead byte without its continuation", "a\xC3", "a?"},
        {"a lead byte before ascii", "\xE2\x82z", "??z"},
        {"an overlong slash", "\xC0\xAF", "??"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "???"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"a byte that never leads", "\xFF", "?"},
        {"nul stays", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.name;
}

} // namespace
