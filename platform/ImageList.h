#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A read-only list of sprite frames, each a colour picture with a one-bit
// mask, looked up by a zero-based index.
class TImageList {
  public:
    static constexpr int frameSize = 32;

    int Width = frameSize;
    int Height = frameSize;

    TImageList() { makeTiles(); }

    int Count() const { return static_cast<int>(frames.size()); }
    // Frame `index` (0 to Count()-1): its colours with the mask in the alpha
    // channel, 0 for a transparent pixel and 255 for an opaque one.
    const Bitmap& Frame(int index) const { return frames[static_cast<size_t>(index)]; }

    // Draws frame `index` into the tile at (0, 0) through its mask. An index
    // outside the list draws nothing.
    void Draw(Bitmap& tile, int32_t index) const;
    // Frame `index` drawn into a new white tile of the frame size: all white
    // for an index outside the list. Made once, when the list is built, since
    // it is the same at every paint.
    const Bitmap& Tile(int32_t index) const;

    // From pictures of the frame size; alpha below 128 counts as transparent.
    // Any picture that is empty or of another size leaves the list empty.
    static TImageList fromFrames(const std::vector<Bitmap>& pictures);

    // From the texts of XPM pictures, frame 0 first. A text that cannot be
    // read, or a picture of another size, leaves the whole list empty.
    static TImageList fromXpm(const std::vector<std::string_view>& files);
    // The built-in set `name` ("igirl"): the embedded "sprites/igirl/0.xpm",
    // "1.xpm", ... up to the first number that is missing.
    static TImageList load(std::string_view name);

  private:
    void makeTiles();

    std::vector<Bitmap> frames;
    std::vector<Bitmap> tiles; // each frame on white
    Bitmap whiteTile;
};
