/*
 * Draws shapes, text and tiles into the bitmap, clipping at its edges, and makes repeated clearing
 * cheap. After a rectangle over the whole surface, each drawing call records its box through
 * touch(); when the same rectangle comes again, only those boxes are repainted. A drawing method
 * must therefore pass touch() a box that covers every pixel it may write, or old pixels would
 * survive the next clearing.
 */
#include "platform/Canvas.h"

#include "platform/EllipseData.h"
#include "platform/Glyphs.h"

#include <algorithm>
#include <span>

static_assert(TCanvas::lineHeight == glyphs::lineHeight);

namespace {

// The raster's pixels for the length of one operation: one pointer, taken once.
struct Pixels {
    uint32_t* base;
    // The stride may be larger than the width: rectangleWithin() uses this type as a window on
    // part of the surface.
    int64_t width, height, stride;

    uint32_t* row(int64_t y) const { return base + y * stride; }
    bool contains(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
        return x1 >= 0 && y1 >= 0 && x2 <= width && y2 <= height;
    }
    void fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t color) const {
        x1 = std::max<int64_t>(x1, 0);
        y1 = std::max<int64_t>(y1, 0);
        x2 = std::min<int64_t>(x2, width);
        y2 = std::min<int64_t>(y2, height);
        if (x1 >= x2 || y1 >= y2) return;
        // Rows as wide as the surface follow each other without a gap.
        if (x1 == 0 && x2 == width && stride == width)
            return fillPixels(row(y1), static_cast<size_t>((y2 - y1) * width), color);
        for (int64_t y = y1; y < y2; ++y)
            fillPixels(row(y) + x1, static_cast<size_t>(x2 - x1), color);
    }
    // Runs offset by (x, y). `inside` says the caller has checked that every
    // run lies on the surface; otherwise each run clips.
    void runs(std::span<const PixelRun> runs, int64_t x, int64_t y, uint32_t color,
              bool inside) const {
        // The first branch writes without any bounds check, so a wrong `inside` would write
        // outside the raster.
        if (inside) {
            for (const PixelRun& run : runs)
                std::fill_n(row(y + run.dy) + x + run.dx, run.length, color);
        } else {
            for (const PixelRun& run : runs)
                fill(x + run.dx, y + run.dy, x + run.dx + run.length, y + run.dy + 1, color);
        }
    }
};

Pixels pixelsOf(Bitmap& bitmap) {
    return {bitmap.bits(), bitmap.width(), bitmap.height(), bitmap.width()};
}

} // namespace

void TCanvas::touch(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Without a valid clearing there is nothing to add to, as the next one repaints everything.
    if (!cleared.valid) return;
    // The box is clipped before it is stored because rectangleWithin() computes a pixel address
    // from its corner.
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, surface.width());
    y2 = std::min<int64_t>(y2, surface.height());
    if (x1 >= x2 || y1 >= y2) return;
    // With 64 boxes already stored, the next one drops the list and the clearing with it, so the
    // next whole rectangle paints the full surface and the list stays short.
    if (touched.size() == touchedLimit) {
        cleared.valid = false;
        touched.clear();
        return;
    }
    touched.push_back({x1, y1, x2, y2});
}

void TCanvas::Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    const Box box{x1, y1, x2, y2};
    // The box may reach past the surface, and its outline is then partly or wholly out of sight.
    const bool whole = x1 <= 0 && y1 <= 0 && x2 >= surface.width() && y2 >= surface.height();
    if (!whole) {
        touch(x1, y1, x2, y2);
        rectangleWithin(box, {0, 0, surface.width(), surface.height()});
        return;
    }
    // The exact box counts, not just that it covers the surface: on a 48-pixel-wide surface, a
    // right edge of 48 draws the pen at column 47, while 49 draws it out of sight.
    const bool same = cleared.valid && cleared.pen == pen && cleared.box.x1 == x1 &&
                      cleared.box.y1 == y1 && cleared.box.x2 == x2 && cleared.box.y2 == y2;
    if (same) {
        for (const Box& clip : touched)
            rectangleWithin(box, clip);
    } else {
        rectangleWithin(box, {0, 0, surface.width(), surface.height()});
    }
    // Set after the loop above, which still needs the old list. From here on the surface holds
    // exactly this rectangle.
    cleared = {true, box, pen};
    touched.clear();
}

