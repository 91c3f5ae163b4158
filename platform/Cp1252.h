#pragma once

#include <optional>
#include <string>
#include <string_view>

// Script text is Windows-1252 bytes; shells and files speak Unicode.

// The code point of a byte. All 256 bytes map: the five that Windows-1252
// leaves unassigned stand for the C1 controls of the same number.
char32_t cp1252ToCodePoint(unsigned char byte);
// The byte of a code point, if Windows-1252 has one.
std::optional<unsigned char> codePointToCp1252(char32_t codePoint);
inline bool isCp1252(char32_t codePoint) {
    return codePointToCp1252(codePoint).has_value();
}

std::string cp1252ToUtf8(std::string_view bytes);
// Every code point that Windows-1252 cannot write becomes "?", one per code
// point; so does every byte that is not part of a well-formed UTF-8 sequence.
std::string utf8ToCp1252(std::string_view utf8);
