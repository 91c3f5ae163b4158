#include "desktop/QtText.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/ImageList.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb black = 0xFF000000, white = 0xFFFFFFFF, red = 0xFFFF0000;

QRgb at(const TCanvas& canvas, int x, int y) {
    return canvas.Image().pixel(x, y);
}

// What QPainter draws for a GDI-style box, right and bottom edges excluded.
QImage reference(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(red);
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromRgb(black), 1));
    painter.setBrush(QColor::fromRgb(white));
    draw(painter);
    return image;
}

TEST(Canvas, StartsWhite) {
    TCanvas canvas(400, 400);
    EXPECT_EQ(at(canvas, 0, 0), white);
    EXPECT_EQ(at(canvas, 399, 399), white);
}

TEST(Canvas, RectangleExcludesRightAndBottom) {
    TCanvas canvas(20, 20);
    canvas.Image().fill(red);
    canvas.Rectangle(2, 3, 10, 8);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inBox = x >= 2 && x < 10 && y >= 3 && y < 8;
            const bool ring = inBox && (x == 2 || x == 9 || y == 3 || y == 7);
            EXPECT_EQ(at(canvas, x, y), ring ? black : inBox ? white : red) << x << "," << y;
        }
}

TEST(Canvas, ShapesMatchQPainterForTheBubbleBoxes) {
    struct Box {
        int x1, y1, x2, y2;
    };
    const Box boxes[] = {{1, 1, 12, 16}, {2, 2, 5, 10}, {3, 3, 11, 11}, {1, 2, 7, 8}, {4, 4, 6, 6}};
    for (const Box& b : boxes) {
        TCanvas canvas(20, 20);
        canvas.Image().fill(red);
        canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
        const QImage expected = reference(20, 20, [&](QPainter& p) {
            p.drawEllipse(QRect(b.x1, b.y1, b.x2 - b.x1 - 1, b.y2 - b.y1 - 1));
        });
        EXPECT_EQ(canvas.Image(), expected) << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;

        TCanvas rect(20, 20);
        rect.Image().fill(red);
        rect.Rectangle(b.x1, b.y1, b.x2, b.y2);
        const QImage expectedRect = reference(20, 20, [&](QPainter& p) {
            p.drawRect(QRect(b.x1, b.y1, b.x2 - b.x1 - 1, b.y2 - b.y1 - 1));
        });
        EXPECT_EQ(rect.Image(), expectedRect);
    }
}

TEST(Canvas, EllipseStaysInsideItsBoxAndTouchesEachSide) {
    TCanvas canvas(40, 40);
    canvas.Image().fill(red);
    canvas.Ellipse(10, 10, 21, 25);
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (at(canvas, x, y) == black) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 20);
    EXPECT_EQ(minY, 10);
    EXPECT_EQ(maxY, 24);
}

TEST(Canvas, TextMatchesQPainterOnAnOpaqueCell) {
    const std::string texts[] = {"i love gliv",      "  hur bra \xE4r  ",
                                 " J\xC4ttebra !!!", "|||||||||||||||||||||||||||||",
                                 "W@gj_,",           "\x80\x85\x99\xFF"};
    const QFont font = stageFont();
    const QFontMetrics metrics(font);
    for (const std::string& text : texts) {
        TCanvas canvas(200, 30);
        canvas.Image().fill(red);
        canvas.TextOut(5, 7, text);
        QImage expected(200, 30, QImage::Format_RGB32);
        expected.fill(red);
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(Qt::white);
            painter.drawText(5, 7 + metrics.ascent(), cp1252ToUnicode(text));
        }
        EXPECT_EQ(canvas.Image(), expected) << text;
        EXPECT_EQ(TCanvas::textWidth(text), metrics.horizontalAdvance(cp1252ToUnicode(text)));
    }
}

TEST(Canvas, FontHasTheThirteenPixelCell) {
    const QFontMetrics metrics(stageFont());
    EXPECT_EQ(metrics.height(), 13);
    EXPECT_EQ(metrics.ascent(), 11);
    EXPECT_EQ(TCanvas::textWidth(std::string(29, '|')), 58);
    EXPECT_EQ(TCanvas::textWidth(std::string(19, '-')), 57);
    EXPECT_EQ(TCanvas::textWidth("\xE4"), 6);
    EXPECT_EQ(TCanvas::textWidth("\xC4"), 7);
}

