// The drawing surface against Qt's painter: the core draws from checked-in
// glyph and ellipse data, so these comparisons are what keeps that data and
// the pixel rules honest.

#include "Pixels.h"

#include "desktop/Font.h"
#include "desktop/QtBitmap.h"
#include "desktop/QtText.h"
#include "platform/Canvas.h"
#include "platform/Glyphs.h"
#include "platform/ImageList.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Opaque 0xAARRGGBB words. Red is the untouched ground: the default pen and brush don't paint it,
// so a pixel missed inside a shape or painted outside it shows up in the comparison.
constexpr uint32_t black = 0xFF000000, white = 0xFFFFFFFF, red = 0xFFFF0000;

// The const reference selects the const bitmap(). The non-const one hands out writable pixels and
// makes the canvas forget what it drew, which the last Canvas test depends on.
uint32_t at(const TCanvas& canvas, int x, int y) {
    return canvas.bitmap().pixel(x, y);
}

// What QPainter draws on red with a one-pixel black pen and a white brush.
Bitmap reference(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(red);
    {
        // The inner scope destroys the painter, which ends painting, before toBitmap reads the
        // image.
        QPainter painter(&image);
        painter.setPen(QPen(QColor::fromRgb(black), 1));
        painter.setBrush(QColor::fromRgb(white));
        draw(painter);
    }
    return toBitmap(image);
}

// A GDI-style box as Qt's painter takes it: its right and bottom edges excluded.
QRect qtBox(int x1, int y1, int x2, int y2) {
    // A one-pixel pen makes Qt's outline reach one pixel further right and down than the
    // rectangle's size, hence the extra minus one. The box 2,3-10,8 becomes QRect(2, 3, 7, 4), and
    // drawRect then paints columns 2 to 9 and rows 3 to 7, leaving out column 10 and row 8.
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

// Text as Qt's painter draws it with the stage's font on an opaque white cell.
Bitmap referenceText(int width, int height, int left, int top, const std::string& text) {
    const QFont font = stageFont();
    return reference(width, height, [&](QPainter& painter) {
        painter.setFont(font);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        // drawText takes the baseline while the surface takes the top of the cell, so the ascent
        // is added.
        painter.drawText(left, top + QFontMetrics(font).ascent(), cp1252ToUnicode(text));
    });
}

TEST(Canvas, StartsWhite) {
    TCanvas canvas(400, 400);
    EXPECT_EQ(canvas.bitmap(), Bitmap(400, 400, white));
}

struct Box {
    int x1, y1, x2, y2;
};

// The ring in the pen, the inside in the brush, right and bottom excluded;
// also for boxes as wide as the surface or wider, whose rows are cleared as
// one span (the stage's clearing), with either side or both off the surface.
// Qt's painter is no reference there: it leaves out a corner on the edge.
TEST(Canvas, RectanglesExcludeRightAndBottomAndClip) {
    // The last box shows just two rows: row 18 is its top edge and all black, row 19 is inside and
    // all white. The box -1,-1-21,21 has its whole ring off the surface and leaves plain white.
    const Box boxes[] = {{2, 3, 10, 8},   {0, 0, 20, 20},   {0, 3, 25, 9},
                         {-4, 3, 20, 19}, {-1, -1, 21, 21}, {-5, 18, 30, 40}};
    for (const Box& b : boxes) {
        TCanvas canvas(20, 20);
        canvas.bitmap().fill(red);
        canvas.Rectangle(b.x1, b.y1, b.x2, b.y2);
        Bitmap expected(20, 20, red);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The expected picture comes from the four bounds, pixel by pixel, so it shares no
                // span or clipping logic with the surface.
                const bool inBox = x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2;
                const bool ring =
                    inBox && (x == b.x1 || x == b.x2 - 1 || y == b.y1 || y == b.y2 - 1);
                if (inBox) expected.setPixel(x, y, ring ? black : white);
            }
        EXPECT_TRUE(samePixels(canvas.bitmap(), expected))
            << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;
    }
}

// The bubble's boxes: both ends, the body, the speech stem, the two circles,
// and the smallest box that has an inside.
const Box bubbleBoxes[] = {{1, 1, 12, 16}, {2, 2, 60, 17}, {2, 2, 5, 10},
                           {3, 3, 11, 11}, {1, 2, 7, 8},   {4, 4, 6, 6}};

