#include "platform/ImageList.h"

#include <QFile>

#include <algorithm>

void TImageList::Draw(QImage& tile, int32_t index) const {
    if (index < 0 || index >= Count()) return;
    const Masked& frame = masked[static_cast<size_t>(index)];
    const int width = std::min(Width, tile.width());
    const int height = std::min(Height, tile.height());
    uchar* bits = tile.bits();
    const qsizetype stride = tile.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        QRgb* target = reinterpret_cast<QRgb*>(bits + y * stride);
        const QRgb* colour = frame.colour.data() + y * Width;
        const QRgb* mask = frame.mask.data() + y * Width;
        const int last = std::min(frame.span[static_cast<size_t>(y)].second, width);
        // Branch-free, so the compiler can do several pixels at a time.
        for (int x = frame.span[static_cast<size_t>(y)].first; x < last; ++x)
            target[x] = (colour[x] & mask[x]) | (target[x] & ~mask[x]);
    }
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
    return list;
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
