#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Converts a script argument to a signed 32-bit integer: leading spaces, then
// a signed decimal or an unsigned hexadecimal ($, x, X, 0x, 0X) of at most
// eight significant digits, and nothing after. Throws EConvertError with the
// whole argument in the message.
int32_t StrToInt(std::string_view text);

// Writes a number the way script lines and bubbles show it: optional "-",
// digits, no leading zeros.
std::string IntToStr(int32_t value);
