#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <string_view>

// Small drawing helpers for the page's own controls. Every one clips to the
// bitmap.
namespace pixels {

// A one-pixel outline of the box (x1, y1)-(x2, y2), right and bottom excluded.
void frame(Bitmap& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t color);
// Windows-1252 text in the stage's glyphs, ink only, its cell's top-left at (left, top).
void text(Bitmap& target, int64_t left, int64_t top, std::string_view bytes, uint32_t color);
// Copies `source` with its top-left at (left, top); with `skipClear`, pixels
// of alpha 0 leave the target as it was.
void copy(Bitmap& target, int64_t left, int64_t top, const Bitmap& source, bool skipClear = false);

} // namespace pixels
