// The window's icon: each size it offers comes from the art drawn for it or
// from the 32-pixel icon magnified by whole pixels.

#include "desktop/ProgramIcon.h"
#include "desktop/QtBitmap.h"
#include "platform/Assets.h"
#include "platform/Xpm.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QImage master(const char* path) {
    return wrapBitmap(readXpm(asset(path)), QImage::Format_ARGB32).copy();
}

QImage offered(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels where the image is not the source with each pixel a factor-sized block.
int pixelsOffBlocks(const QImage& source, const QImage& image, int factor) {
    int off = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != source.pixel(x / factor, y / factor)) ++off;
    return off;
}

} // namespace

TEST(WindowIcon, EverySizeIsDrawnOrMagnifiedWhole) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}, {256, 256}}));

    const QImage small = master("icon/MAINICON-16.xpm");
    const QImage large = master("icon/MAINICON.xpm");
    struct Size {
        int pixels;
        const QImage* source;
        int factor;
    };
    for (const Size& size : {Size{16, &small, 1}, Size{32, &large, 1}, Size{64, &large, 2},
                             Size{128, &large, 4}, Size{256, &large, 8}}) {
        SCOPED_TRACE(size.pixels);
        const QImage image = offered(icon, size.pixels);
        ASSERT_EQ(image.size(), QSize(size.pixels, size.pixels));
        EXPECT_EQ(pixelsOffBlocks(*size.source, image, size.factor), 0);
    }
}

// The small master is its own drawing, not the large one shrunk: shrinking
// by sampling would lose the heart.
TEST(WindowIcon, SixteenPixelsAreNotTheLargeIconSampled) {
    const QImage small = master("icon/MAINICON-16.xpm");
    const QImage sampled =
        master("icon/MAINICON.xpm").scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differ = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (small.pixel(x, y) != sampled.pixel(x, y)) ++differ;
    EXPECT_GT(differ, 16);
}
