#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Sets `count` pixels, the fastest way for the length: short runs inline,
// cheaper than any call; medium spans in a colour of four equal bytes (white,
// for one) through memset, whose stores are wider than the compiler may
// assume; long spans through fillLongSpan.
void fillLongSpan(uint32_t* pixels, size_t count, uint32_t color);
inline void fillPixels(uint32_t* pixels, size_t count, uint32_t color) {
    constexpr size_t mediumSpan = 32, longSpan = 1024;
    if (count >= longSpan) return fillLongSpan(pixels, count, color);
    if (count >= mediumSpan && (color & 0xFFu) * 0x01010101u == color)
        std::memset(pixels, static_cast<int>(color & 0xFFu), count * sizeof(uint32_t));
    else
        std::fill_n(pixels, count, color);
}

// A 32-bit raster, row-major with no padding (stride = width). Pixels are
// 0xAARRGGBB, the layout of Qt's QRgb and of a little-endian BGRA buffer, so a
// shell can show the pixels without converting them. Surface pixels are
// opaque (0xFFRRGGBB); sprite frames use alpha 0 for their transparent pixels.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, uint32_t color = 0xFFFFFFFF)
        : w(width > 0 && height > 0 ? width : 0), h(w > 0 ? height : 0),
          pixels(static_cast<size_t>(w) * static_cast<size_t>(h), color) {}

    int width() const { return w; }
    int height() const { return h; }
    bool isNull() const { return pixels.empty(); }

    // Callers keep (x, y) on the raster.
    uint32_t pixel(int x, int y) const { return pixels[index(x, y)]; }
    void setPixel(int x, int y, uint32_t color) { pixels[index(x, y)] = color; }

    uint32_t* bits() { return pixels.data(); }
    const uint32_t* bits() const { return pixels.data(); }
    uint32_t* row(int y) { return bits() + static_cast<size_t>(y) * static_cast<size_t>(w); }
    const uint32_t* row(int y) const {
        return bits() + static_cast<size_t>(y) * static_cast<size_t>(w);
    }

    void fill(uint32_t color) { fillPixels(pixels.data(), pixels.size(), color); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

  private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    }

    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
};

// Sets the pixels of the box (x1, y1)-(x2, y2), right and bottom edges
// excluded, clipped to the bitmap.
void fillBox(Bitmap& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t color);