TEST(Canvas, RectanglesMatchQPainter) {
    for (const Box& b : bubbleBoxes) {
        TCanvas canvas(70, 20);
        canvas.bitmap().fill(red);
        canvas.Rectangle(b.x1, b.y1, b.x2, b.y2);
        EXPECT_TRUE(samePixels(
            canvas.bitmap(),
            reference(70, 20, [&](QPainter& p) { p.drawRect(qtBox(b.x1, b.y1, b.x2, b.y2)); })))
            << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;
    }
}

// Each ellipse the bubble draws, at places inside the surface and across each
// edge and corner, so that both the unchecked and the clipping paths show.
TEST(Canvas, EllipsesMatchQPainterInsideAndClippedAtEveryEdge) {
    constexpr int size = 30;
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{11, 15}, Shape{8, 8}, Shape{6, 6}}) {
        const int w = shape.width, h = shape.height;
        // For the 11-wide ellipse these are -10, -5, -1, 0, 9, 19, 20, 25 and 29. At -10 and 29 a
        // single column of its box remains visible, 0 and 19 sit flush with an edge, and -1 and 20
        // lose one column. With the tops that makes 81 places for each shape.
        const int lefts[] = {-w + 1,   -w / 2,       -1,           0,       9,
                             size - w, size - w + 1, size - w / 2, size - 1};
        const int tops[] = {-h + 1,   -h / 2,       -1,           0,       7,
                            size - h, size - h + 1, size - h / 2, size - 1};
        for (int x : lefts)
            for (int y : tops) {
                TCanvas canvas(size, size);
                canvas.bitmap().fill(red);
                canvas.Ellipse(x, y, x + w, y + h);
                const Bitmap expected = reference(
                    size, size, [&](QPainter& p) { p.drawEllipse(qtBox(x, y, x + w, y + h)); });
                EXPECT_TRUE(samePixels(canvas.bitmap(), expected))
                    << w << "x" << h << " at " << x << "," << y;
            }
    }
}

TEST(Canvas, EachEllipseStaysInsideItsBoxAndTouchesEachSide) {
    for (const Box& b : {Box{10, 10, 21, 25}, Box{10, 10, 18, 18}, Box{10, 10, 16, 16}}) {
        TCanvas canvas(40, 40);
        canvas.bitmap().fill(red);
        canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
        // These starting values lie outside the 40-pixel surface, so if no black pixel is found
        // the comparisons below fail.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (at(canvas, x, y) == black) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, b.x1) << b.x2 - b.x1 << "x" << b.y2 - b.y1;
        EXPECT_EQ(maxX, b.x2 - 1) << b.x2 - b.x1 << "x" << b.y2 - b.y1;
        EXPECT_EQ(minY, b.y1) << b.x2 - b.x1 << "x" << b.y2 - b.y1;
        EXPECT_EQ(maxY, b.y2 - 1) << b.x2 - b.x1 << "x" << b.y2 - b.y1;
    }
}

TEST(Canvas, EllipsesOfOtherSizesDrawNothing) {
    // Some miss a drawn size by one pixel: 1,1-12,15 is 11x14 and 1,1-11,16 is 10x15. The box
    // 1,1-16,12 is 11x15 turned on its side, and 5,5-5,5 is empty.
    const Box others[] = {{2, 2, 5, 10},  {4, 4, 6, 6},   {5, 5, 6, 6},   {1, 1, 12, 15},
                          {1, 1, 11, 16}, {1, 1, 16, 12}, {0, 0, 40, 40}, {5, 5, 5, 5}};
    for (const Box& b : others) {
        TCanvas canvas(40, 40);
        canvas.bitmap().fill(red);
        canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
        EXPECT_EQ(canvas.bitmap(), Bitmap(40, 40, red))
            << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;
    }
}

TEST(Canvas, EveryGlyphMatchesQPainterWithItsAdvance) {
    const QFontMetrics metrics(stageFont());
    // An int counter can reach 0x100 and end the loop, where an unsigned char would wrap to 0.
    // Bytes below 0x20 have a test of their own.
    for (int byte = 0x20; byte < 0x100; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        TCanvas canvas(30, 25);
        canvas.bitmap().fill(red);
        canvas.TextOut(5, 6, text);
        EXPECT_TRUE(samePixels(canvas.bitmap(), referenceText(30, 25, 5, 6, text)))
            << "byte " << byte;
        EXPECT_EQ(TCanvas::textWidth(text), metrics.horizontalAdvance(cp1252ToUnicode(text)))
            << "byte " << byte;
    }
}