// The rectangle's pixels that lie in `clip`, a box on the surface.
void TCanvas::rectangleWithin(const Box& box, const Box& clip) {
    const auto [x1, y1, x2, y2] = box;
    // A window whose origin is the clip's corner, so that clipping to the window clips to the box.
    // For the clip (10, 5)-(20, 9) on a 48-wide surface, the base moves by 5 * 48 + 10 = 250
    // pixels and the window is 10 x 4 with stride 48.
    const Pixels p{surface.bits() + clip.y1 * surface.width() + clip.x1, clip.x2 - clip.x1,
                   clip.y2 - clip.y1, surface.width()};
    const int64_t dx = clip.x1, dy = clip.y1;
    p.fill(x1 - dx, y1 - dy, x2 - dx, y1 + 1 - dy, pen);
    p.fill(x1 - dx, y2 - 1 - dy, x2 - dx, y2 - dy, pen);
    // Whole rows in the brush first (whole cache lines, the fastest kind of
    // write), then the two sides over them: where the box spans the surface
    // its rows lie end to end and take a single fill (the stage's clearing),
    // else each row's sides follow its fill while the row is in cache.
    const int64_t top = std::max<int64_t>(y1 + 1 - dy, 0),
                  bottom = std::min<int64_t>(y2 - 1 - dy, p.height);
    const int64_t left = std::max<int64_t>(x1 - dx, 0), right = std::min<int64_t>(x2 - dx, p.width);
    // Also ends boxes one or two rows high, which the two pen rows above cover completely.
    if (left >= right || top >= bottom) return;
    const int64_t leftX = x1 - dx, rightX = x2 - 1 - dx;
    // A side may lie outside the clip even when the rows between cross it, so each is tested on
    // its own.
    const bool leftSide = leftX >= 0 && leftX < p.width;
    const bool rightSide = rightX >= 0 && rightX < p.width;
    const bool wholeRows = left == 0 && right == p.width && p.stride == p.width;
    if (wholeRows) p.fill(left, top, right, bottom, brushColor);
    for (int64_t y = top; y < bottom; ++y) {
        uint32_t* line = p.row(y);
        if (!wholeRows) fillPixels(line + left, static_cast<size_t>(right - left), brushColor);
        if (leftSide) line[leftX] = pen;
        if (rightSide) line[rightX] = pen;
    }
}

void TCanvas::Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    const EllipseShape* shape = ellipseShape(x2 - x1, y2 - y1);
    // Returns before touch(), so a box that draws nothing takes no place in the list.
    if (!shape) return;
    touch(x1, y1, x2, y2);
    const Pixels p = pixelsOf(surface);
    const bool inside = p.contains(x1, y1, x2, y2);
    p.runs(shape->inside, x1, y1, brushColor, inside);
    // The outline comes last, so the pen wins wherever the two sets of runs share a pixel.
    p.runs(shape->outline, x1, y1, pen, inside);
}

int64_t TCanvas::textWidth(std::string_view text) {
    return glyphs::textWidth(text);
}

void TCanvas::TextOut(int64_t left, int64_t top, std::string_view text) {
    const Pixels p = pixelsOf(surface);
    const glyphs::Reach& reach = glyphs::reach;
    const int64_t width = textWidth(text);
    // Ink can reach past the text's cell on each side, so the recorded box is larger than the
    // white cell.
    touch(left - reach.left, top - reach.top, left + width + reach.right,
          top + lineHeight + reach.bottom);
    // The whole cell is filled before any glyph, so ink that leans into a neighbour's space is not
    // wiped out.
    p.fill(left, top, left + width, top + lineHeight, brushColor);
    if (top - reach.top >= p.height || top + lineHeight + reach.bottom <= 0) return;
    const bool rowsInside = top - reach.top >= 0 && top + lineHeight + reach.bottom <= p.height;
    int64_t penX = left;
    for (char c : text) {
        // Ending here relies on advances not being negative: later characters then start no
        // further left.
        if (penX - reach.left >= p.width) break;
        const auto byte = static_cast<unsigned char>(c);
        const int64_t advance = glyphs::advance(byte);
        if (penX + advance + reach.right > 0) {
            const bool inside =
                rowsInside && penX - reach.left >= 0 && penX + advance + reach.right <= p.width;
            p.runs(glyphs::ink(byte), penX, top, textColor, inside);
        }
        // Characters left of the surface are not drawn but still move the pen, which keeps the
        // visible ones in place.
        penX += advance;
    }
}

void TCanvas::Draw(int64_t left, int64_t top, const Bitmap& tile) {
    touch(left, top, left + tile.width(), top + tile.height());
    const Pixels p = pixelsOf(surface);
    const int64_t x1 = std::max<int64_t>(left, 0);
    const int64_t x2 = std::min<int64_t>(left + tile.width(), p.width);
    // A tile wholly to the left or right would otherwise give std::copy a reversed range.
    if (x1 >= x2) return;
    const uint32_t* source = tile.bits();
    const int64_t stride = tile.width(), rows = tile.height();
    // Starts at the first visible row: with top = -5, the tile's row 5 lands on surface row 0.
    for (int64_t ty = std::max<int64_t>(0, -top); ty < rows && top + ty < p.height; ++ty) {
        const uint32_t* line = source + ty * stride;
        std::copy(line + (x1 - left), line + (x2 - left), p.row(top + ty) + x1);
    }
}
