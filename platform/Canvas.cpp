#include "platform/Canvas.h"

#include "desktop/QtText.h"
#include "platform/Font.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

// A horizontal run of pixels relative to a shape's origin.
struct Run {
    int dx, dy, length;
};

// The runs of the pixels of `image` for which `selected` holds, offset by
// (-originX, -originY).
template <class Predicate>
std::vector<Run> runsOf(const QImage& image, int originX, int originY, Predicate selected) {
    std::vector<Run> runs;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width();) {
            if (!selected(image.pixel(x, y))) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && selected(image.pixel(x, y)))
                ++x;
            runs.push_back({start - originX, y - originY, x - start});
        }
    return runs;
}

// Room around a glyph's cell for ink that reaches past it.
constexpr int glyphPad = 8;

// Each glyph is rasterised once by QPainter; drawing a text then only sets
// pixels. The font has no kerning, so a line is the sum of its glyphs.
struct Glyph {
    int advance = 0;
    std::vector<Run> ink;
};

class GlyphCache {
  public:
    GlyphCache() {
        const QFont font = stageFont();
        const QFontMetrics metrics(font);
        for (int byte = 0; byte < 256; ++byte) {
            const QString s(cp1252ToUnicode(static_cast<unsigned char>(byte)));
            Glyph& glyph = glyphs[static_cast<size_t>(byte)];
            glyph.advance = metrics.horizontalAdvance(s);
            QImage cell(glyph.advance + 2 * glyphPad, TCanvas::lineHeight + 2 * glyphPad,
                        QImage::Format_RGB32);
            cell.fill(Qt::white);
            {
                QPainter painter(&cell);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(glyphPad, glyphPad + metrics.ascent(), s);
            }
            glyph.ink = runsOf(cell, glyphPad, glyphPad, [](QRgb p) { return qGray(p) < 128; });
        }
    }
    const Glyph& operator[](unsigned char byte) const { return glyphs[byte]; }

  private:
    std::array<Glyph, 256> glyphs;
};

const GlyphCache& glyphCache() {
    static const GlyphCache cache;
    return cache;
}

// The inscribed ellipse of a box, rasterised once per size by QPainter.
struct EllipseMask {
    std::vector<Run> outline;
    std::vector<Run> inside;
};

const EllipseMask& ellipseMask(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<EllipseMask>> cache;
    auto& slot = cache[{width, height}];
    if (!slot) {
        slot = std::make_unique<EllipseMask>();
        constexpr QRgb background = 0xFF0000FF, outline = 0xFF000000, inside = 0xFFFFFFFF;
        QImage box(width, height, QImage::Format_RGB32);
        box.fill(background);
        if (width > 1 && height > 1) {
            QPainter painter(&box);
            painter.setPen(QPen(QColor::fromRgb(outline), 1));
            painter.setBrush(QColor::fromRgb(inside));
            painter.drawEllipse(QRect(0, 0, width - 1, height - 1));
        }
        slot->outline = runsOf(box, 0, 0, [](QRgb p) { return p == outline; });
        slot->inside = runsOf(box, 0, 0, [](QRgb p) { return p == inside; });
    }
    return *slot;
}

} // namespace

struct TCanvas::Pixels {
    QRgb* base;
    int64_t stride, width, height;

    QRgb* row(int64_t y) const { return base + y * stride; }
    bool contains(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
        return x1 >= 0 && y1 >= 0 && x2 <= width && y2 <= height;
    }
    void fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb color) const {
        x1 = std::max<int64_t>(x1, 0);
        y1 = std::max<int64_t>(y1, 0);
        x2 = std::min<int64_t>(x2, width);
        y2 = std::min<int64_t>(y2, height);
        if (x1 >= x2 || y1 >= y2) return;
        for (int64_t y = y1; y < y2; ++y)
            std::fill(row(y) + x1, row(y) + x2, color);
    }
    // Runs offset by (x, y). `inside` says the caller has checked that every
    // run lies on the surface; otherwise each run clips.
    void runs(const std::vector<Run>& runs, int64_t x, int64_t y, QRgb color, bool inside) const {
        if (inside) {
            for (const Run& run : runs)
                std::fill_n(row(y + run.dy) + x + run.dx, run.length, color);
        } else {
            for (const Run& run : runs)
                fill(x + run.dx, y + run.dy, x + run.dx + run.length, y + run.dy + 1, color);
        }
    }
};

