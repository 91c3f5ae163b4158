#pragma once

#include <string>
#include <string_view>

// The editor holds only what Windows-1252 can write, so what it shows is what
// the actors get. These turn what a shell receives (typed, pasted, dropped or
// loaded text) into the editor's bytes: a character outside Windows-1252
// becomes "?", one per code point, and CR LF, CR, LF, U+2028, U+2029, VT, FF
// and NEL each become one '\n'.
std::string sanitizeToCp1252(std::u32string_view text);
// The same from UTF-8; each byte that starts no valid sequence is one "?".
std::string sanitizeUtf8ToCp1252(std::string_view utf8);

// Bytes that are Windows-1252 already: CR LF, CR, VT and FF each become one
// '\n', the breaks a byte can write.
std::string normalizeLineBreaks(std::string_view bytes);
void normalizeLineBreaksInPlace(std::string& bytes);
