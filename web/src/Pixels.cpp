/*
 * Draws outlines, glyph text and bitmap copies in 64-bit coordinates, so positions far outside the
 * target do not overflow. The outline and the text leave clipping to fillBox, while the copy works
 * on row pointers and has to clip for itself.
 */
#include "Pixels.h"

#include "platform/Glyphs.h"

#include <algorithm>

namespace pixels {

void frame(Bitmap& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t color) {
    // Without this test an empty box would still leave lines, as each edge is one pixel thick.
    if (x2 <= x1 || y2 <= y1) return;
    fillBox(target, x1, y1, x2, y1 + 1, color);
    fillBox(target, x1, y2 - 1, x2, y2, color);
    fillBox(target, x1, y1, x1 + 1, y2, color);
    fillBox(target, x2 - 1, y1, x2, y2, color);
}

void text(Bitmap& target, int64_t left, int64_t top, std::string_view bytes, uint32_t color) {
    int64_t penX = left;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        for (const PixelRun& run : glyphs::ink(byte)) {
            const int64_t x = penX + run.dx, y = top + run.dy;
            fillBox(target, x, y, x + run.length, y + 1, color);
        }
        penX += glyphs::advance(byte);
    }
}

void copy(Bitmap& target, int64_t left, int64_t top, const Bitmap& source, bool skipClear) {
    // Columns of the target that the source covers: a 10-wide source at left -3 gives 0 to 7, and
    // reading starts at source column 3.
    const int64_t x1 = std::max<int64_t>(left, 0);
    const int64_t x2 = std::min<int64_t>(left + source.width(), target.width());
    if (x1 >= x2) return;
    for (int y = 0; y < source.height(); ++y) {
        const int64_t targetY = top + y;
        if (targetY < 0 || targetY >= target.height()) continue;
        const uint32_t* from = source.row(y) + (x1 - left);
        uint32_t* to = target.row(static_cast<int>(targetY)) + x1;
        if (!skipClear) {
            std::copy_n(from, x2 - x1, to);
            continue;
        }
        // Just alpha 0 is skipped; a half-transparent pixel replaces the target's and is not
        // blended.
        for (int64_t x = 0; x < x2 - x1; ++x)
            if (from[x] >> 24) to[x] = from[x];
    }
}

} // namespace pixels
