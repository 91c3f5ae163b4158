/*
 * Converts single characters between Windows-1252 and Unicode with one 32-entry table, indexed
 * directly when decoding and searched linearly when encoding.
 */
#include "platform/Cp1252Table.h"

namespace {

constexpr char32_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t cp1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char32_t(byte);
}

std::optional<unsigned char> cp1252FromCodePoint(char32_t codePoint) {
    // Code points 0x80..0x9F must miss this shortcut: U+0081 is in the table and gives 0x81, but
    // U+0085 is not and gives nothing.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // 32 entries: a search is as quick as a map and needs no set-up.
    for (unsigned char i = 0; i < 32; ++i)
        if (high[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}