TEST(Canvas, LinesMatchQPainterOnAnOpaqueCell) {
    // Whole lines also test how advances add up, since a glyph one pixel too wide shifts
    // everything after it. The strings hold Windows-1252 bytes, not UTF-8.
    std::vector<std::string> texts = {"i love gliv",      "  hur bra \xE4r  ",
                                      " J\xC4ttebra !!!", "|||||||||||||||||||||||||||||",
                                      "W@gj_,",           "\x80\x85\x99\xFF"};
    // Every glyph side by side, in lines of 32.
    for (int start = 0x20; start < 0x100; start += 32) {
        std::string line;
        for (int byte = start; byte < start + 32; ++byte)
            line += static_cast<char>(byte);
        texts.push_back(line);
    }
    const QFontMetrics metrics(stageFont());
    for (const std::string& text : texts) {
        TCanvas canvas(300, 30);
        canvas.bitmap().fill(red);
        canvas.TextOut(5, 7, text);
        EXPECT_TRUE(samePixels(canvas.bitmap(), referenceText(300, 30, 5, 7, text))) << text;
        EXPECT_EQ(TCanvas::textWidth(text), metrics.horizontalAdvance(cp1252ToUnicode(text)));
    }
}

TEST(Canvas, TextClipsAtEveryEdgeAsQPainterDoes) {
    const std::string text = "W@gj_, \xC4|";
    const int width = static_cast<int>(TCanvas::textWidth(text));
    struct Place {
        int left, top;
    };
    // A left of -width + 2 keeps the last two columns of the text on the surface, 40 - width + 4
    // pushes its last four past the right edge, and 38 leaves two columns. With 13-row cells, a
    // top of -12 leaves one row, 20 cuts off three and 28 leaves two.
    for (const Place& place :
         {Place{-3, 5}, Place{-width + 2, 5}, Place{40 - width + 4, 5}, Place{38, 5}, Place{5, -4},
          Place{5, -12}, Place{5, 20}, Place{5, 28}, Place{-5, -5}, Place{37, 27}}) {
        TCanvas canvas(40, 30);
        canvas.bitmap().fill(red);
        canvas.TextOut(place.left, place.top, text);
        EXPECT_TRUE(samePixels(canvas.bitmap(), referenceText(40, 30, place.left, place.top, text)))
            << place.left << "," << place.top;
    }
}

