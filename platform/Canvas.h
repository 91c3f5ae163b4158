#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A GDI-like drawing surface over a Bitmap: a one-pixel pen, a solid white
// brush, opaque text on a white cell and plain copies. Boxes are
// (x1, y1)-(x2, y2) with the right and bottom edges excluded. Coordinates are
// 64-bit so that 32-bit positions plus a shape's extent never overflow;
// everything clips at the bitmap's edges.
class TCanvas {
  public:
    TCanvas(int width, int height) : surface(width, height, brushColor) {}

    // Writing through the bitmap is outside the canvas's bookkeeping: the next
    // clearing repaints all of it.
    Bitmap& bitmap() {
        cleared.valid = false;
        return surface;
    }
    const Bitmap& bitmap() const { return surface; }

    void setPenColor(uint32_t color) { pen = color; }
    uint32_t penColor() const { return pen; }
    static constexpr uint32_t brushColor = 0xFFFFFFFF;
    static constexpr uint32_t textColor = 0xFF000000;

    void Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // Only the boxes the bubble uses have an ellipse: 11x15, 8x8 and 6x6. A box
    // of any other size draws nothing.
    void Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // One line of Windows-1252 text, its advance x 13 cell filled white first.
    void TextOut(int64_t left, int64_t top, std::string_view text);
    // Copies every pixel of the tile, white ones included.
    void Draw(int64_t left, int64_t top, const Bitmap& tile);

    // A tile of the given size, all white.
    static Bitmap newTile(int width, int height) { return Bitmap(width, height, brushColor); }

    // Width of a text in pixels in the surface's font.
    static int64_t textWidth(std::string_view text);
    static constexpr int lineHeight = 13;

  private:
    struct Box {
        int64_t x1, y1, x2, y2;
    };
    // A rectangle over the whole surface sets every pixel, so once one has
    // been drawn, drawing the same again only has to redo what was drawn
    // since: the boxes of those operations, kept here while they are few.
    struct Cleared {
        bool valid = false;
        Box box{};
        uint32_t pen = 0;
    };
    static constexpr size_t touchedLimit = 64;
    void touch(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void rectangleWithin(const Box& box, const Box& clip);

    Bitmap surface;
    uint32_t pen = 0xFF000000;
    Cleared cleared;
    std::vector<Box> touched;
};
