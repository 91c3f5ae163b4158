#pragma once

#include "platform/Bitmap.h"

#include <string_view>

// Reads the XPM3 pictures we store our art in: the C array of strings that
// starts with the "/* XPM */" comment, up to 4096 pixels a side, one to eight
// characters per pixel, colours given as "c #RRGGBB" or "c None" (other keys,
// such as "m" or "s", are allowed and ignored). "None" pixels come out as
// 0x00000000, the others as 0xFFRRGGBB.
//
// Anything else, an extension section included, gives an empty bitmap: the
// reader never fails otherwise and never reads past the text.
Bitmap readXpm(std::string_view text);
