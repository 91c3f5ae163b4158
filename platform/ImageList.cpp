/*
 * Builds sprite lists from embedded XPM texts and composes each frame on white in advance. Loading
 * gathers the texts, parsing turns them into pictures, and these become masked frames; the tiles
 * come last because they are drawn from the finished frames.
 */
#include "platform/ImageList.h"

#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/Xpm.h"

#include <algorithm>
#include <string>

void TImageList::Draw(Bitmap& tile, int32_t index) const {
    if (index < 0 || index >= Count()) return;
    // Only when a list is built and in tools: a paint copies the ready tile.
    const Bitmap& frame = frames[static_cast<size_t>(index)];
    // Clips to the smaller of the two, so a tile of another size is never written outside its
    // rows.
    const int width = std::min(frame.width(), tile.width());
    const int height = std::min(frame.height(), tile.height());
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = frame.row(y);
        uint32_t* target = tile.row(y);
        for (int x = 0; x < width; ++x)
            if (source[x] >> 24 != 0) target[x] = source[x];
    }
}

const Bitmap& TImageList::Tile(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(tiles.size())
               ? tiles[static_cast<size_t>(index)]
               : whiteTile;
}

TImageList TImageList::fromFrames(const std::vector<Bitmap>& pictures) {
    TImageList list;
    for (const Bitmap& picture : pictures) {
        // One bad picture discards the frames gathered so far, so indices never shift to close a
        // gap.
        if (picture.width() != list.Width || picture.height() != list.Height) return TImageList{};
        Bitmap frame = picture;
        // One bit of mask: a pixel is either the frame's or the tile's.
        uint32_t* pixel = frame.bits();
        // Alpha 128 becomes 255 and keeps its colour; alpha 127 becomes 0 with the colour cleared.
        // Drawing can then test for nonzero alpha alone.
        for (size_t i = 0, n = static_cast<size_t>(frame.width()) * frame.height(); i < n; ++i)
            pixel[i] = pixel[i] >> 24 >= 128 ? (pixel[i] | 0xFF000000u) : 0u;
        list.frames.push_back(std::move(frame));
    }
    list.makeTiles();
    return list;
}

void TImageList::makeTiles() {
    whiteTile = TCanvas::newTile(Width, Height);
    tiles.clear();
    for (int index = 0; index < Count(); ++index) {
        // Starts from a copy of the white tile, since drawing leaves the pixels under transparent
        // ones as they were.
        tiles.push_back(whiteTile);
        Draw(tiles.back(), index);
    }
}

TImageList TImageList::fromXpm(const std::vector<std::string_view>& files) {
    std::vector<Bitmap> pictures;
    for (std::string_view file : files) {
        Bitmap picture = readXpm(file);
        if (picture.isNull()) return TImageList{};
        pictures.push_back(std::move(picture));
    }
    return fromFrames(pictures);
}

TImageList TImageList::load(std::string_view name) {
    std::vector<std::string_view> files;
    const std::string folder = "sprites/" + std::string(name) + "/";
    // Files 0, 1 and 3 give two frames, as the search ends at 2; with no file 0 the list is empty.
    for (int index = 0;; ++index) {
        const std::string path = folder + std::to_string(index) + ".xpm";
        if (!hasAsset(path)) break;
        files.push_back(asset(path));
    }
    return fromXpm(files);
}
