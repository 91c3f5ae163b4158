#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Windows-1252 is Latin-1 but for 0x80..0x9F; the five unassigned bytes keep
// their C1 controls, as the platforms' own decoders have them.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code points of 0x80..0x9F that lie outside Latin-1's C1 block, sorted,
// with their bytes: the only ones a search is needed for.
struct HighEntry {
    char16_t codePoint;
    unsigned char byte;
};

constexpr std::array<HighEntry, 32> sortedHigh = [] {
    std::array<HighEntry, 32> entries{};
    for (size_t i = 0; i < high.size(); ++i)
        entries[i] = {high[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(entries.begin(), entries.end(),
              [](const HighEntry& a, const HighEntry& b) { return a.codePoint < b.codePoint; });
    return entries;
}();

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from the front of `text`, which must not be empty; `length`
// is how many bytes it took. A malformed sequence (bad lead, missing or bad
// continuation, overlong form, surrogate, beyond U+10FFFF) yields nothing and
// takes one byte.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    length = 1;
    if (lead < 0x80) return lead;
    size_t count;
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4, c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < count) return std::nullopt;
    for (size_t i = 1; i < count; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[count] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    length = count;
    return c;
}

} // namespace

char32_t cp1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char32_t(byte);
}

std::optional<unsigned char> codePointToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    const auto found = std::lower_bound(
        sortedHigh.begin(), sortedHigh.end(), codePoint,
        [](const HighEntry& entry, char32_t c) { return char32_t(entry.codePoint) < c; });
    if (found != sortedHigh.end() && char32_t(found->codePoint) == codePoint) return found->byte;
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (char byte : bytes)
        appendUtf8(utf8, cp1252ToCodePoint(static_cast<unsigned char>(byte)));
    return utf8;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    while (!utf8.empty()) {
        size_t length = 1;
        const std::optional<char32_t> codePoint = decodeUtf8(utf8, length);
        const std::optional<unsigned char> byte =
            codePoint ? codePointToCp1252(*codePoint) : std::nullopt;
        bytes += byte ? static_cast<char>(*byte) : '?';
        utf8.remove_prefix(length);
    }
    return bytes;
}
