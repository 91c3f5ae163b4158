#include "platform/ImageList.h"

#include "desktop/QtBitmap.h"
#include "platform/Canvas.h"

#include <QFile>
#include <QImage>

#include <algorithm>

void TImageList::Draw(Bitmap& tile, int32_t index) const {
    if (index < 0 || index >= Count()) return;
    // Only when a list is built and in tools: a paint copies the ready tile.
    const Bitmap& frame = frames[static_cast<size_t>(index)];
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
        if (picture.width() != list.Width || picture.height() != list.Height) return TImageList{};
        Bitmap frame = picture;
        // One bit of mask: a pixel is either the frame's or the tile's.
        uint32_t* pixel = frame.bits();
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
        tiles.push_back(whiteTile);
        Draw(tiles.back(), index);
    }
}

TImageList TImageList::load(const QString& folder) {
    std::vector<Bitmap> pictures;
    for (int index = 0;; ++index) {
        const QString path = folder + "/" + QString::number(index) + ".xpm";
        if (!QFile::exists(path)) break;
        QImage image(path, "XPM");
        if (image.isNull()) return TImageList{};
        pictures.push_back(toBitmap(image));
    }
    return fromFrames(pictures);
}
