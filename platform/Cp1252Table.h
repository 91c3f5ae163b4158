#pragma once

#include <optional>

// Windows-1252 without any toolkit: one byte per character, Latin-1 but for
// 0x80..0x9F. The five bytes it leaves unassigned stand for the C1 controls
// of the same number, so every byte has a character and decoding never fails.
char32_t cp1252ToCodePoint(unsigned char byte);

// The byte that writes the character, if Windows-1252 has one.
std::optional<unsigned char> cp1252FromCodePoint(char32_t codePoint);