// Bytes 0x00-0x1F have no glyph in the font. Each draws one fixed glyph: the
// font's own missing-glyph box, or, for a font without one, an empty cell as
// wide as a space. The expected picture is built from the font here, not from
// the surface's table.
TEST(Canvas, ControlBytesDrawTheFontsMissingGlyphBox) {
    const QFont font = stageFont();
    const QFontMetrics metrics(font);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    // Glyph index 0 is the missing-glyph entry of TrueType and OpenType fonts; a null alpha map is
    // taken to mean that the font has no box.
    const bool hasBox = !raw.alphaMapForGlyph(0, QRawFont::PixelAntialiasing).isNull();
    const int boxAdvance = hasBox
                               ? qRound(raw.advancesForGlyphIndexes(QList<quint32>{0}).front().x())
                               : metrics.horizontalAdvance(' ');

    // Letters around the control bytes make a wrong advance show as a shifted letter. Byte 0 is
    // among the 37 characters, so the length has to come from std::string and not from a
    // terminator.
    std::string text = "a\tb";
    for (int byte = 0; byte < 0x20; ++byte)
        text += static_cast<char>(byte);
    text += "z\t";
    int width = 0;
    for (char c : text)
        width += static_cast<unsigned char>(c) < 0x20 ? boxAdvance
                                                      : metrics.horizontalAdvance(QString(c));
    const int left = 3, top = 4;
    const Bitmap expected = reference(260, 20, [&](QPainter& painter) {
        // The glyphs are drawn without a background of their own here, so the white cell for the
        // whole run is laid down first; filled later, it would cover them.
        painter.fillRect(QRect(left, top, width, glyphs::lineHeight), Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        QGlyphRun box;
        box.setRawFont(raw);
        box.setGlyphIndexes({0});
        box.setPositions({QPointF(0, 0)});
        int x = left;
        for (char c : text) {
            const QPointF baseline(x, top + metrics.ascent());
            if (static_cast<unsigned char>(c) >= 0x20) {
                painter.drawText(baseline, QString(c));
                x += metrics.horizontalAdvance(QString(c));
            } else {
                if (hasBox) painter.drawGlyphRun(baseline, box);
                x += boxAdvance;
            }
        }
    });
    TCanvas canvas(260, 20);
    canvas.bitmap().fill(red);
    canvas.TextOut(left, top, text);
    EXPECT_TRUE(samePixels(canvas.bitmap(), expected));
    EXPECT_EQ(TCanvas::textWidth(text), width);
    // The total width could agree while two advances err in opposite directions, so the control
    // bytes are also checked one by one.
    for (int byte = 0; byte < 0x20; ++byte)
        EXPECT_EQ(glyphs::advance(static_cast<unsigned char>(byte)), boxAdvance) << byte;
}

TEST(Canvas, FontHasTheThirteenPixelCell) {
    const QFontMetrics metrics(stageFont());
    EXPECT_EQ(metrics.height(), TCanvas::lineHeight);
    EXPECT_EQ(metrics.ascent(), glyphs::ascent);
    // A bar is 2 pixels wide and a dash 3, and one more of either here would make 60. The wrapping
    // tests in test_dispatcher.cpp count on these widths for the editor's 59-pixel row.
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
            const uint32_t p = at(canvas, x, y);
            EXPECT_TRUE(p == black || p == white);
        }
}

TEST(Canvas, DrawingOffTheEdgesAndAtTheLimitsClips) {
    TCanvas canvas(400, 400);
    // The coordinates are 64-bit so that sums such as INT32_MAX + 58 don't overflow. In the last
    // entry the cast has to come before the addition, which would otherwise be done in int.
    const int64_t far[] = {
        -1000000, -40, -1, 0, 390, 399, 400, 5000, INT32_MIN, INT32_MAX, int64_t(INT32_MAX) + 64};
    const Bitmap tile = TCanvas::newTile(32, 32);
    // The loops check no pixels: the 121 places, with four operations each, just have to be
    // survived. The box after them shows that the surface still draws.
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
    canvas.bitmap().fill(red);
    Bitmap tile = TCanvas::newTile(32, 32);
    tile.setPixel(3, 4, black);
    // The tile's first two columns fall off the left edge. Surface pixel 0,10 is tile pixel 2,0,
    // tile pixel 31,31 lands on 29,41, and column 30 is the first one past the tile. The black
    // pixel 3,4 arrives at 1,14.
    canvas.Draw(-2, 10, tile);
    EXPECT_EQ(at(canvas, 0, 10), white);
    EXPECT_EQ(at(canvas, 29, 41), white);
    EXPECT_EQ(at(canvas, 30, 41), red);
    EXPECT_EQ(at(canvas, 1, 14), black);
}

TEST(Bitmap, WrapsForQtWithoutConverting) {
    Bitmap bitmap(3, 2, 0xFF102030);
    bitmap.setPixel(2, 1, 0xFFA0B0C0);
    const QImage image = wrapBitmap(bitmap);
    // Equal addresses show that the image uses the bitmap's own memory, so the bitmap has to
    // outlive it.
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(bitmap.bits()));
    EXPECT_EQ(image.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.pixel(2, 1), 0xFFA0B0C0u);
    EXPECT_EQ(toBitmap(image), bitmap);
    EXPECT_TRUE(Bitmap(0, 5).isNull());
    EXPECT_TRUE(Bitmap(5, -1).isNull());
}