TCanvas::TCanvas(int width, int height) : image(width, height, QImage::Format_RGB32) {
    image.fill(brushColor);
}

QImage TCanvas::newTile(int width, int height) {
    QImage tile(width, height, QImage::Format_RGB32);
    tile.fill(brushColor);
    return tile;
}

TCanvas::Pixels TCanvas::pixels() {
    // One detach check per operation; QImage::scanLine would check per row.
    return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

void TCanvas::Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    const Pixels p = pixels();
    p.fill(x1, y1, x2, y1 + 1, pen);
    p.fill(x1, y2 - 1, x2, y2, pen);
    // Row by row: the whole row in the brush first (whole cache lines, the
    // fastest kind of write), then its two sides while the row is in cache.
    const int64_t top = std::max<int64_t>(y1 + 1, 0), bottom = std::min<int64_t>(y2 - 1, p.height);
    const int64_t left = std::max<int64_t>(x1, 0), right = std::min<int64_t>(x2, p.width);
    const bool leftSide = x1 >= 0 && x1 < p.width;
    const bool rightSide = x2 - 1 >= 0 && x2 - 1 < p.width;
    for (int64_t y = top; y < bottom; ++y) {
        QRgb* line = p.row(y);
        if (left < right) std::fill(line + left, line + right, brushColor);
        if (leftSide) line[x1] = pen;
        if (rightSide) line[x2 - 1] = pen;
    }
}

void TCanvas::Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    // Far off the surface nothing shows; this also keeps the mask sizes small.
    if (x2 <= 0 || y2 <= 0 || x1 >= image.width() || y1 >= image.height()) return;
    const EllipseMask& mask = ellipseMask(static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
    const Pixels p = pixels();
    const bool inside = p.contains(x1, y1, x2, y2);
    p.runs(mask.inside, x1, y1, brushColor, inside);
    p.runs(mask.outline, x1, y1, pen, inside);
}

int64_t TCanvas::textWidth(std::string_view text) {
    const GlyphCache& glyphs = glyphCache();
    int64_t width = 0;
    for (char c : text)
        width += glyphs[static_cast<unsigned char>(c)].advance;
    return width;
}

void TCanvas::TextOut(int64_t left, int64_t top, std::string_view text) {
    const GlyphCache& glyphs = glyphCache();
    const Pixels p = pixels();
    p.fill(left, top, left + textWidth(text), top + lineHeight, brushColor);
    if (top >= p.height || top + lineHeight + glyphPad <= 0) return;
    constexpr QRgb textColor = 0xFF000000;
    int64_t penX = left;
    for (char c : text) {
        if (penX >= p.width + glyphPad) break;
        const Glyph& glyph = glyphs[static_cast<unsigned char>(c)];
        if (penX + glyph.advance + glyphPad > 0) {
            const bool inside =
                p.contains(penX - glyphPad, top - glyphPad, penX + glyph.advance + glyphPad,
                           top + lineHeight + glyphPad);
            p.runs(glyph.ink, penX, top, textColor, inside);
        }
        penX += glyph.advance;
    }
}

void TCanvas::Draw(int64_t left, int64_t top, const QImage& tile) {
    const int64_t x1 = std::max<int64_t>(left, 0);
    const int64_t x2 = std::min<int64_t>(left + tile.width(), image.width());
    if (x1 >= x2) return;
    const Pixels p = pixels();
    const uchar* bits = tile.constBits();
    const qsizetype stride = tile.bytesPerLine();
    const int64_t rows = tile.height();
    for (int64_t ty = std::max<int64_t>(0, -top); ty < rows && top + ty < p.height; ++ty) {
        const QRgb* source = reinterpret_cast<const QRgb*>(bits + ty * stride);
        std::copy(source + (x1 - left), source + (x2 - left), p.row(top + ty) + x1);
    }
}
