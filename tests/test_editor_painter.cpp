// The editor's client area as the core paints it: the rows are the model's,
// drawn as the stage draws text; the selection and the caret sit on the
// cells and rows the model says.

#include "Pixels.h"

#include "platform/Canvas.h"
#include "platform/EditorPainter.h"
#include "platform/Glyphs.h"
#include "platform/Memo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace paint = editorPainter;

// The editor's client width, and a few rows of height.
constexpr int clientWidth = TMemo::textWidth + 2 * TMemo::margin;
constexpr int clientHeight = 4 * glyphs::lineHeight + 2 * TMemo::margin;

Bitmap painted(const TMemo& memo, EditorViewState view, int width = clientWidth,
               int height = clientHeight) {
    Bitmap client(width, height, 0xFFFF00FF); // every pixel must be painted
    paint::paint(client, memo, view);
    return client;
}

EditorViewState noCaret(size_t topRow = 0) {
    return {topRow, false, true};
}

// The rows as the stage's canvas writes text: black on white cells.
Bitmap rowsAsStageText(const TMemo& memo, size_t topRow, int width = clientWidth,
                       int height = clientHeight) {
    TCanvas canvas(width, height);
    for (size_t i = 0; paint::rowTop(i) < height; ++i)
        canvas.TextOut(TMemo::margin, paint::rowTop(i), memo.row(topRow + i));
    return canvas.bitmap();
}

int64_t widthOf(std::string_view text) {
    return glyphs::textWidth(text);
}

struct ShownRows {
    const char* name;
    std::string text;
    size_t topRow;
    std::vector<std::string> expectedRows; // the model's rows from topRow, as a check on the case
};

class EditorPainterRows : public ::testing::TestWithParam<ShownRows> {};