// Every way of filling (inline, memset, wide stores from a boundary on) sets
// exactly its span, whatever the start and the length.
TEST(Bitmap, FillsExactlyItsSpanAtEveryStartAndLength) {
    // The furthest span ends at 39 + 1100 = 1139, which leaves 61 red pixels behind it to reveal
    // an overrun.
    constexpr size_t size = 1200;
    const size_t lengths[] = {0, 1, 7, 31, 32, 33, 100, 1023, 1024, 1025, 1031, 1056, 1100};
    // White has four equal bytes, so memset can write it; the other two colours don't and need
    // whole-pixel stores.
    for (uint32_t color : {0xFFFFFFFFu, 0xFF000000u, 0xFF123456u})
        for (size_t start = 0; start < 40; ++start)
            for (size_t length : lengths) {
                if (start + length > size) continue;
                std::vector<uint32_t> pixels(size, red), expected(size, red);
                std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(start), length, color);
                fillPixels(pixels.data() + start, length, color);
                ASSERT_EQ(pixels, expected) << std::hex << color << std::dec << " from " << start
                                            << ", " << length << " pixels";
            }
}

// Alpha 0 leaves a pixel out of the mask, so this frame has exactly one pixel to draw.
Bitmap oneFrame() {
    Bitmap frame(32, 32, 0);
    frame.setPixel(1, 2, 0xFF102030);
    return frame;
}

TEST(ImageList, DrawsThroughTheMaskAndIgnoresOutsideIndices) {
    const TImageList list = TImageList::fromFrames({oneFrame()});
    ASSERT_EQ(list.Count(), 1);
    // Index 0 is the one frame; with the others Draw must leave the new tile white, and Tile must
    // return that same white tile.
    for (int32_t index : {0, 1, -1, 99, INT32_MIN}) {
        Bitmap tile = TCanvas::newTile(32, 32);
        list.Draw(tile, index);
        EXPECT_EQ(tile.pixel(1, 2), index == 0 ? 0xFF102030u : white) << index;
        EXPECT_EQ(tile.pixel(0, 0), white);
        EXPECT_EQ(list.Tile(index), tile) << index;
    }
}

TEST(ImageList, MasksAreOneBit) {
    Bitmap soft(32, 32, 0);
    // Alpha 0x7F falls just under the limit and becomes pixel 0; 0x80 reaches it and becomes fully
    // opaque with its colour kept.
    soft.setPixel(0, 0, 0x7F112233);
    soft.setPixel(1, 0, 0x80112233);
    const TImageList list = TImageList::fromFrames({soft});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Frame(0).pixel(0, 0), 0u);
    EXPECT_EQ(list.Frame(0).pixel(1, 0), 0xFF112233u);
    EXPECT_EQ(list.Tile(0).pixel(0, 0), white);
    EXPECT_EQ(list.Tile(0).pixel(1, 0), 0xFF112233u);
}

TEST(ImageList, ReadyTileEqualsMakingAndCopyingTheTile) {
    Bitmap frame(32, 32, 0);
    // 7 and 32 share no factor, so the 32 marks fall in different columns and different rows, and
    // a copy that is off by one shows. The largest colour, 31 times 0x010203, is 0x1F3E5D and
    // doesn't carry into the alpha byte.
    for (int i = 0; i < 32; ++i)
        frame.setPixel(i, (i * 7) % 32, 0xFF000000u | (0x010203u * i));
    const TImageList list = TImageList::fromFrames({frame});
    // For a 32-pixel tile on 400 pixels, -31 and 399 leave one column or row, 368 fits exactly,
    // 369 loses one, and -40, 400 and INT32_MAX miss the surface.
    const int64_t places[] = {-40, -31, -5, 0, 1, 200, 368, 369, 399, 400, INT32_MAX};
    for (int64_t x : places)
        for (int64_t y : places)
            for (int32_t index : {0, 1}) {
                TCanvas inPlace(400, 400), copied(400, 400);
                inPlace.bitmap().fill(red);
                copied.bitmap().fill(red);
                inPlace.Draw(x, y, list.Tile(index));
                Bitmap tile = TCanvas::newTile(32, 32);
                list.Draw(tile, index);
                copied.Draw(x, y, tile);
                ASSERT_EQ(inPlace.bitmap(), copied.bitmap()) << x << "," << y << " frame " << index;
            }
}

