#pragma once

#include <QImage>

#include <cstdint>
#include <string_view>

// A GDI-like drawing surface over a QImage: a one-pixel pen, a solid white
// brush, opaque text on a white cell and plain copies. Boxes are
// (x1, y1)-(x2, y2) with the right and bottom edges excluded. Coordinates may
// lie anywhere in 64 bits; everything clips at the image's edges.
class TCanvas {
  public:
    TCanvas(int width, int height);

    QImage& Image() { return image; }
    const QImage& Image() const { return image; }

    void setPenColor(QRgb color) { pen = color; }
    QRgb penColor() const { return pen; }
    static constexpr QRgb brushColor = 0xFFFFFFFF;

    void Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // The raster of each box size is kept for the program's life: callers
    // draw a handful of small sizes.
    void Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // One line of Windows-1252 text, its advance x 13 cell filled white first.
    void TextOut(int64_t left, int64_t top, std::string_view text);
    // Copies every pixel of the tile, white ones included.
    void Draw(int64_t left, int64_t top, const QImage& tile);

    // A tile of the given size, all white.
    static QImage newTile(int width, int height);

    // Width of a text in pixels in the surface's font.
    static int64_t textWidth(std::string_view text);
    static constexpr int lineHeight = 13;

  private:
    struct Pixels; // the raster's pixels for the length of one operation
    Pixels pixels();

    QImage image;
    QRgb pen = 0xFF000000;
};
