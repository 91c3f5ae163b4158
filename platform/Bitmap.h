#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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

    void fill(uint32_t color) { std::fill(pixels.begin(), pixels.end(), color); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

  private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    }

    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
};
