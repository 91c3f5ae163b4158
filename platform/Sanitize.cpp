#include "platform/Sanitize.h"

#include "platform/Cp1252.h"

namespace {

bool isLineBreak(char32_t c) {
    return c == '\n' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Appends one code point; `pendingCr` carries a CR over to a following LF,
// which then belongs to it.
void append(std::string& out, char32_t c, bool& pendingCr) {
    const bool afterCr = pendingCr;
    pendingCr = c == '\r';
    if (c == '\r') {
        out += '\n';
    } else if (c == '\n' && afterCr) {
        // the LF of a CR LF: its break is written already
    } else if (isLineBreak(c)) {
        out += '\n';
    } else if (const auto byte = codePointToCp1252(c)) {
        out += static_cast<char>(*byte);
    } else {
        out += '?';
    }
}

// The length of the valid UTF-8 sequence at the start of `s` and its code
// point, or 0 when none starts there (overlong forms and surrogates included).
size_t decodeUtf8(std::string_view s, char32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

} // namespace

std::string sanitizeToCp1252(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingCr = false;
    for (char32_t c : text)
        append(out, c, pendingCr);
    return out;
}

std::string sanitizeUtf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool pendingCr = false;
    while (!utf8.empty()) {
        char32_t c = 0;
        size_t length = decodeUtf8(utf8, c);
        if (length == 0) {
            c = 0xFFFD; // has no byte: becomes "?"
            length = 1;
        }
        append(out, c, pendingCr);
        utf8.remove_prefix(length);
    }
    return out;
}

void normalizeLineBreaksInPlace(std::string& bytes) {
    // VT, FF and CR are 0x0B..0x0D: one comparison finds all three.
    const auto special = [](char c) { return static_cast<unsigned char>(c - 0x0B) < 3; };
    const size_t size = bytes.size();
    size_t read = 0;
    while (read < size && !special(bytes[read]))
        ++read;
    size_t written = read;
    for (; read < size; ++read) {
        const char c = bytes[read];
        if (!special(c)) {
            bytes[written++] = c;
            continue;
        }
        bytes[written++] = '\n';
        if (c == '\r' && read + 1 < size && bytes[read + 1] == '\n') ++read;
    }
    bytes.resize(written);
}

std::string normalizeLineBreaks(std::string_view bytes) {
    std::string out(bytes);
    normalizeLineBreaksInPlace(out);
    return out;
}