TEST(ImageList, WrongSizedOrEmptyFramesLeaveTheListEmpty) {
    for (const Bitmap& bad : {Bitmap(31, 32), Bitmap(32, 33), Bitmap()}) {
        // The valid first frame is dropped along with the bad one, yet the sizes stay 32 and Tile
        // still returns a white tile.
        const TImageList list = TImageList::fromFrames({oneFrame(), bad});
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.Width, 32);
        EXPECT_EQ(list.Height, 32);
        EXPECT_EQ(list.Tile(0), TCanvas::newTile(32, 32));
    }
    const TImageList missing = TImageList::load("/nonexistent/folder");
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.Width, 32);
    EXPECT_EQ(missing.Height, 32);
}

} // namespace

// A whole-surface clearing redoes only what was drawn since the last one; the
// pictures must equal clearing everything every time, whatever came between.
TEST(Canvas, ClearingAgainRepaintsExactlyWhatAFullClearingWould) {
    // The fixed seed repeats the same frames from run to run, so a failing frame number can be
    // looked at again.
    std::mt19937 random(20261218);
    auto pick = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    const int64_t size = 120;
    TCanvas kept(size, size), fresh(size, size);
    Bitmap tile = TCanvas::newTile(9, 7);
    tile.fill(0xFF3366CC);
    const int64_t boxes[][2] = {{11, 15}, {8, 8}, {6, 6}};
    for (int frame = 0; frame < 400; ++frame) {
        // Now and then the same clearing with another pen, or a bigger box.
        const uint32_t pen = frame % 37 == 0 ? 0xFF00AA00 : 0xFF000000;
        // At 3 the box is -3,-3-123,123: its ring lies outside the surface, which must end up
        // white with no border.
        const int64_t grow = frame % 53 == 0 ? 3 : 0;
        for (TCanvas* canvas : {&kept, &fresh}) {
            canvas->setPenColor(pen);
            if (canvas == &fresh) (void)canvas->bitmap(); // forgets what it drew
            // Here fresh has just lost its record and paints in full, while kept may limit itself
            // to what was drawn. The pen is set beforehand because it colours the ring.
            canvas->Rectangle(-grow, -grow, size + grow, size + grow);
        }
        // Reading kept through the non-const bitmap() would drop its record too, and the test
        // would then compare two full clearings.
        ASSERT_TRUE(std::as_const(kept).bitmap() == std::as_const(fresh).bitmap())
            << "frame " << frame;
        // Sometimes more operations than the canvas keeps boxes for.
        const int operations = frame % 11 == 0 ? 80 : int(pick(0, 12));
        const uint32_t drawPen = pick(0, 1) ? 0xFF000000 : 0xFFCC0000;
        // The random choices are made once and stored, so that both canvases replay the same
        // steps. Coordinates are captured by value because they are gone when the steps run; tile
        // outlives them and can go by reference.
        std::vector<std::function<void(TCanvas&)>> steps;
        for (int i = 0; i < operations; ++i) {
            const int64_t x = pick(-30, size + 10), y = pick(-30, size + 10);
            switch (pick(0, 4)) {
            case 0: {
                const auto* box = boxes[pick(0, 2)];
                steps.push_back([=](TCanvas& c) { c.Ellipse(x, y, x + box[0], y + box[1]); });
                break;
            }
            case 1: {
                const std::string text(size_t(pick(0, 12)), char(pick(0x20, 0xFF)));
                steps.push_back([=](TCanvas& c) { c.TextOut(x, y, text); });
                break;
            }
            case 2:
                steps.push_back([&tile, x, y](TCanvas& c) { c.Draw(x, y, tile); });
                break;
            case 3: {
                const int64_t w = pick(1, 40), h = pick(1, 40);
                steps.push_back([=](TCanvas& c) { c.Rectangle(x, y, x + w, y + h); });
                break;
            }
            default: {
                // Kept within 0 to 119, since a write through bits() isn't clipped; the point 5,2
                // is index 2 * 120 + 5 = 245.
                const int64_t px = pick(0, size - 1), py = pick(0, size - 1);
                // A write past the canvas's operations.
                steps.push_back(
                    [=](TCanvas& c) { c.bitmap().bits()[py * size + px] = 0xFF123456; });
            }
            }
        }
        // What is drawn here isn't compared directly; it is what the next frame's clearing has to
        // remove.
        for (TCanvas* canvas : {&kept, &fresh}) {
            canvas->setPenColor(drawPen);
            for (const auto& step : steps)
                step(*canvas);
        }
    }
}
