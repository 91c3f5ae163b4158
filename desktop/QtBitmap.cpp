#include "desktop/QtBitmap.h"

#include <algorithm>

QImage wrapBitmap(const Bitmap& bitmap, QImage::Format format) {
    // The const constructor never writes to the buffer; a painter on the
    // image would detach a copy first.
    return QImage(reinterpret_cast<const uchar*>(bitmap.bits()), bitmap.width(), bitmap.height(),
                  static_cast<qsizetype>(bitmap.width()) * 4, format);
}

Bitmap toBitmap(const QImage& image) {
    if (image.isNull()) return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap bitmap(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::copy(source, source + argb.width(), bitmap.row(y));
    }
    return bitmap;
}