TEST_P(EditorPainterRows, ShowTheModelsRowsAsTheStageWritesText) {
    const ShownRows& shown = GetParam();
    TMemo memo;
    memo.load(shown.text);
    for (size_t i = 0; i < shown.expectedRows.size(); ++i)
        ASSERT_EQ(memo.row(shown.topRow + i), shown.expectedRows[i]) << "row " << i;
    EXPECT_TRUE(
        samePixels(painted(memo, noCaret(shown.topRow)), rowsAsStageText(memo, shown.topRow)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditorPainterRows,
    ::testing::Values(
        ShownRows{"Empty", "", 0, {""}},
        ShownRows{"WrappedInsideAWord",
                  "all\nbanannas-vorn\nhello",
                  0,
                  {"all", "banannas-v", "orn", "hello"}},
        ShownRows{"SpacesHangOnTheRow", "xpos -$7fffffff", 0, {"xpos ", "-$7fffffff"}},
        ShownRows{"ScrolledDown",
                  "one\ntwo\nthree\nfour\nfive\nsix\nseven",
                  3,
                  {"four", "five", "six", "seven"}},
        ShownRows{"PastTheLastRow", "one\ntwo", 1, {"two", ""}},
        ShownRows{"ControlBytesAsBoxes",
                  std::string("a\tb\x01\x1f", 5),
                  0,
                  {std::string("a\tb\x01\x1f", 5)}},
        ShownRows{"HighBytes", "\xe9t\xe9 \xc0 la plage", 0, {"\xe9t\xe9 \xc0 la ", "plage"}},
        ShownRows{"SpacesPastTheEdge",
                  "x" + std::string(40, ' ') + "y",
                  0,
                  {"x" + std::string(40, ' '), "y"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A selection and, row by row from the top, the text before its highlight
// and the highlighted text; "\n" ends a highlight at a selected line break,
// which shows as a space's width.
struct ShownSelection {
    const char* name;
    std::string text;
    size_t anchor, caret;
    std::vector<std::pair<std::string, std::string>> highlightedByRow;
};

struct Box {
    int64_t x1, y1, x2, y2;
    bool contains(int64_t x, int64_t y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

std::vector<Box> highlightBoxes(const ShownSelection& shown) {
    std::vector<Box> boxes;
    for (size_t i = 0; i < shown.highlightedByRow.size(); ++i) {
        const auto& [before, highlighted] = shown.highlightedByRow[i];
        if (highlighted.empty()) continue;
        std::string cells = highlighted;
        if (cells.back() == '\n') cells.back() = ' ';
        const int64_t left = TMemo::margin + widthOf(before);
        boxes.push_back(
            {left, paint::rowTop(i), left + widthOf(cells), paint::rowTop(i) + glyphs::lineHeight});
    }
    return boxes;
}

class EditorPainterSelection : public ::testing::TestWithParam<ShownSelection> {};

TEST_P(EditorPainterSelection, HighlightsTheSelectedCellsAndRecoloursTheirInk) {
    const ShownSelection& shown = GetParam();
    TMemo memo;
    memo.load(shown.text);
    const Bitmap plain = painted(memo, noCaret());
    memo.select(shown.anchor, shown.caret);
    const Bitmap selected = painted(memo, noCaret());
    const std::vector<Box> boxes = highlightBoxes(shown);

    int highlighted = 0, recoloured = 0, wrong = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            bool inBox = false;
            for (const Box& box : boxes)
                inBox = inBox || box.contains(x, y);
            const uint32_t before = plain.pixel(x, y), after = selected.pixel(x, y);
            if (!inBox) {
                wrong += after != before;
            } else if (before == paint::text) {
                wrong += after != paint::highlightedText;
                ++recoloured;
            } else {
                wrong += before != paint::background || after != paint::highlight;
                ++highlighted;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(highlighted > 0, !boxes.empty());
    EXPECT_EQ(recoloured > 0, !boxes.empty());
    // The caret's direction does not matter.
    memo.select(shown.caret, shown.anchor);
    EXPECT_TRUE(samePixels(painted(memo, noCaret()), selected));
}

INSTANTIATE_TEST_SUITE_P(
    Selections, EditorPainterSelection,
    ::testing::Values(
        ShownSelection{"InsideOneRow", "hello\nworld", 1, 4, {{"h", "ell"}}},
        ShownSelection{"AcrossAWrap",
                       "all\nbanannas-vorn\nhello",
                       6,
                       20,
                       {{"all", ""}, {"ba", "nannas-v"}, {"", "orn\n"}, {"", "he"}}},
        ShownSelection{"EmptyLinesShowTheirBreak",
                       "ab\n\n\ncd",
                       1,
                       6,
                       {{"a", "b\n"}, {"", "\n"}, {"", "\n"}, {"", "c"}}},
        ShownSelection{
            "HangingSpacesOfAWrappedRow", "xpos -$7fffffff", 2, 7, {{"xp", "os "}, {"", "-$"}}},
        ShownSelection{"EverythingOfAFinalEmptyRow", "one\n", 0, 4, {{"", "one\n"}, {"", ""}}},
        ShownSelection{"NothingSelected", "one", 2, 2, {{"on", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the caret stands: its row among those in view (none when out of
// view) and the row's text before it.
struct ShownCaret {
    const char* name;
    std::string text;
    size_t caret, topRow;
    std::optional<size_t> rowInView;
    std::string before;
};

class EditorPainterCaret : public ::testing::TestWithParam<ShownCaret> {};

TEST_P(EditorPainterCaret, IsOneColumnOfItsRowWhileFocusedAndInItsBlinkPhase) {
    const ShownCaret& shown = GetParam();
    TMemo memo;
    memo.load(shown.text);
    memo.setCaret(shown.caret);
    const Bitmap plain = painted(memo, noCaret(shown.topRow));
    for (const auto& [focused, blinkOn] : {std::pair{false, true}, {true, false}, {false, false}})
        EXPECT_TRUE(samePixels(painted(memo, {shown.topRow, blinkOn, focused}), plain));

    const Bitmap withCaret = painted(memo, {shown.topRow, true, true});
    if (!shown.rowInView) {
        EXPECT_TRUE(samePixels(withCaret, plain));
        return;
    }
    const int64_t column =
        std::min<int64_t>(TMemo::margin + widthOf(shown.before), clientWidth - 1);
    const Box bar{column, paint::rowTop(*shown.rowInView), column + 1,
                  paint::rowTop(*shown.rowInView) + glyphs::lineHeight};
    int wrong = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            wrong +=
                withCaret.pixel(x, y) != (bar.contains(x, y) ? paint::caret : plain.pixel(x, y));
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Carets, EditorPainterCaret,
    ::testing::Values(ShownCaret{"AtTheStart", "hello", 0, 0, 0, ""},
                      ShownCaret{"AtTheEndOfATypedLine", "hello\nworld", 5, 0, 0, "hello"},
                      ShownCaret{"AtTheStartOfTheNextLine", "hello\nworld", 6, 0, 1, ""},
                      ShownCaret{"AtAWrapPointStartsTheNextRow", "banannas-vorn", 10, 0, 1, ""},
                      ShownCaret{"BeforeAWrapPoint", "banannas-vorn", 9, 0, 0, "banannas-"},
                      ShownCaret{"BeforeHangingSpaces", "xpos -$7fffffff", 4, 0, 0, "xpos"},
                      ShownCaret{"AfterAFinalLineBreak", "one\n", 4, 0, 1, ""},
                      ShownCaret{"AtTheLastColumnPastTheEdge", "x" + std::string(40, ' ') + "y", 40,
                                 0, 0, "x" + std::string(39, ' ')},
                      ShownCaret{"ScrolledDown", "a\nb\nc\nd", 6, 2, 1, ""},
                      ShownCaret{"AboveTheView", "a\nb\nc\nd", 0, 2, std::nullopt, ""},
                      ShownCaret{"BelowTheView", "a\nb\nc\nd\ne\nf", 10, 0, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorPainterGeometry, RowsInViewAreTheWholeRowsInsideTheMargins) {
    const std::vector<std::pair<int, size_t>> cases = {
        {377 - 2, 28}, // the window's editor
        {2 * TMemo::margin + 2 * glyphs::lineHeight, 2},
        {2 * TMemo::margin + 2 * glyphs::lineHeight - 1, 1},
        {2 * TMemo::margin + glyphs::lineHeight - 1, 1}, // always one, to keep the caret in view
        {0, 1},
        {-5, 1},
    };
    for (const auto& [height, rows] : cases)
        EXPECT_EQ(paint::rowsInView(height), rows) << height;
}

TEST(EditorPainterGeometry, AClickOnTheCaretsBarFindsTheCaretsPosition) {
    for (const char* text : {"all\nbanannas-vorn\nhello", "xpos -$7fffffff\n\n", "a\nb\nc\nd\ne"}) {
        TMemo memo;
        memo.load(text);
        for (size_t topRow : {0, 1, 3}) {
            for (size_t position = 0; position <= memo.size(); ++position) {
                memo.setCaret(position);
                const paint::CaretBox box = paint::caretBox(memo, topRow);
                EXPECT_EQ(paint::positionAt(memo, topRow, box.x, box.y + glyphs::lineHeight / 2),
                          position)
                    << text << " from row " << topRow;
            }
        }
    }
}

TEST(EditorPainterGeometry, PointsOffTheRowsGoToTheNearestRowAndPosition) {
    TMemo memo;
    memo.load("all\nbanannas-vorn\nhello"); // rows all, banannas-v, orn, hello
    const int64_t far = INT64_MAX / 2;
    struct Case {
        size_t topRow;
        int64_t x, y;
        size_t position;
    };
    const std::vector<Case> cases = {
        {0, -far, paint::rowTop(1) + 1, 4},   // left of "banannas-v"
        {0, far, paint::rowTop(1) + 1, 13},   // right of it: before its last byte
        {0, far, paint::rowTop(2), 17},       // right of "orn": its line's end
        {0, 0, -far, 0},                      // above the first row
        {0, 3, INT64_MIN, 0},                 //
        {2, far, -1, 13},                     // just above the view: the row before it
        {2, -far, -far, 0},                   // far above: the first row
        {0, far, far, memo.size()},           // below the last row: the last row
        {0, far, INT64_MAX, memo.size()},     //
        {size_t(-1), 0, 0, memo.rowStart(3)}, // a top row past the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(paint::positionAt(memo, c.topRow, c.x, c.y), c.position)
            << "from row " << c.topRow << " at " << c.x << ", " << c.y;
}

// Smaller areas clip: what they show is the top-left part of a larger
// area's picture; the tiniest ones and a caret past the edge write nothing
// outside (the sanitizer build checks).
TEST(EditorPainterClipping, ASmallerAreaShowsTheTopLeftOfALargerOne) {
    TMemo memo;
    memo.load("\xd0\xd0\xd0\xd0\xd0\xd0\xd0\xd0\xd0\xd0\nab cd\n" + std::string(70, ' ') + "\n\n");
    memo.select(2, 20);
    const Bitmap large = painted(memo, noCaret(), 200, 80);
    for (const auto& [width, height] : {std::pair{1, 1}, {7, 3}, {clientWidth, 14}, {20, 79}}) {
        Bitmap crop(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                crop.setPixel(x, y, large.pixel(x, y));
        EXPECT_TRUE(samePixels(painted(memo, noCaret(), width, height), crop))
            << width << "x" << height;
    }
    memo.setCaret(memo.size());
    for (const auto& [width, height] : {std::pair{0, 0}, {1, 1}, {3, 40}, {40, 3}}) {
        const Bitmap tiny = painted(memo, {1, true, true}, width, height);
        EXPECT_EQ(tiny.width(), width);
    }
}

// Random texts, selections, scroll positions and sizes: every pixel is
// painted in one of the editor's colours, and a smaller area is still the
// top-left part of a larger one (so nothing drew outside and nothing
// depends on the size).
TEST(EditorPainterClipping, RandomStatesPaintEveryPixelAndClipAlike) {
    std::mt19937 random(14);
    const std::string alphabet = std::string("ab W-\xe9\xff\x01\t") + "\n \n";
    const std::vector<uint32_t> colours = {paint::background, paint::text, paint::highlight,
                                           paint::highlightedText, paint::caret};
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 120, ' ');
        for (char& byte : text)
            byte = alphabet[random() % alphabet.size()];
        TMemo memo;
        memo.load(text);
        memo.select(random() % (text.size() + 1), random() % (text.size() + 1));
        const EditorViewState view{random() % 6, true, round % 2 == 0};
        const int width = 1 + static_cast<int>(random() % 80);
        const int height = 1 + static_cast<int>(random() % 80);
        const Bitmap large = painted(memo, view, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_NE(std::find(colours.begin(), colours.end(), large.pixel(x, y)),
                          colours.end())
                    << "round " << round << " at " << x << ", " << y;
        // The caret clamps to the last column, so compare without it.
        const EditorViewState noBar{view.topRow, false, view.focused};
        const Bitmap whole = painted(memo, noBar, width, height);
        const int cropWidth = 1 + static_cast<int>(random() % static_cast<unsigned>(width));
        const int cropHeight = 1 + static_cast<int>(random() % static_cast<unsigned>(height));
        Bitmap crop(cropWidth, cropHeight);
        for (int y = 0; y < cropHeight; ++y)
            for (int x = 0; x < cropWidth; ++x)
                crop.setPixel(x, y, whole.pixel(x, y));
        ASSERT_TRUE(samePixels(painted(memo, noBar, cropWidth, cropHeight), crop))
            << "round " << round;
    }
}

} // namespace
