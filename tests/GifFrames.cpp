/*
 * Turns GIF files into composed frames and tells in words where two of them differ. The reader
 * paints each frame over the last on one screen and reports failure through the error text instead
 * of a gtest expectation. The comparison looks at those errors first, then the size, then the
 * frames, and stops at the first difference.
 */
#include "GifFrames.h"

#include <QFile>

#include <gif_lib.h>

namespace {

QString colorName(QRgb color) {
    // The mask drops the alpha byte: 0xFFFF0000 prints as #ff0000.
    return QString("#%1").arg(color & 0xFFFFFF, 6, 16, QChar('0'));
}

QString sizeName(QSize size) {
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

GifFrames readGifFrames(const QString& path) {
    GifFrames result;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &code);
    if (!gif) {
        result.error = QString("cannot open: ") + GifErrorString(code);
        return result;
    }
    // The handle is open by now, so this way out has to close it, unlike the one above.
    if (DGifSlurp(gif) != GIF_OK) {
        result.error = QString("cannot read: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return result;
    }
    result.size = QSize(gif->SWidth, gif->SHeight);
    QImage screen(result.size, QImage::Format_RGB32);
    // A colour no picture of ours has, so that a frame that leaves pixels
    // unpainted shows it.
    screen.fill(0xFFFF00FF);
    const QRect whole(QPoint(0, 0), result.size);
    for (int i = 0; i < gif->ImageCount && result.error.isEmpty(); ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& box = image.ImageDesc;
        const ColorMapObject* map = box.ColorMap ? box.ColorMap : gif->SColorMap;
        // The pixel loop relies on both conditions. In a picture 10 wide, a box at left 8 with
        // width 3 would reach column 10 and is refused.
        if (!map || !whole.contains(QRect(box.Left, box.Top, box.Width, box.Height))) {
            result.error = QString("frame %1 has no colours or lies outside the picture").arg(i);
            break;
        }
        for (int y = 0; y < box.Height; ++y)
            for (int x = 0; x < box.Width; ++x) {
                const int index = image.RasterBits[y * box.Width + x];
                // An index past the table falls back to its first colour: with 4 colours, index 7
                // reads entry 0.
                const GifColorType c = map->Colors[index < map->ColorCount ? index : 0];
                screen.setPixel(box.Left + x, box.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        // Starts zeroed and the result is not checked, so a frame without a control extension
        // counts as delay 0.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        result.frames.push_back(screen.copy());
        result.delaysCs.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &code);
    // Drops the frames gathered before the bad one, so that an error comes with nothing else set.
    if (!result.error.isEmpty()) result = GifFrames{{}, {}, {}, result.error};
    return result;
}

QString gifDifference(const GifFrames& expected, const GifFrames& actual) {
    if (!expected.error.isEmpty()) return "expected picture: " + expected.error;
    if (!actual.error.isEmpty()) return "new picture: " + actual.error;
    if (expected.size != actual.size)
        return "size " + sizeName(actual.size) + ", expected " + sizeName(expected.size);
    // Only the frames both have are compared here; a differing count is told last. With 5 frames
    // expected and 4 read, a wrong pixel in frame 2 is what gets reported.
    const size_t count = std::min(expected.frames.size(), actual.frames.size());
    for (size_t i = 0; i < count; ++i) {
        const QString frame = QString("frame %1 of %2: ").arg(i + 1).arg(expected.frames.size());
        if (expected.delaysCs[i] != actual.delaysCs[i])
            return frame + QString("delay %1 cs, expected %2 cs")
                               .arg(actual.delaysCs[i])
                               .arg(expected.delaysCs[i]);
        const QImage& a = expected.frames[i];
        const QImage& b = actual.frames[i];
        // The pixel walk runs only for frames already known to differ, to find the first such
        // pixel row by row.
        if (a == b) continue;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return frame + QString("pixel (%1, %2) is %3, expected %4")
                                       .arg(x)
                                       .arg(y)
                                       .arg(colorName(b.pixel(x, y)), colorName(a.pixel(x, y)));
    }
    if (expected.frames.size() != actual.frames.size())
        return QString("%1 frames, expected %2")
            .arg(actual.frames.size())
            .arg(expected.frames.size());
    return {};
}
