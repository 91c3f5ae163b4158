#include "platform/ImageList.h"

#include <QFile>

#include <algorithm>

void TImageList::Draw(QImage& tile, int32_t index) const {
    Draw(tile, 0, 0, index);
}

void TImageList::Draw(QImage& target, int64_t left, int64_t top, int32_t index) const {
    if (index < 0 || index >= Count()) return;
    const Masked& frame = masked[static_cast<size_t>(index)];
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const int64_t firstRow = std::max<int64_t>(0, -top);
    const int64_t lastRow = std::min<int64_t>(Height, target.height() - top);
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t lastColumn = std::min<int64_t>(Width, target.width() - left);
    for (int64_t y = firstRow; y < lastRow; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + (top + y) * stride);
        const QRgb* colour = frame.colour.data() + y * Width;
        const QRgb* mask = frame.mask.data() + y * Width;
        const auto [spanFirst, spanLast] = frame.span[static_cast<size_t>(y)];
        const int64_t last = std::min<int64_t>(spanLast, lastColumn);
        // Branch-free, so the compiler can do several pixels at a time.
        for (int64_t x = std::max<int64_t>(spanFirst, firstColumn); x < last; ++x)
            row[left + x] = (colour[x] & mask[x]) | (row[left + x] & ~mask[x]);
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
        Masked split;
        for (int y = 0; y < frame.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            int first = frame.width(), last = 0;
            for (int x = 0; x < frame.width(); ++x) {
                const bool opaque = qAlpha(row[x]) != 0;
                split.colour.push_back(row[x]);
                split.mask.push_back(opaque ? 0xFFFFFFFFu : 0u);
                if (opaque) first = std::min(first, x), last = x + 1;
            }
            split.span.push_back({first, last});
        }
        list.frames.push_back(std::move(frame));
        list.masked.push_back(std::move(split));
    }
    list.makeTiles();
    return list;
}

void TImageList::makeTiles() {
    whiteTile = QImage(Width, Height, QImage::Format_RGB32);
    whiteTile.fill(0xFFFFFFFFu);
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
