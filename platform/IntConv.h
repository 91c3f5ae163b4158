#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Converts a script argument to a signed 32-bit integer: leading spaces, then
// a signed decimal or an unsigned hexadecimal ($, x, X, 0x, 0X) of at most
// eight significant digits, and nothing after. Throws EConvertError with the
// whole argument in the message.
int32_t StrToInt(std::string_view text);

// Sums of positions and line indices wrap at 32 bits, as two's complement;
// done in unsigned, the wrap is defined.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Writes a number the way script lines and bubbles show it: optional "-",
// digits, no leading zeros.
std::string IntToStr(int32_t value);
