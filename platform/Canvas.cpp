#include "platform/Canvas.h"

#include "platform/Cp1252.h"
#include "platform/Font.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Offset {
    int dx, dy;
};

// Each glyph is rasterised once by QPainter; drawing a text then only sets
// pixels. The font has no kerning, so a line is the sum of its glyphs.
struct Glyph {
    int advance = 0;
    std::vector<Offset> ink;
};

class GlyphCache {
  public:
    GlyphCache() {
        const QFont font = stageFont();
        const QFontMetrics metrics(font);
        constexpr int pad = 8;
        for (int byte = 0; byte < 256; ++byte) {
            const QString s(cp1252ToUnicode(static_cast<unsigned char>(byte)));
            Glyph& glyph = glyphs[static_cast<size_t>(byte)];
            glyph.advance = metrics.horizontalAdvance(s);
            QImage cell(glyph.advance + 2 * pad, TCanvas::lineHeight + 2 * pad,
                        QImage::Format_RGB32);
            cell.fill(Qt::white);
            {
                QPainter painter(&cell);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(pad, pad + metrics.ascent(), s);
            }
            for (int y = 0; y < cell.height(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
                for (int x = 0; x < cell.width(); ++x)
                    if (qGray(row[x]) < 128) glyph.ink.push_back({x - pad, y - pad});
            }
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
    std::vector<Offset> outline;
    std::vector<Offset> inside;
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
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb p = box.pixel(x, y);
                if (p == outline) slot->outline.push_back({x, y});
                if (p == inside) slot->inside.push_back({x, y});
            }
    }
    return *slot;
}

} // namespace

TCanvas::TCanvas(int width, int height) : image(width, height, QImage::Format_RGB32) {
    image.fill(brushColor);
}

QImage TCanvas::newTile(int width, int height) {
    QImage tile(width, height, QImage::Format_RGB32);
    tile.fill(brushColor);
    return tile;
}

void TCanvas::fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb color) {
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, image.width());
    y2 = std::min<int64_t>(y2, image.height());
    if (x1 >= x2 || y1 >= y2) return;
    for (int64_t y = y1; y < y2; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::fill(row + x1, row + x2, color);
    }
}

void TCanvas::plot(int64_t x, int64_t y, QRgb color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = color;
}

void TCanvas::Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    fill(x1, y1, x2, y1 + 1, pen);
    fill(x1, y2 - 1, x2, y2, pen);
    fill(x1, y1, x1 + 1, y2, pen);
    fill(x2 - 1, y1, x2, y2, pen);
    fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, brushColor);
}

void TCanvas::Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    // Far off the surface nothing shows; this also keeps the mask sizes small.
    if (x2 <= 0 || y2 <= 0 || x1 >= image.width() || y1 >= image.height()) return;
    const EllipseMask& mask = ellipseMask(static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
    for (const Offset& o : mask.inside)
        plot(x1 + o.dx, y1 + o.dy, brushColor);
    for (const Offset& o : mask.outline)
        plot(x1 + o.dx, y1 + o.dy, pen);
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
    fill(left, top, left + textWidth(text), top + lineHeight, brushColor);
    if (top >= image.height() || top + lineHeight + 8 <= 0) return;
    constexpr QRgb textColor = 0xFF000000;
    int64_t penX = left;
    for (char c : text) {
        if (penX >= image.width() + 8) break;
        const Glyph& glyph = glyphs[static_cast<unsigned char>(c)];
        if (penX + glyph.advance + 8 > 0)
            for (const Offset& o : glyph.ink)
                plot(penX + o.dx, top + o.dy, textColor);
        penX += glyph.advance;
    }
}

void TCanvas::Draw(int64_t left, int64_t top, const QImage& tile) {
    const int64_t x1 = std::max<int64_t>(left, 0);
    const int64_t x2 = std::min<int64_t>(left + tile.width(), image.width());
    if (x1 >= x2) return;
    for (int ty = 0; ty < tile.height(); ++ty) {
        const int64_t y = top + ty;
        if (y < 0 || y >= image.height()) continue;
        const QRgb* source = reinterpret_cast<const QRgb*>(tile.constScanLine(ty));
        QRgb* target = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        std::copy(source + (x1 - left), source + (x2 - left), target + x1);
    }
}
