/*
 * Paints single actors onto a small canvas and reads the pixels back. A Scene pairs a 400 by 400
 * grey canvas with a one-frame sprite set; its paint method builds a fresh actor, and at and
 * blackIn then probe the result. For an actor at x, y the tile covers 32 by 32 pixels, and the
 * bubble stands above it with edges on rows y - 21 and y - 7 and the text band between them. The
 * tests fix these positions first, then long text, the borders of the canvas, bad frame numbers
 * and extreme coordinates.
 */
#include "actors/vornUnit.h"
#include "platform/Canvas.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace {

// Grey is the untouched background: neither the bubble nor the tile uses it, so a grey pixel
// proves that nothing was painted there.
constexpr uint32_t black = 0xFF000000, white = 0xFFFFFFFF, grey = 0xFF808080, green = 0xFF00FF00;

// A one-frame set: a green square in the middle, transparent around it.
TImageList testSprites() {
    // Fill value 0 is fully transparent, so the white of the tile shows around the green square,
    // which covers 10 to 19 in both directions.
    Bitmap frame(32, 32, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            frame.setPixel(x, y, green);
    return TImageList::fromFrames({frame});
}

struct Scene {
    TCanvas canvas{400, 400};
    TImageList sprites = testSprites();

    Scene() { canvas.bitmap().fill(grey); }
    uint32_t at(int64_t x, int64_t y) const {
        return canvas.bitmap().pixel(static_cast<int>(x), static_cast<int>(y));
    }
    // A new actor is made for each call, so nothing carries over between paints except the canvas
    // itself. The pen must be black again afterwards, because a colour left on the shared canvas
    // would reach the next actor's outlines.
    void paint(int32_t x, int32_t y, const std::string& text, int bubble, int32_t pict = 0) {
        Tbob actor;
        actor.x = x;
        actor.y = y;
        actor.text = text;
        actor.bubble = bubble;
        actor.pict = pict;
        actor.paint(canvas, sprites);
        EXPECT_EQ(canvas.penColor(), black) << "paint leaves the pen black";
    }
    // Both corners are included: blackIn(x, y, x, y) looks at one pixel.
    int blackIn(int x1, int y1, int x2, int y2) const {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                count += at(x, y) == black;
        return count;
    }
};

TEST(Paint, EmptyTextPaintsTheTileOnly) {
    Scene scene;
    scene.paint(100, 100, "", 0);
    EXPECT_EQ(scene.at(100, 100), white);
    // The tile runs from 100 to 131. Pixel 115 is 15 within the frame and so inside the green
    // square, while 100 and 131 are transparent corners and 132 is already outside.
    EXPECT_EQ(scene.at(115, 115), green);
    EXPECT_EQ(scene.at(131, 131), white);
    EXPECT_EQ(scene.at(132, 131), grey);
    EXPECT_EQ(scene.at(100, 99), grey);
    EXPECT_EQ(scene.blackIn(90, 70, 170, 99), 0);
}

TEST(Paint, SpeechBubbleOutlineBandAndTail) {
    Scene scene;
    const int x = 100, y = 100;
    // A single space is enough text to raise a bubble and leaves no ink in the band, so each black
    // pixel belongs to the outline or the tail.
    scene.paint(x, y, " ", 0);
    for (int column = x; column <= x + 57; ++column) {
        EXPECT_EQ(scene.at(column, y - 21), black) << column;
        // The tail's middle column, x + 8, opens the lower edge, which is black everywhere else
        // between x and x + 57.
        EXPECT_EQ(scene.at(column, y - 7), column == x + 8 ? white : black) << column;
    }
    // The band is rows y - 20 to y - 8. Its lowest row is not checked at x + 7 and x + 9, where
    // the sides of the tail may reach in; x + 8 between them must still be white.
    for (int row = y - 20; row <= y - 8; ++row)
        for (int column = x; column <= x + 57; ++column)
            if (!(row == y - 8 && column >= x + 7 && column <= x + 9 && column != x + 8)) {
                EXPECT_EQ(scene.at(column, row), white) << column << "," << row;
            }
    // The ends: the outer halves of the two ellipses.
    EXPECT_GT(scene.blackIn(x - 6, y - 21, x - 1, y - 7), 0);
    EXPECT_EQ(scene.blackIn(x - 7, y - 30, x - 7, y), 0);
    EXPECT_GT(scene.blackIn(x + 58, y - 21, x + 63, y - 7), 0);
    EXPECT_EQ(scene.blackIn(x + 64, y - 30, x + 64, y), 0);
    EXPECT_EQ(scene.blackIn(x - 6, y - 22, x + 63, y - 22), 0);
    // The stem: black sides and bottom, open white middle.
    for (int row = y - 7; row <= y - 1; ++row) {
        EXPECT_EQ(scene.at(x + 7, row), black) << row;
        EXPECT_EQ(scene.at(x + 9, row), black) << row;
    }
    for (int row = y - 7; row <= y - 2; ++row)
        EXPECT_EQ(scene.at(x + 8, row), white) << row;
    // Row y - 1 closes the tail directly above the tile, which begins at y.
    EXPECT_EQ(scene.at(x + 8, y - 1), black);
    EXPECT_EQ(scene.at(x + 6, y - 1), grey);
    EXPECT_EQ(scene.at(x + 10, y - 1), grey);
}

TEST(Paint, ThoughtCirclesComeOverTheText) {
    Scene speech, thought;
    const int x = 100, y = 100;
    const std::string text = "||||||||||||||||||||";
    speech.paint(x, y, text, 0);
    thought.paint(x, y, text, 1);
    // The same body; the tail or the circles make the difference.
    EXPECT_EQ(speech.at(x + 20, y - 14), thought.at(x + 20, y - 14));
    // From x + 11 rightwards neither the tail nor the circles draw, so the two bubbles must hold
    // the same amount of ink.
    EXPECT_EQ(speech.blackIn(x + 11, y - 21, x + 57, y - 7),
              thought.blackIn(x + 11, y - 21, x + 57, y - 7));
    // The first circle covers the lowest text row where they overlap.
    EXPECT_EQ(thought.at(x + 4, y - 8), black);
    EXPECT_EQ(thought.at(x + 3, y - 5), white);
    // No speech tail; the second circle's lowest row lies on the tile's top row.
    EXPECT_EQ(thought.at(x + 8, y - 7), black);
    EXPECT_GT(thought.blackIn(x + 4, y, x + 9, y), 0);
    EXPECT_EQ(thought.blackIn(x + 10, y - 6, x + 12, y + 1), 0);
    EXPECT_EQ(thought.blackIn(x, y + 1, x + 31, y + 1), 0);
}

// The pixels of a region as the given ellipses alone, drawn in turn on white,
// leave it: where nothing else of the bubble draws, each end and circle lies
// exactly in its box.
Bitmap ellipsesAlone(std::initializer_list<std::array<int64_t, 4>> boxes) {
    // The expected shapes come from the same Ellipse call that the canvas offers the actor, so
    // this compares position and size, not how an ellipse is rasterized. Right and bottom of a box
    // are exclusive: a bottom of y + 1 puts the lowest row on y.
    TCanvas canvas(400, 400);
    for (const auto& box : boxes)
        canvas.Ellipse(box[0], box[1], box[2], box[3]);
    return canvas.bitmap();
}

TEST(Paint, TheBubblesEndsAndCirclesLieInTheirBoxes) {
    const int x = 100, y = 100;
    Scene speech;
    speech.paint(x, y, "ab", 0);
    Scene thought;
    thought.paint(x, y, "ab", 1);
    // Each region is cut so that only the named shapes put ink in it. The circles' region starts
    // at y - 6, just below the bubble's lower edge, and the two boxes are listed in painting order
    // because the second circle covers part of the first.
    const struct {
        const char* name;
        const Scene& scene;
        Bitmap expected;
        int x1, y1, x2, y2; // the region, right and bottom included
    } regions[] = {
        // Left of the box the bubble's rectangle starts at x.
        {"left end", speech, ellipsesAlone({{x - 6, y - 21, x + 5, y - 6}}), x - 8, y - 23, x - 1,
         y - 4},
        // Right of the rectangle, which ends at x + 57.
        {"right end", speech, ellipsesAlone({{x + 53, y - 21, x + 64, y - 6}}), x + 58, y - 23,
         x + 66, y - 4},
        // Below the bubble and on the tile's white top row: the circles alone.
        {"circles", thought, ellipsesAlone({{x, y - 8, x + 8, y}, {x + 4, y - 5, x + 10, y + 1}}),
         x, y - 6, x + 11, y},
    };
    for (const auto& r : regions)
        for (int py = r.y1; py <= r.y2; ++py)
            for (int px = r.x1; px <= r.x2; ++px) {
                // Only black against not black is compared, since the background is grey in the
                // scene and white in the expected picture.
                const bool ink = r.scene.at(px, py) == black;
                ASSERT_EQ(ink, r.expected.pixel(px, py) == black)
                    << r.name << " " << px << "," << py;
            }
}

TEST(Paint, LongTextRunsOnPastTheBubble) {
    const int x = 100, y = 100;
    Scene spaces;
    spaces.paint(x, y, std::string(40, ' '), 0); // a 120-pixel white cell
    // Forty spaces take 120 pixels, so the cell covers x to x + 119, far past the rectangle's end
    // at x + 57, and paints over the right ellipse on the band's rows.
    for (int row = y - 20; row <= y - 8; ++row)
        for (int column = x + 58; column <= x + 119; ++column)
            EXPECT_EQ(spaces.at(column, row), white) << "the cell erases the right end there";
    EXPECT_EQ(spaces.at(x + 120, y - 14), grey);
    EXPECT_EQ(spaces.at(x + 30, y - 21), black) << "the edges above and below the band stay";
    EXPECT_EQ(spaces.at(x + 30, y - 7), black);
    EXPECT_EQ(spaces.at(x + 70, y - 21), grey);

    Scene bars;
    bars.paint(x, y, std::string(60, '|'), 0);
    EXPECT_GT(bars.blackIn(x + 64, y - 20, x + 119, y - 8), 0) << "ink past the bubble";
    EXPECT_EQ(bars.blackIn(x + 120, y - 20, x + 130, y - 8), 0);
}

TEST(Paint, TextBandShowsTheGlyphsAtTheLeftEdge) {
    Scene scene;
    scene.paint(100, 100, "|", 0);
    EXPECT_EQ(scene.blackIn(100, 80, 101, 92),
              scene.blackIn(100, 80, 100, 92) + scene.blackIn(101, 80, 101, 92));
    // Rows 81 to 91 lie within the band, so the ink counted in these two columns is the bar's and
    // not the outline's.
    EXPECT_GT(scene.blackIn(100, 81, 101, 91), 5);
}

struct EdgeCase {
    int32_t y;
    bool topEdge; // row y-21 visible
    int bandRows; // rows of the text band that are on the surface
};

class PaintNearTheTop : public ::testing::TestWithParam<EdgeCase> {};

// The band's 13 rows start at y - 20, and those with a negative number are lost. For y = 19 they
// are -1 to 11, which leaves 12; for y = 8 only row 0 is left; for y = 7 the last one is -1 and
// none remains.
TEST_P(PaintNearTheTop, LosesRowsAboveTheSurface) {
    const EdgeCase& c = GetParam();
    Scene scene;
    const int x = 100;
    scene.paint(x, c.y, " ", 0);
    if (c.topEdge) {
        EXPECT_EQ(scene.at(x + 30, c.y - 21), black);
    }
    int whiteBandRows = 0;
    // Counting starts at row 0, so no pixel above the canvas is read. Column x + 30 keeps clear of
    // the tail.
    for (int row = 0; row < 400; ++row)
        if (row >= c.y - 20 && row <= c.y - 8 && scene.at(x + 30, row) == white) ++whiteBandRows;
    EXPECT_EQ(whiteBandRows, c.bandRows);
}

INSTANTIATE_TEST_SUITE_P(Rows, PaintNearTheTop,
                         ::testing::Values(EdgeCase{21, true, 13}, EdgeCase{20, false, 13},
                                           EdgeCase{19, false, 12}, EdgeCase{8, false, 1},
                                           EdgeCase{7, false, 0}, EdgeCase{0, false, 0}));

TEST(Paint, AtTheTopOnlyTheSecondCircleShows) {
    Scene scene;
    scene.paint(100, 0, "hello", 1);
    // With y = 0 the second circle's lowest row is canvas row 0, in columns x + 4 to x + 9; the
    // rest of the bubble lies above it.
    EXPECT_GT(scene.blackIn(104, 0, 109, 0), 0);
    EXPECT_EQ(scene.blackIn(100, 0, 103, 0) + scene.blackIn(110, 0, 131, 0), 0);
    Scene off;
    // At -32 the tile ends at -1, just off the canvas in both directions.
    off.paint(-32, -32, "hello", 1);
    EXPECT_EQ(off.blackIn(0, 0, 399, 399), 0);
}

TEST(Paint, SidesClipTheEnds) {
    // These are the outermost positions where the bubble still fits: at 6 the left end begins in
    // column 0, and at 336 the right end reaches column 399.
    for (int32_t x : {6, 336}) {
        Scene scene;
        scene.paint(x, 100, "a", 0);
        EXPECT_GT(scene.blackIn(x - 6, 79, x - 6, 93), 0) << x;
        EXPECT_GT(scene.blackIn(x + 63, 79, x + 63, 93), 0) << x;
    }
    Scene left;
    left.paint(-20, 100, "a", 0);
    EXPECT_EQ(left.at(0, 79), black);
    Scene right;
    right.paint(390, 100, "a", 0);
    EXPECT_EQ(right.at(399, 79), black);
}

TEST(Paint, OutOfRangeFrameIsAWhiteTileOverWhatLayBeneath) {
    // The set holds frame 0 alone, so 1 is the first number past it. The canvas starts black to
    // show that the white tile is painted even without a frame.
    for (int32_t pict : {1, 99, -1, INT32_MIN}) {
        Scene scene;
        scene.canvas.bitmap().fill(black);
        scene.paint(0, 0, "", 0, pict);
        EXPECT_EQ(scene.blackIn(0, 0, 31, 31), 0) << pict;
        EXPECT_EQ(scene.at(32, 0), black);
    }
}

TEST(Paint, AtTheIntegerLimitsNothingShowsAndNothingBreaks) {
    // Sums such as y - 21 or x + 63 leave the 32-bit range here, and a wrapped result could land
    // on the canvas. INT32_MAX - 40 is the mixed case: the tile's far side at +32 still fits, the
    // bubble's right end does not.
    for (int32_t v : {INT32_MIN, INT32_MAX, INT32_MAX - 40}) {
        Scene scene;
        scene.paint(v, v, "limits", 1);
        scene.paint(v, 100, "limits", 0);
        scene.paint(100, v, "limits", 0);
        EXPECT_EQ(scene.blackIn(0, 0, 399, 399), 0);
    }
}

} // namespace