TEST(Canvas, TextIsPureBlackOnWhite) {
    TCanvas canvas(100, 20);
    canvas.TextOut(0, 0, "Ombrelay \xE4\xC4");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb p = at(canvas, x, y);
            EXPECT_TRUE(p == black || p == white);
        }
}

TEST(Canvas, DrawingOffTheEdgesAndAtTheLimitsClips) {
    TCanvas canvas(400, 400);
    const int64_t far[] = {
        -1000000, -40, -1, 0, 390, 399, 400, 5000, INT32_MIN, INT32_MAX, int64_t(INT32_MAX) + 64};
    const QImage tile = TCanvas::newTile(32, 32);
    for (int64_t x : far)
        for (int64_t y : far) {
            canvas.Rectangle(x, y, x + 58, y + 15);
            canvas.Ellipse(x - 6, y, x + 5, y + 15);
            canvas.TextOut(x, y, "clipped text that runs on and on");
            canvas.Draw(x, y, tile);
        }
    canvas.Rectangle(0, 0, 400, 400);
    EXPECT_EQ(at(canvas, 0, 0), black);
    EXPECT_EQ(at(canvas, 1, 1), white);
}

TEST(Canvas, CopyReplacesEveryPixelWhiteIncluded) {
    TCanvas canvas(64, 64);
    canvas.Image().fill(red);
    QImage tile = TCanvas::newTile(32, 32);
    tile.setPixel(3, 4, black);
    canvas.Draw(-2, 10, tile);
    EXPECT_EQ(at(canvas, 0, 10), white);
    EXPECT_EQ(at(canvas, 29, 41), white);
    EXPECT_EQ(at(canvas, 30, 41), red);
    EXPECT_EQ(at(canvas, 1, 14), black);
}

TEST(ImageList, DrawsThroughTheMaskAndIgnoresOutsideIndices) {
    QImage frame(32, 32, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    frame.setPixel(1, 2, 0xFF102030);
    const TImageList list = TImageList::fromImages({frame});
    ASSERT_EQ(list.Count(), 1);
    for (int32_t index : {0, 1, -1, 99, INT32_MIN}) {
        QImage tile = TCanvas::newTile(32, 32);
        list.Draw(tile, index);
        EXPECT_EQ(tile.pixel(1, 2), index == 0 ? 0xFF102030u : white) << index;
        EXPECT_EQ(tile.pixel(0, 0), white);
    }
}

TEST(ImageList, ReadyTileEqualsMakingAndCopyingTheTile) {
    QImage frame(32, 32, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    for (int i = 0; i < 32; ++i)
        frame.setPixel(i, (i * 7) % 32, 0xFF000000u | (0x010203u * i));
    const TImageList list = TImageList::fromImages({frame});
    const int64_t places[] = {-40, -31, -5, 0, 1, 200, 368, 369, 399, 400, INT32_MAX};
    for (int64_t x : places)
        for (int64_t y : places)
            for (int32_t index : {0, 1}) {
                TCanvas inPlace(400, 400), copied(400, 400);
                inPlace.Image().fill(red);
                copied.Image().fill(red);
                inPlace.Draw(x, y, list.Tile(index));
                QImage tile = TCanvas::newTile(32, 32);
                list.Draw(tile, index);
                copied.Draw(x, y, tile);
                ASSERT_EQ(inPlace.Image(), copied.Image()) << x << "," << y << " frame " << index;
            }
}

TEST(ImageList, WrongSizedOrMissingFramesLeaveTheListEmpty) {
    EXPECT_EQ(TImageList::fromImages({QImage(31, 32, QImage::Format_ARGB32)}).Count(), 0);
    EXPECT_EQ(TImageList::fromImages({QImage()}).Count(), 0);
    const TImageList missing = TImageList::load("/nonexistent/folder");
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.Width, 32);
    EXPECT_EQ(missing.Height, 32);
}

} // namespace
