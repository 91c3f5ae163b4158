#pragma once

#include <QHash>
#include <QImage>

#include <cstdint>
#include <vector>

class TForm1;

// The colours of a GIF: the stage's own when they fit in 256, otherwise an
// even 6x6x6 cube. Any other colour is drawn with its nearest entry.
class GifPalette {
  public:
    static constexpr int maxColors = 256;

    explicit GifPalette(std::vector<QRgb> colors);
    // White, black and every opaque colour of the window's sprite sets.
    static GifPalette forStage(const TForm1& form);

    // Sorted and without repeats; at most 256.
    const std::vector<QRgb>& colors() const { return entries; }
    uint8_t index(QRgb color);

  private:
    std::vector<QRgb> entries;
    QHash<QRgb, uint8_t> known;
};
