#include "platform/ImageList.h"

#include "platform/Canvas.h"

#include <QFile>

#include <algorithm>

void TImageList::Draw(QImage& tile, int32_t index) const {
    if (index < 0 || index >= Count()) return;
    // Only when a list is built and in tools: a paint copies the ready tile.
    const QImage& frame = frames[static_cast<size_t>(index)];
    const int width = std::min(frame.width(), tile.width());
    const int height = std::min(frame.height(), tile.height());
    for (int y = 0; y < height; ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(source[x]) != 0) target[x] = source[x];
    }
}

const QImage& TImageList::Tile(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(tiles.size())
               ? tiles[static_cast<size_t>(index)]
               : whiteTile;
}

TImageList TImageList::fromImages(const std::vector<QImage>& images) {
    TImageList list;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() != list.Width || image.height() != list.Height)
            return TImageList{};
        QImage frame = image.convertToFormat(QImage::Format_ARGB32);
        // One bit of mask: a pixel is either the frame's or the tile's.
        for (int y = 0; y < frame.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                row[x] = qAlpha(row[x]) >= 128 ? (row[x] | 0xFF000000u) : 0u;
        }
        list.frames.push_back(std::move(frame));
    }
    list.makeTiles();
    return list;
}

void TImageList::makeTiles() {
    whiteTile = TCanvas::newTile(Width, Height);
    tiles.clear();
    for (int index = 0; index < Count(); ++index) {
        tiles.push_back(whiteTile.copy());
        Draw(tiles.back(), index);
    }
}

TImageList TImageList::load(const QString& folder) {
    std::vector<QImage> images;
    for (int index = 0;; ++index) {
        const QString path = folder + "/" + QString::number(index) + ".xpm";
        if (!QFile::exists(path)) break;
        QImage image(path, "XPM");
        if (image.isNull()) return TImageList{};
        images.push_back(std::move(image));
    }
    return fromImages(images);
}
