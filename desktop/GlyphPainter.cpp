/*
 * Fills glyph runs straight into the scan lines of a 32-bit image, and leaves images of other
 * formats untouched.
 */
#include "desktop/GlyphPainter.h"

#include "platform/Glyphs.h"

#include <QImage>

#include <algorithm>

void drawGlyphs(QImage& image, int left, int top, std::string_view text, QRgb color) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const int width = image.width(), height = image.height();
    int64_t penX = left;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Ink can begin left of the pen, so drawing stops only when that reach too is past the
        // right edge.
        if (penX - glyphs::reach.left >= width) break;
        for (const PixelRun& run : glyphs::ink(byte)) {
            const int64_t y = int64_t(top) + run.dy;
            if (y < 0 || y >= height) continue;
            // A run from 310 to 330 in an image 320 wide fills 310 to 319.
            const int64_t x1 = std::max<int64_t>(penX + run.dx, 0);
            const int64_t x2 = std::min<int64_t>(penX + run.dx + run.length, width);
            if (x1 >= x2) continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
            std::fill(line + x1, line + x2, color);
        }
        penX += glyphs::advance(byte);
    }
}
