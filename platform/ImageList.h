#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// A read-only list of sprite frames, each a colour picture with a one-bit
// mask (alpha 0 transparent, 255 opaque), looked up by a zero-based index.
class TImageList {
  public:
    static constexpr int frameSize = 32;

    int Width = frameSize;
    int Height = frameSize;

    TImageList() { makeTiles(); }

    int Count() const { return static_cast<int>(frames.size()); }
    const QImage& Frame(int index) const { return frames[static_cast<size_t>(index)]; }

    // Draws frame `index` into the tile at (0, 0) through its mask. An index
    // outside the list draws nothing.
    void Draw(QImage& tile, int32_t index) const;
    // Frame `index` drawn into a new white tile of the frame size: all white
    // for an index outside the list. Made once, when the list is built, since
    // it is the same at every paint.
    const QImage& Tile(int32_t index) const;

    // Loads "0.xpm", "1.xpm", ... from a folder (resource folders included)
    // until the next file is missing. A frame that cannot be read, or whose
    // size is not the list's, leaves the whole list empty.
    static TImageList load(const QString& folder);
    // The same from explicit images; any that is null or the wrong size
    // leaves the list empty.
    static TImageList fromImages(const std::vector<QImage>& images);

  private:
    void makeTiles();

    std::vector<QImage> frames; // Format_ARGB32, alpha 0 or 255
    std::vector<QImage> tiles;  // Format_RGB32: each frame on white
    QImage whiteTile;
};
