/*
 * Tests the editor's model with no window: text held as Windows-1252 bytes with '\n' breaks, its
 * wrapping into rows, and the caret, selection, undo history and revision kept alongside. A test
 * builds a model from a table of glyph widths and a wrap width, loads text, drives it through
 * edits or moves and reads the state back. Tables worked out by hand pin the rules first, and the
 * wrap table also proves referenceRows, a second and simpler layout. The random tests then compare
 * the model, and the on-demand RowLayout beneath it, with that reference after each edit. The last
 * tests cover the conversion from Unicode and UTF-8 to the stored bytes.
 */
#include "platform/Canvas.h"
#include "platform/Cp1252.h"
#include "platform/EditorModel.h"
#include "platform/EditorSelecting.h"
#include "platform/Memo.h"
#include "platform/RowLayout.h"
#include "platform/Sanitize.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Rows = std::vector<std::string>;
using Move = EditorModel::Move;

constexpr int editorWrapWidth = TMemo::textWidth;
// Names the function itself and not a result, so the widths are fetched where a test calls it and
// not while globals are being initialised.
const auto stageAdvances = TMemo::stageAdvances;

// Every byte 10 pixels wide: five to a 59-pixel row, easy to count by eye.
GlyphAdvances evenAdvances() {
    GlyphAdvances advances;
    advances.fill(10);
    return advances;
}

// Copies the rows into strings of their own, so the list stays valid when the model is edited
// later. A row's text leaves out its line break.
Rows rowsOf(const EditorModel& model) {
    Rows rows;
    for (size_t i = 0; i < model.rowCount(); ++i)
        rows.emplace_back(model.row(i));
    return rows;
}

// Lines differ from rows in one way: a final empty row is not counted. "a\n" has the rows "a" and
// "" but the single line "a". A wrapped line still gives one entry for each of its rows.
Rows linesOf(const EditorModel& model) {
    Rows lines;
    for (size_t i = 0; i < model.lineCount(); ++i)
        lines.push_back(model.line(i));
    return lines;
}

// The wrap rule written out word by word, as a person would apply it, to
// check the model's byte-by-byte layout against.
Rows referenceRows(std::string_view text, const GlyphAdvances& advances, int wrapWidth) {
    // Adds up in 64 bits. The byte is made unsigned before it indexes the table, because where
    // char is signed a byte such as 0xA0 would be a negative index.
    const auto width = [&](std::string_view s) {
        int64_t sum = 0;
        for (char c : s)
            sum += advances[static_cast<unsigned char>(c)];
        return sum;
    };
    Rows rows;
    size_t lineStart = 0;
    while (true) {
        // find gives npos when no break is left; the minimum turns that into the end of the text,
        // which is how the last line is recognised below.
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        std::string row;
        size_t at = 0;
        // Each piece: a word (possibly empty before leading spaces) and the
        // spaces after it.
        while (at < line.size()) {
            // When the piece starts with a space, wordEnd equals at and the word is empty, so
            // leading spaces are taken as a piece of their own. spacesEnd is then past at least
            // one space, and so at always advances.
            const size_t wordEnd = std::min(line.find(' ', at), line.size());
            const size_t spacesEnd = std::min(line.find_first_not_of(' ', wordEnd), line.size());
            std::string_view word = line.substr(at, wordEnd - at);
            const std::string_view spaces = line.substr(wordEnd, spacesEnd - wordEnd);
            // A word moves to the next row whole when it does not fit behind what the row holds,
            // trailing spaces included. After one leading space, nine 'a's come to 3 + 54 = 57
            // pixels and stay; after two they come to 60, over the 59, and move. An empty row is
            // not pushed, or a long first word would leave a blank row above it.
            if (!row.empty() && width(row) + width(word) > wrapWidth) {
                rows.push_back(row);
                row.clear();
            }
            // A single byte wider than a row is a row of its own; spaces
            // after it hang on it like after any other word.
            while (word.size() > 1 && width(word) > wrapWidth) {
                // The row is empty whenever this loop runs: a word too wide for a whole row cannot
                // have fitted behind other text, so the step above has pushed that text. Starting
                // at one byte guarantees progress even if that byte is wider than the row. Forty
                // 'a's of 6 pixels give four rows of nine, since a tenth would need 60 pixels, and
                // the remaining four stay in the word.
                size_t fits = 1;
                while (fits < word.size() && width(word.substr(0, fits + 1)) <= wrapWidth)
                    ++fits;
                rows.emplace_back(word.substr(0, fits));
                word.remove_prefix(fits);
            }
            // What is left of a broken word opens the current row, so later words can join it. The
            // spaces are added without a width check, which is what lets them hang past the edge.
            row += word;
            row += spaces;
            at = spacesEnd;
        }
        rows.push_back(row);
        // Only the end of the text stops the loop. For "a\n" the first line ends at 1 and the size
        // is 2, so another round runs on an empty line and adds the empty row that a final break
        // leaves.
        if (lineEnd == text.size()) return rows;
        lineStart = lineEnd + 1;
    }
}

// The expected rows and positions below were worked out from these widths. If the font data
// changes, this test tells that apart from a fault in the wrapping.
TEST(EditorModelWrap, StageFontHasTheAdvancesTheTablesAssume) {
    const GlyphAdvances advances = stageAdvances();
    const std::pair<char, int> assumed[] = {{' ', 3},  {'|', 2},   {'-', 3}, {'a', 6},  {'b', 6},
                                            {'x', 5},  {'p', 6},   {'o', 6}, {'s', 5},  {'$', 6},
                                            {'7', 6},  {'f', 3},   {'i', 2}, {'\0', 4}, {'\xA0', 3},
                                            {'\t', 4}, {'\xAD', 0}};
    // The byte is printed as a number because several of them, such as NUL and 0xA0, would not
    // show as characters.
    for (const auto& [byte, pixels] : assumed)
        EXPECT_EQ(advances[static_cast<unsigned char>(byte)], pixels) << int(byte);
}

struct WrapCase {
    const char* name;
    std::string text;
    Rows rows;
};

// Rows worked out by hand from the advances above, 59 pixels to a row.
TEST(EditorModelWrap, BreaksOnlyAfterSpacesAtTheStageFont) {
    // Not temporaries: g++ 12 warns wrongly about "a" + std::string(40, ' ').
    const std::string spaces40(40, ' ');
    const std::string nbsp = "\xA0";
    // Two cases traced: "xpos " takes 25 pixels and "-$7fffffff" 36, together 61, so the word
    // moves down. Nine 'a's and an 'x' take 54 + 5 = 59 and fill the row exactly, so the 'i' after
    // them starts the next.
    const WrapCase cases[] = {
        {"empty text", "", {""}},
        {"hyphen is no break", "banannas-vorn", {"banannas-v", "orn"}},
        {"word moves whole", "xpos -$7fffffff", {"xpos ", "-$7fffffff"}},
        {"29 bars fit", std::string(29, '|'), {std::string(29, '|')}},
        {"30 bars do not", std::string(30, '|'), {std::string(29, '|'), "|"}},
        {"second word to next row", "aaaaaaaa bbbbbbbbb", {"aaaaaaaa ", "bbbbbbbbb"}},
        {"spaces hang past the edge", "aaaaaaaa     bbbb", {"aaaaaaaa     ", "bbbb"}},
        {"many spaces", "a" + spaces40 + "b", {"a" + spaces40, "b"}},
        {"only spaces", std::string(40, ' '), {std::string(40, ' ')}},
        {"leading spaces then a long word", "  aaaaaaaaa", {"  ", "aaaaaaaaa"}},
        {"leading space and a word that fits", " aaaaaaaaa", {" aaaaaaaaa"}},
        {"word fills the row exactly", "aaaaaaaaax", {"aaaaaaaaax"}},
        {"one pixel over", "aaaaaaaaaxi", {"aaaaaaaaax", "i"}},
        {"full row then a space", "aaaaaaaaax b", {"aaaaaaaaax ", "b"}},
        {"long word broken inside",
         std::string(40, 'a'),
         {"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaa"}},
        {"long word starts a new row, then breaks",
         "ab " + std::string(12, 'a'),
         {"ab ", "aaaaaaaaa", "aaa"}},
        {"words after a broken word share its last row",
         std::string(10, 'a') + " b c",
         {"aaaaaaaaa", "a b c"}},
        {"NUL bytes are glyphs",
         std::string(15, '\0'),
         {std::string(14, '\0'), std::string(1, '\0')}},
        {"no-break space is no space",
         "aaaaaaaa" + nbsp + "bbbbbbbbb",
         {"aaaaaaaa" + nbsp + "b", "bbbbbbbb"}},
        {"tab is a narrow glyph and no break", "aaaaaaaa\tbbb", {"aaaaaaaa\tb", "bb"}},
        {"zero-width glyphs never fill a row",
         std::string(500, '\xAD'),
         {std::string(500, '\xAD')}},
        {"comma beside digits is no break", "1234567,89012", {"1234567,89", "012"}},
        {"empty lines", "a\n\nb", {"a", "", "b"}},
        {"final line break makes an empty row", "a\n", {"a", ""}},
        {"wrapped line then more lines", std::string(10, 'a') + "\nb", {"aaaaaaaaa", "a", "b"}},
    };
    // The same answers are asked of the model and of referenceRows. The random tests use
    // referenceRows as their judge, so it has to earn that on rows worked out by hand.
    for (const WrapCase& c : cases) {
        EditorModel model(stageAdvances(), editorWrapWidth);
        model.load(c.text);
        EXPECT_EQ(rowsOf(model), c.rows) << c.name;
        EXPECT_EQ(referenceRows(c.text, stageAdvances(), editorWrapWidth), c.rows)
            << "reference: " << c.name;
    }
}

TEST(EditorModelWrap, NoPunctuationAndNoOtherBlankBreaks) {
    // Five 10-pixel bytes to a row: a break after the third byte would leave
    // "ab?" on the first row.
    const std::string nbsp = "\xA0";
    // Only the first case may break after the third byte; the others must fill all five places and
    // cut the word. The NUL strings are given a length, since a plain literal would be read only
    // up to the NUL.
    const WrapCase cases[] = {
        {"space breaks", "ab defg", {"ab ", "defg"}},
        {"hyphen", "ab-defg", {"ab-de", "fg"}},
        {"slash", "ab/defg", {"ab/de", "fg"}},
        {"question mark", "ab?defg", {"ab?de", "fg"}},
        {"comma", "12,3456", {"12,34", "56"}},
        {"semicolon", "ab;defg", {"ab;de", "fg"}},
        {"tab", "ab\tdefg", {"ab\tde", "fg"}},
        {"no-break space", "ab" + nbsp + "defg", {"ab" + nbsp + "de", "fg"}},
        {"NUL", std::string("ab\0defg", 7), {std::string("ab\0de", 5), "fg"}},
    };
    for (const WrapCase& c : cases) {
        EditorModel model(evenAdvances(), editorWrapWidth);
        model.load(c.text);
        EXPECT_EQ(rowsOf(model), c.rows) << c.name;
    }
}

TEST(EditorModelWrap, GlyphsWiderThanTheRowTakeOneRowEach) {
    GlyphAdvances advances = evenAdvances();
    // A 'W' of 70 pixels exceeds the 59 of a row. In "aWWb" the 'a' stands alone because adding
    // the 'W' would make 80, each 'W' takes its own row, and the 'b' starts a row that also takes
    // the space after it.
    advances['W'] = 70;
    EditorModel model(advances, editorWrapWidth);
    model.load("aWWb W  c\nW");
    EXPECT_EQ(rowsOf(model), (Rows{"a", "W", "W", "b ", "W  ", "c", "W"}));
}

// An empty text still has one row but no lines, and "\n" has two rows and one line. Just one empty
// row is left out, so "a\n\n" keeps its empty second line.
TEST(EditorModelLines, CountLeavesOutOnlyAFinalEmptyRow) {
    const struct {
        std::string text;
        Rows lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {std::string(30, '|'), {std::string(29, '|'), "|"}},
        {std::string(30, '|') + "\n", {std::string(29, '|'), "|"}},
    };
    for (const auto& c : cases) {
        EditorModel model(stageAdvances(), editorWrapWidth);
        model.load(c.text);
        EXPECT_EQ(linesOf(model), c.lines) << c.text;
    }
}

// The editor as the program fills it: a line too wide for a row, then two more.
struct Consume : ::testing::Test {
    EditorModel model{stageAdvances(), editorWrapWidth};
    // 35 bars of 2 pixels need 70, so the first line wraps into rows of 29 and 6 and the text has
    // four rows. The constructor body loads this member, which works because members are
    // initialised before the body runs.
    const std::string text = std::string(35, '|') + "\nnext\nlast";
    Consume() { model.load(text); }
};

TEST_F(Consume, DeletingRowsTakesTheirLineBreaksInOneUndoableEdit) {
    ASSERT_EQ(linesOf(model), (Rows{std::string(29, '|'), std::string(6, '|'), "next", "last"}));
    // Position 31 is two bytes into the second row. The first row is wrapped and has no break of
    // its own, so deleting it takes 29 bytes and the caret moves to 2; undo has to bring back both
    // the text and position 31.
    model.setCaret(31);
    model.deleteLeadingRows(1);
    EXPECT_EQ(model.text(), std::string(6, '|') + "\nnext\nlast");
    EXPECT_EQ(model.caret(), 2u);
    model.undo();
    EXPECT_EQ(model.text(), text);
    EXPECT_EQ(model.caret(), 31u);
    EXPECT_EQ(linesOf(model).size(), 4u);
    // One undo exhausts the history: the deletion was a single step, and loading the text was not
    // a step at all.
    EXPECT_FALSE(model.canUndo());

    // Two rows are the 35 bars and this time the break after them, 36 bytes. The caret at 31 falls
    // inside that range and so goes to the start of what remains.
    model.deleteLeadingRows(2);
    EXPECT_EQ(model.text(), "next\nlast");
    EXPECT_EQ(model.caret(), 0u) << "the caret stood in the deleted text";
}

TEST_F(Consume, DeletingAllRowsOrMoreEmptiesTheEditor) {
    // 4 is the exact number of rows and 5 is one too many. The largest size_t also has to be held
    // to the row count, and any sum made with it before that would wrap around.
    for (size_t count : {size_t(4), size_t(5), size_t(-1)}) {
        model.load(text);
        model.deleteLeadingRows(count);
        EXPECT_EQ(model.text(), "") << count;
        EXPECT_EQ(model.lineCount(), 0u);
        model.undo();
        EXPECT_EQ(model.text(), text) << count;
        EXPECT_EQ(model.lineCount(), 4u);
        model.redo();
        EXPECT_EQ(model.text(), "") << count;
    }
    model.load(text);
    // Deleting no rows must leave no trace: neither a new revision, which would report a change
    // that did not happen, nor an undo step that does nothing.
    const uint64_t revision = model.revision();
    model.deleteLeadingRows(0);
    EXPECT_EQ(model.text(), text);
    EXPECT_EQ(model.revision(), revision);
    EXPECT_FALSE(model.canUndo());
}

// The dispatcher reads all rows once and deletes them in one edit; that must
// be what deleting row 0 after each read would give.
TEST(EditorModelLines, ReadingAllRowsMatchesConsumingRowZeroEachTime) {
    std::mt19937 random(11);
    // Repeated letters raise their odds: 'a' and the space come up most, so the texts have words,
    // runs of spaces and lines long enough to wrap.
    const std::string alphabet = "aaaa    |-W\t\n";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = std::uniform_int_distribution(0, 150)(random); i > 0; --i)
            text += alphabet[random() % alphabet.size()];
        EditorModel whole(stageAdvances(), editorWrapWidth);
        whole.load(text);
        EditorModel oneByOne(stageAdvances(), editorWrapWidth);
        oneByOne.load(text);
        Rows consumed;
        // The count is taken once, before anything is deleted, so the loop also checks that
        // removing row 0 takes away exactly one line each time. For that, the rest of a wrapped
        // line must wrap as it did before, although it now starts the text.
        for (size_t n = oneByOne.lineCount(); n > 0; --n) {
            consumed.push_back(oneByOne.line(0));
            oneByOne.deleteLeadingRows(1);
        }
        ASSERT_EQ(consumed, linesOf(whole)) << text;
        EXPECT_EQ(oneByOne.text(), "");
    }
}

// Rows: "aaaaaaaa " 0-9 (wrapped), "bbbbbbbbb" 9-18, "xy" 19-21, "" 22,
// "long" 23-27.
struct Caret : ::testing::Test {
    EditorModel model{stageAdvances(), editorWrapWidth};
    Caret() { model.load("aaaaaaaa bbbbbbbbb\nxy\n\nlong"); }
};

TEST_F(Caret, RowsAndTheRowOfEachPosition) {
    ASSERT_EQ(rowsOf(model), (Rows{"aaaaaaaa ", "bbbbbbbbb", "xy", "", "long"}));
    const size_t starts[] = {0, 9, 19, 22, 23};
    for (size_t row = 0; row < 5; ++row)
        EXPECT_EQ(model.rowStart(row), starts[row]);
    // A wrap point belongs to the row it starts, so 9 is in row 1 and not at the end of row 0.
    // Before a line break it is the other way: 18 is still row 1, and row 2 starts after the break
    // at 19. A position past the end counts as the end.
    const std::pair<size_t, size_t> rowOfPosition[] = {{0, 0},  {8, 0},  {9, 1},  {18, 1},
                                                       {19, 2}, {22, 3}, {27, 4}, {999, 4}};
    for (const auto& [position, row] : rowOfPosition)
        EXPECT_EQ(model.rowOf(position), row) << position;
}

TEST_F(Caret, MovesFromEachStart) {
    const struct {
        size_t anchor, caret;
        Move move;
        bool extend;
        size_t pageRows;
        size_t wantAnchor, wantCaret;
    } cases[] = {
        {0, 0, Move::Left, false, 1, 0, 0},
        {5, 5, Move::Left, false, 1, 4, 4},
        {27, 27, Move::Right, false, 1, 27, 27},
        {18, 18, Move::Right, false, 1, 19, 19}, // over the line break
        {5, 5, Move::Right, true, 1, 5, 6},
        {2, 6, Move::Left, false, 1, 2, 2},  // a selection collapses to its start
        {6, 2, Move::Right, false, 1, 6, 6}, // ... and to its end
        {2, 6, Move::Left, true, 1, 2, 5},
        {0, 0, Move::WordRight, false, 1, 9, 9},
        {9, 9, Move::WordRight, false, 1, 19, 19},
        {19, 19, Move::WordRight, false, 1, 23, 23}, // over two line breaks
        {23, 23, Move::WordRight, false, 1, 27, 27},
        {27, 27, Move::WordLeft, false, 1, 23, 23},
        {23, 23, Move::WordLeft, false, 1, 19, 19},
        {9, 9, Move::WordLeft, false, 1, 0, 0},
        {4, 4, Move::WordLeft, true, 1, 4, 0},
        {12, 12, Move::Up, false, 1, 3, 3}, // 18 px in either row
        {3, 3, Move::Down, false, 1, 12, 12},
        {12, 12, Move::Down, false, 1, 21, 21}, // "xy" is shorter
        {21, 21, Move::Down, false, 1, 22, 22},
        {3, 3, Move::Up, false, 1, 3, 3},       // the first row stays
        {25, 25, Move::Down, false, 1, 25, 25}, // the last row stays
        {2, 6, Move::Up, false, 1, 6, 6},
        {2, 12, Move::Up, true, 1, 2, 3},
        {3, 3, Move::PageDown, false, 2, 21, 21},
        {3, 3, Move::PageDown, false, 50, 27, 27}, // x 18 lands after "long"
        {25, 25, Move::PageUp, false, 10, 1, 1},   // x 8 is past the middle of 'a'
        {12, 12, Move::RowStart, false, 1, 9, 9},
        {9, 9, Move::RowStart, false, 1, 9, 9}, // a wrap point starts its row
        {3, 3, Move::RowEnd, false, 1, 8, 8},   // stays on the wrapped row
        {12, 12, Move::RowEnd, false, 1, 18, 18},
        {22, 22, Move::RowEnd, false, 1, 22, 22},
        {12, 12, Move::RowEnd, true, 1, 12, 18},
        {12, 12, Move::TextStart, false, 1, 0, 0},
        {12, 12, Move::TextEnd, true, 1, 12, 27},
    };
    for (const auto& c : cases) {
        // Sets both ends, so a case does not depend on where the one before it left the caret.
        model.select(c.anchor, c.caret);
        model.move(c.move, c.extend, c.pageRows);
        EXPECT_EQ(model.anchor(), c.wantAnchor) << c.anchor << "-" << c.caret << " " << int(c.move);
        EXPECT_EQ(model.caret(), c.wantCaret) << c.anchor << "-" << c.caret << " " << int(c.move);
    }
}

TEST_F(Caret, VerticalMovesKeepTheirColumnUntilAnotherMove) {
    model.setCaret(12); // 18 px
    std::vector<size_t> visited;
    // The moves down stop at the ends of the shorter rows, at 21 and 22, yet 18 pixels stays the
    // goal: in "long" it gives 27, and on the way back up it gives 12 again. Taking the column
    // from the caret at each step would lose it on the empty row.
    for (Move m : {Move::Down, Move::Down, Move::Down, Move::Up, Move::Up, Move::Up})
        model.move(m), visited.push_back(model.caret());
    EXPECT_EQ(visited, (std::vector<size_t>{21, 22, 27, 22, 21, 12}));

    // Setting the caret gives up the old column of 18 pixels, and the move up now aims for 10. The
    // later Left goes from 11 to 10, which is 6 pixels in, and in "xy" the position nearest to
    // that is 20.
    model.setCaret(21); // 10 px after "xy"
    model.move(Move::Up);
    EXPECT_EQ(model.caret(), 11u); // 10 px is past the middle of the second 'b'
    model.move(Move::Left);
    model.move(Move::Down);
    EXPECT_EQ(model.caret(), 20u) << "a new column (6 px) from the left move";
}

TEST_F(Caret, PositionsAndPixels) {
    // Position 9 has x 0 and not the full width of "aaaaaaaa ", in line with rowOf, which puts it
    // on the second row.
    const std::pair<size_t, int64_t> xs[] = {{0, 0},   {3, 18},  {8, 48}, {9, 0},
                                             {12, 18}, {18, 54}, {22, 0}, {27, 20}};
    for (const auto& [position, x] : xs)
        EXPECT_EQ(model.xOf(position), x) << position;

    // The nearer edge of a glyph wins, with the middle going to the right: the 'g' of "long" spans
    // 14 to 20, so 16 gives the position before it and 19 the one after. Points outside are pulled
    // in, so a negative x is the row's start and row 99 is the last row.
    const struct {
        size_t row;
        int64_t x;
        size_t position;
    } hits[] = {
        {0, -5, 0},    {0, 2, 0},   {0, 3, 1}, // 3 px is the middle of the first 'a'
        {0, 1000, 8},                          // not past the wrapped row's space
        {1, 1000, 18}, {3, 40, 22}, {4, 19, 27}, {4, 16, 26}, {99, 0, 23},
    };
    for (const auto& hit : hits)
        EXPECT_EQ(model.positionAt(hit.row, hit.x), hit.position) << hit.row << "," << hit.x;
}

TEST(EditorModelSelection, DoubleClickSelectsAWordOrASpaceRun) {
    EditorModel model(stageAdvances(), editorWrapWidth);
    model.load("say   hello\n\nx");
    // In "say   hello\n\nx" the words are at 0 to 3 and 6 to 11 with spaces between. On the edge
    // of a word and a space run the word wins from either side, so 3 picks "say" and 6 picks
    // "hello". Past the end, 99 counts as 14, just after the 'x'.
    const struct {
        size_t position;
        size_t start, end;
    } cases[] = {
        {1, 0, 3},    {3, 0, 3},                               // just after the word still picks it
        {4, 3, 6},    {6, 6, 11},   {11, 6, 11}, {12, 12, 12}, // an empty line selects nothing
        {13, 13, 14}, {99, 13, 14},
    };
    for (const auto& c : cases) {
        model.selectWordAt(c.position);
        EXPECT_EQ(model.selectionStart(), c.start) << c.position;
        EXPECT_EQ(model.selectionEnd(), c.end) << c.position;
    }
}

TEST(EditorModelSelection, TripleClickSelectsTheTypedLineWithItsBreak) {
    EditorModel model(stageAdvances(), editorWrapWidth);
    model.load("say\nbanannas-vorn hello\n\nx"); // the second line takes several rows
    // The second line covers 4 to 24, its break included, and is selected as one however many rows
    // it takes. The check below is on anchor and caret, so it also fixes the direction: the caret
    // goes to the end.
    const struct {
        size_t position;
        size_t start, end;
    } cases[] = {
        {0, 0, 4},    {3, 0, 4},                  // the line's end is still the line
        {4, 4, 24},   {16, 4, 24},  {23, 4, 24},  // any of its rows
        {24, 24, 25},                             // an empty line: its break alone
        {25, 25, 26}, {26, 25, 26}, {99, 25, 26}, // the last line has no break
    };
    for (const auto& c : cases) {
        model.selectLineAt(c.position);
        EXPECT_EQ(model.anchor(), c.start) << c.position;
        EXPECT_EQ(model.caret(), c.end) << c.position;
    }
    model.load("");
    model.selectLineAt(0);
    EXPECT_FALSE(model.hasSelection());
}

// A press then a drag, as both shells drive them: whole words or lines from
// the one pressed to the one under the pointer, the caret at the far end.
TEST(EditorModelSelection, DraggingAfterAPressSelectsWholeUnitsEitherWay) {
    using Unit = EditorSelecting::Unit;
    // The words lie at 0 to 3, 4 to 7 and 8 to 13, and the lines start at 0, 14 and 19. The
    // pressed unit has to stay selected, so the anchor changes sides with the drag: after a press
    // on "two" it is 4 when dragging right to "three", but 7 when dragging left to "one".
    EditorModel model(stageAdvances(), editorWrapWidth);
    model.load("one two three\nfour\nfive");
    const struct {
        Unit unit;
        size_t pressed, draggedTo;
        size_t anchor, caret;
    } cases[] = {
        {Unit::Byte, 5, 9, 5, 9},
        {Unit::Byte, 9, 2, 9, 2}, // bytes: anchor stays put
        {Unit::Word, 5, 9, 4, 13},
        {Unit::Word, 5, 1, 7, 0}, // "two" to "three", "two" back to "one"
        {Unit::Word, 5, 6, 4, 7}, // within the pressed word
        {Unit::Line, 1, 15, 0, 19},
        {Unit::Line, 16, 2, 19, 0},   // line by line, both ways
        {Unit::Line, 21, 99, 19, 23}, // the last line has no break
    };
    for (const auto& c : cases) {
        // A new object for each case, since it carries the pressed unit from press to dragTo,
        // which is given only the new position. press therefore has to come first.
        EditorSelecting selecting;
        model.setCaret(0);
        selecting.press(model, c.unit, c.pressed);
        selecting.dragTo(model, c.draggedTo);
        EXPECT_EQ(model.anchor(), c.anchor) << c.pressed << " -> " << c.draggedTo;
        EXPECT_EQ(model.caret(), c.caret) << c.pressed << " -> " << c.draggedTo;
    }
    // Shift on a byte press extends from the caret that was.
    EditorSelecting selecting;
    // The last argument of press stands for Shift: the anchor stays at 3, where the caret was, and
    // only the caret goes to 8. Without it, both would go to 8 and nothing would be selected.
    model.setCaret(3);
    selecting.press(model, Unit::Byte, 8, true);
    EXPECT_EQ(model.anchor(), 3u);
    EXPECT_EQ(model.caret(), 8u);
}

TEST(EditorModelSelection, EditsReplaceTheSelectionAndKeepTheRows) {
    EditorModel model(stageAdvances(), editorWrapWidth);
    model.load("aaaaaaaa bbbbbbbbb\nxy");
    model.select(9, 18);
    EXPECT_EQ(model.copy(), "bbbbbbbbb");
    model.type("z");
    EXPECT_EQ(model.text(), "aaaaaaaa z\nxy");
    // The shorter word now fits behind the 'a's, so two rows become one. Wrapping again only from
    // the edited row would miss this; the row before it has to be looked at too.
    EXPECT_EQ(rowsOf(model), (Rows{"aaaaaaaa z", "xy"}));
    EXPECT_EQ(model.caret(), 10u);

    // The text is replaced from 0 to 3 whichever end holds the caret. The pasted CR LF is stored
    // as one '\n'.
    model.select(3, 0); // selected backwards
    model.insert("b\r\nc");
    EXPECT_EQ(model.text(), "b\ncaaaaa z\nxy");
    model.selectAll();
    EXPECT_EQ(model.cut(), "b\ncaaaaa z\nxy");
    EXPECT_EQ(model.text(), "");
    EXPECT_EQ(model.lineCount(), 0u);

    model.load("one two");
    // With a selection, Backspace and Delete remove just that: "one " goes and "two" stays whole,
    // with no further byte taken on either side.
    model.select(0, 4);
    model.backspace();
    EXPECT_EQ(model.text(), "two");
    model.select(1, 3);
    model.deleteForward();
    EXPECT_EQ(model.text(), "t");
    // A drop goes to the given position and not to the caret, which ends up after the eight
    // dropped bytes with nothing selected.
    model.dropAt(0, "dropped ");
    EXPECT_EQ(model.text(), "dropped t");
    EXPECT_EQ(model.caret(), 8u);
    EXPECT_FALSE(model.hasSelection());
}

TEST(EditorModelSelection, StoresNoCarriageReturnAndClampsEveryPosition) {
    EditorModel model(stageAdvances(), editorWrapWidth);
    // The literal is split because a hex escape takes every hex digit that follows: "\x0Bd" would
    // be read as a single byte 0xBD.
    model.load("a\r\nb\rc\x0B"
               "d\x0C");
    EXPECT_EQ(model.text(), "a\nb\nc\nd\n");
    model.setCaret(1000);
    EXPECT_EQ(model.caret(), model.size());
    // Both ends are held to the text's size and so become equal, which leaves no selection. A drop
    // at the largest size_t likewise lands at the end, and its lone CR is stored as a line break.
    model.select(size_t(-1), 5000);
    EXPECT_FALSE(model.hasSelection());
    model.dropAt(size_t(-1), "\r");
    EXPECT_EQ(model.text(), "a\nb\nc\nd\n\n");
    EXPECT_EQ(model.row(1000), "");
    EXPECT_EQ(model.rowLength(1000), 0u);
    // The extremes of both types go in at once, so the row and the pixel have to be limited before
    // any sum is made with them. The last row is empty, which is why the x of the last position is
    // 0.
    EXPECT_EQ(model.positionAt(size_t(-1), INT64_MAX), model.size());
    EXPECT_EQ(model.xOf(size_t(-1)), 0);
}

// Starts each test with an empty model. typeEach makes one call per byte as separate key presses
// would, which matters because merging is decided between calls; a single call with the whole text
// would not test it.
struct History : ::testing::Test {
    EditorModel model{stageAdvances(), editorWrapWidth};
    void typeEach(std::string_view text) {
        for (char c : text)
            model.type(std::string(1, c));
    }
    // Undoes everything, collecting the text after each step.
    Rows undoAll() {
        Rows seen;
        while (model.canUndo()) {
            model.undo();
            seen.push_back(model.text());
        }
        return seen;
    }
};

// Five steps remain of nine actions. "abc", "xy", "de" and "f" each merge into one, the line break
// stands alone, and the moved caret keeps "xy" from joining "abc". Undoing goes through them from
// the newest back to the empty text.
TEST_F(History, TypingMergesUntilTheCaretMovesOrALineBreaks) {
    typeEach("abc");
    model.move(Move::Left);
    typeEach("xy");
    model.insertLineBreak();
    typeEach("de");
    model.setCaret(0);
    typeEach("f");
    EXPECT_EQ(model.text(), "fabxy\ndec");
    EXPECT_EQ(undoAll(), (Rows{"abxy\ndec", "abxy\nc", "abxyc", "abc", ""}));
}

// Only "ab" merges here. The 'c' stands alone between the line break and the paste, and the
// backspace closes the step of the 'd' it removes, so undoing first gives "pastedd" and then
// "pasted" again.
TEST_F(History, TypedLineBreaksAndOtherEditsAreStepsOfTheirOwn) {
    typeEach("ab");
    model.type("\n"); // a shell may pass Enter as typed text
    model.type("c");
    model.insert("pasted");
    model.type("d");
    model.backspace();
    model.type("e");
    EXPECT_EQ(model.text(), "ab\ncpastede");
    EXPECT_EQ(undoAll(),
              (Rows{"ab\ncpasted", "ab\ncpastedd", "ab\ncpasted", "ab\nc", "ab\n", "ab", ""}));
}

TEST_F(History, RunsOfBackspacesAndOfDeletesMerge) {
    model.load("abcdefgh");
    // From 6 the three backspaces take 'f', 'e' and 'd' and leave the caret at 3, where the two
    // deletes take 'g' and 'h'. The two runs meet at the same position but must stay two steps,
    // because they went in opposite directions.
    model.setCaret(6);
    model.backspace();
    model.backspace();
    model.backspace();
    model.deleteForward();
    model.deleteForward();
    EXPECT_EQ(model.text(), "abc");
    model.undo();
    EXPECT_EQ(model.text(), "abcgh");
    EXPECT_EQ(model.caret(), 3u);
    model.undo();
    EXPECT_EQ(model.text(), "abcdefgh");
    EXPECT_EQ(model.caret(), 6u);
    model.redo();
    EXPECT_EQ(model.text(), "abcgh");
    model.redo();
    EXPECT_EQ(model.text(), "abc");
}

TEST_F(History, UndoBringsTheSelectionBack) {
    model.load("hello world");
    // Selected backwards, so undo has to restore the direction and not just the range: anchor 5,
    // caret 0. The first typed letter replaces "hello" and the other four join the same step,
    // which is why one undo brings back everything.
    model.select(5, 0);
    typeEach("Jello");
    EXPECT_EQ(model.text(), "Jello world");
    model.undo();
    EXPECT_EQ(model.text(), "hello world");
    EXPECT_EQ(model.anchor(), 5u);
    EXPECT_EQ(model.caret(), 0u);
    model.redo();
    EXPECT_EQ(model.text(), "Jello world");
    EXPECT_EQ(model.caret(), 5u);
    EXPECT_FALSE(model.hasSelection());
}

// Once "c" is typed, the undone "ab" no longer belongs to the text, and putting it back would
// apply an edit to a text it was not made for. The redo call must then do nothing.
TEST_F(History, ANewEditClearsRedo) {
    typeEach("ab");
    model.undo();
    EXPECT_TRUE(model.canRedo());
    model.type("c");
    EXPECT_FALSE(model.canRedo());
    model.redo();
    EXPECT_EQ(model.text(), "c");
}

TEST_F(History, LoadClearsItAndReplacingAllIsUndoable) {
    typeEach("typed");
    model.load("loaded\n");
    EXPECT_FALSE(model.canUndo());
    EXPECT_EQ(model.caret(), 7u) << "after the last line";
    // Unlike load, replacing the whole text is an ordinary edit, so undo gives back both the text
    // and the caret at 7. With that undone, a further undo must not even change the revision.
    model.replaceAll("opened");
    EXPECT_EQ(model.text(), "opened");
    model.undo();
    EXPECT_EQ(model.text(), "loaded\n");
    EXPECT_EQ(model.caret(), 7u);
    const uint64_t revision = model.revision();
    model.undo(); // nothing left
    EXPECT_EQ(model.revision(), revision);
    EXPECT_EQ(model.text(), "loaded\n");
}

TEST(EditorModelHistory, OldestStepsGoWhenTheBudgetIsSpent) {
    const size_t budget = 4096;
    EditorModel model(stageAdvances(), editorWrapWidth, budget);
    // Starts with the empty text, so states[i] is the text after i inserts. The changing letters
    // make it visible if an undo returns the wrong insert.
    Rows states{""};
    for (int i = 0; i < 100; ++i) {
        model.insert(std::string(50, char('a' + i % 26)));
        states.push_back(model.text());
        // Checked after each insert, because the budget is a limit at all times and not something
        // tidied up at the end. The inserts add 5000 bytes against a budget of 4096, so old steps
        // have to go.
        ASSERT_LE(model.undoHistory().bytes(), budget);
    }
    Rows undone;
    while (model.canUndo()) {
        model.undo();
        undone.push_back(model.text());
    }
    // The lower bound rules out a history that drops nearly everything, the upper one a budget
    // that is never applied. With 101 states, the first undo must give states[99], the text before
    // the last insert.
    ASSERT_GT(undone.size(), 10u);
    ASSERT_LT(undone.size(), 100u);
    // Each undo gives the state before, from the newest back as far as kept.
    for (size_t i = 0; i < undone.size(); ++i)
        EXPECT_EQ(undone[i], states[states.size() - 2 - i]);

    // The inserted text alone uses the full budget, so its step cannot be stored. The older steps
    // have been undone and a new edit drops them, which leaves the history empty.
    model.insert(std::string(budget, 'x'));
    EXPECT_FALSE(model.canUndo()) << "a step beyond the whole budget cannot be kept";
    EXPECT_EQ(model.undoHistory().bytes(), 0u);
}

TEST(EditorModelRevision, ChangesWithTextCaretAndSelectionOnly) {
    EditorModel model(stageAdvances(), editorWrapWidth);
    model.load("abc");
    // The steps run in order on one model, and each relies on the last: the first finds the caret
    // at the end, where load put it, so moving right does nothing. In "backspace at 0" the change
    // comes from moving the caret; the backspace itself has nothing to remove, as the step after
    // it shows.
    const struct {
        const char* name;
        std::function<void(EditorModel&)> action;
        bool changes;
    } steps[] = {
        {"right at the end", [](EditorModel& m) { m.move(Move::Right); }, false},
        {"left", [](EditorModel& m) { m.move(Move::Left); }, true},
        {"copy", [](EditorModel& m) { (void)m.copy(); }, false},
        {"select", [](EditorModel& m) { m.select(0, 2); }, true},
        {"same selection", [](EditorModel& m) { m.select(0, 2); }, false},
        {"type", [](EditorModel& m) { m.type("x"); }, true},
        {"empty insert", [](EditorModel& m) { m.insert(""); }, false},
        {"undo", [](EditorModel& m) { m.undo(); }, true},
        {"redo", [](EditorModel& m) { m.redo(); }, true},
        {"redo with nothing", [](EditorModel& m) { m.redo(); }, false},
        {"backspace at 0", [](EditorModel& m) { m.setCaret(0), m.backspace(); }, true},
        {"backspace at 0 again", [](EditorModel& m) { m.backspace(); }, false},
    };
    for (const auto& step : steps) {
        const uint64_t before = model.revision();
        step.action(model);
        EXPECT_EQ(model.revision() != before, step.changes) << step.name;
    }
}

TEST(EditorModelView, TopRowScrollsJustEnoughToShowTheCaret) {
    EditorModel model(stageAdvances(), editorWrapWidth);
    model.load("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    // Each row is two bytes, so caret 18 is row 9. From top 0 with three rows in view the answer
    // is 7, which puts row 9 at the bottom. Top 8 already shows it and stays, even though a row
    // below is blank. From top 50 the caret lies above the view, and its own row becomes the top.
    const struct {
        size_t caret, top, rowsInView, wantTop;
    } cases[] = {
        {18, 0, 3, 7}, {18, 8, 3, 8}, {0, 5, 3, 0}, {8, 2, 3, 2}, {10, 2, 3, 3}, {18, 50, 3, 9},
    };
    for (const auto& c : cases) {
        model.setCaret(c.caret);
        EXPECT_EQ(model.topRowShowingCaret(c.top, c.rowsInView), c.wantTop) << c.caret;
    }
}

// Random edits of every kind, the rows compared after each with a layout
// made from scratch, for the stage font and for tables with wide glyphs and
// zero-width spaces.
TEST(EditorModelRandom, RowsNeverDriftFromAFreshLayout) {
    // A 'W' wider than a row, with spaces and dots of no width: a row can then hold any number of
    // bytes, and a single byte may overflow it. Code that guesses a row's length from its pixels
    // would go wrong here.
    GlyphAdvances wide = evenAdvances();
    wide['W'] = 90;
    wide[' '] = 0;
    wide['.'] = 0;
    const std::pair<const char*, GlyphAdvances> tables[] = {{"stage", stageAdvances()},
                                                            {"wide", wide}};
    // The NUL is added as a character because a literal passed as a C string ends at its first
    // NUL.
    const std::string alphabet = std::string("aaaaabbbcc     ..W|\t\n\n-\xA0\xAD") + '\0';
    std::mt19937 random(3);
    // Gives a number from 0 to n - 1, and 0 for n of 0, where the remainder would be a division by
    // zero.
    const auto below = [&](size_t n) { return n == 0 ? 0 : random() % n; };
    for (const auto& [tableName, advances] : tables) {
        EditorModel model(advances, editorWrapWidth);
        for (int op = 0; op < 6000; ++op) {
            // Mostly 0 to 3 bytes, as in typing, and one time in eight up to 59, which can change
            // several rows at once. The CR added now and then must never reach the stored text.
            std::string piece;
            for (size_t n = below(below(8) == 0 ? 60 : 4); n > 0; --n)
                piece += alphabet[below(alphabet.size())];
            if (below(10) == 0) piece += '\r';
            switch (below(14)) {
            case 0:
            case 1:
            case 2:
                model.type(piece);
                break;
            case 3:
                model.insert(piece);
                break;
            case 4:
                model.backspace();
                break;
            case 5:
                model.deleteForward();
                break;
            case 6:
                // Each end can be one past the size, so the model's limiting of positions is used
                // along the way. The two are independent, which gives selections in both
                // directions.
                model.select(below(model.size() + 2), below(model.size() + 2));
                break;
            case 7:
                model.setCaret(below(model.size() + 1));
                break;
            case 8:
                model.deleteLeadingRows(below(4));
                break;
            case 9:
                model.undo();
                break;
            case 10:
                model.redo();
                break;
            case 11:
                model.dropAt(below(model.size() + 1), piece);
                break;
            case 12:
                // Pages of 0 to 4 rows are tried, so a page of no rows comes up as well. Moves
                // change no text, but they leave carets and selections for later edits to act on.
                model.move(static_cast<Move>(below(12)), below(2) == 0, below(5));
                break;
            default:
                // Loading is rare because it replaces the text and clears the history; at equal
                // odds the model would seldom hold a long text or many undo steps.
                if (below(50) == 0)
                    model.load(piece + piece + piece);
                else
                    model.deleteSelection();
            }
            ASSERT_EQ(model.text().find('\r'), std::string::npos);
            ASSERT_EQ(rowsOf(model), referenceRows(model.text(), advances, editorWrapWidth))
                << tableName << " after op " << op;
            // Walks the rows to check that they cover the text with no gap or overlap. A row
            // starts where the one before ended, plus one byte if a line break lies between; a
            // wrapped row has no such byte.
            size_t position = 0;
            for (size_t row = 0; row < model.rowCount(); ++row) {
                ASSERT_EQ(model.rowStart(row), position) << tableName << " op " << op;
                position += model.rowLength(row);
                if (position < model.size() && model.text()[position] == '\n') ++position;
            }
            ASSERT_LE(model.caret(), model.size());
            ASSERT_LE(model.anchor(), model.size());
        }
    }
}

// Where each reference row starts: a row followed by a line break ends its
// line, any other is followed by its line's next row.
std::vector<size_t> referenceStarts(std::string_view text, const GlyphAdvances& advances) {
    std::vector<size_t> starts;
    size_t position = 0;
    for (const std::string& row : referenceRows(text, advances, editorWrapWidth)) {
        // The position is recorded before the row is added, so it is the row's start. In "a\nb"
        // the first row starts at 0 and ends at 1, where the break is skipped, so the second
        // starts at 2.
        starts.push_back(position);
        position += row.size();
        if (position < text.size() && text[position] == '\n') ++position;
    }
    return starts;
}

// With two rows re-wrapped eagerly, edits inside long lines leave the rest of
// the line to be laid out on demand. Queries of single rows and positions,
// and edits before, inside and across what is left, must all see the rows of
// a fresh layout.
TEST(EditorModelRandom, RowsLaidOutOnDemandAgreeWithAFreshLayout) {
    GlyphAdvances wide = evenAdvances();
    wide['W'] = 90;
    const std::pair<const char*, GlyphAdvances> tables[] = {{"stage", stageAdvances()},
                                                            {"wide", wide}};
    const std::string alphabet = "aaaaaaaaaaaaaaabbbbbbbbbcc|||iW  \n";
    std::mt19937 random(9);
    const auto below = [&](size_t n) { return n == 0 ? 0 : random() % n; };
    for (const auto& [tableName, advances] : tables) {
        std::string text;
        // The layout works on this string, which the test goes on changing, so the string is
        // declared first and outlives it. The last argument is the number of rows wrapped eagerly
        // after an edit; at 2, much of a long line is left for later.
        RowLayout rows(text, advances, editorWrapWidth, 2);
        for (int op = 0; op < 4000; ++op) {
            const size_t position = below(text.size() + 1);
            // Long enough for many rows past each edit, short enough to check.
            const size_t most = text.size() > 3000 ? 400 : 40;
            // The minimum keeps the removal within the text, and the + 1 lets it be nothing or
            // everything allowed. Beyond 3000 bytes up to 400 can go at once, which holds the text
            // near that size.
            const size_t removed = below(std::min(text.size() - position, most) + 1);
            std::string inserted;
            for (size_t n = below(below(6) == 0 ? 400 : 5); n > 0; --n)
                inserted += alphabet[below(alphabet.size())];
            // The order matters: aboutToEdit comes while the old text is still in place, then the
            // string changes, then edited is told how much went and came. edited gets only sizes,
            // so the text it is to lay out must already be the new one.
            rows.aboutToEdit(position);
            text.replace(position, removed, inserted);
            rows.edited(position, removed, inserted.size());

            const std::vector<size_t> want = referenceStarts(text, advances);
            // Half the probes just past the edit, where the unsettled row is.
            const size_t editRow = static_cast<size_t>(
                std::upper_bound(want.begin(), want.end(), position) - want.begin() - 1);
            // The first kind of probe can go up to one row past the end, and the second looks at
            // the edited row and the five after it. Either may name a row that does not exist, and
            // exists has to say so without a full count.
            const size_t row = below(2) == 0 ? below(want.size() + 2) : editRow + below(6);
            ASSERT_EQ(rows.exists(row), row < want.size()) << tableName << " op " << op;
            if (row < want.size()) {
                ASSERT_EQ(rows.start(row), want[row]) << tableName << " op " << op;
                // A row ends its line if it is the last, or if the byte just before the next row's
                // start is a line break. For a wrapped row, that byte is the row's own last one.
                const bool endsLine = row + 1 == want.size() || text[want[row + 1] - 1] == '\n';
                ASSERT_EQ(rows.endsLine(row), endsLine) << tableName << " op " << op;
            }
            // Only every third time, so that in the other rounds the rows are not also settled by
            // a lookup at a random position.
            if (op % 3 == 0) {
                const size_t probe = below(text.size() + 1);
                const size_t wantRow = static_cast<size_t>(
                    std::upper_bound(want.begin(), want.end(), probe) - want.begin() - 1);
                ASSERT_EQ(rows.rowOf(probe), wantRow) << tableName << " op " << op;
            }
            // Counting needs the whole text laid out, so doing it after each edit would leave the
            // next edit nothing unfinished to meet. Every 25 edits is still often enough to catch
            // rows that have drifted.
            if (op % 25 == 0) {
                ASSERT_EQ(rows.count(), want.size()) << tableName << " op " << op;
                for (size_t i = 0; i < want.size(); ++i)
                    ASSERT_EQ(rows.start(i), want[i]) << tableName << " op " << op;
            }
        }
    }
}

TEST(Sanitize, KeepsWhatWindows1252CanWriteAndOneBreakPerLineBreak) {
    // "\r\r\n\n" gives three breaks: a lone CR, a CR LF pair and a lone LF. U+0081 and U+009D keep
    // their values, since Windows-1252 assigns no other character to those bytes. A character
    // outside the set becomes one '?', however many bytes it would take in UTF-8.
    const struct {
        std::u32string in;
        std::string out;
    } cases[] = {
        {U"plain", "plain"},
        {U"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {U"\r\r\n\n", "\n\n\n"},
        {U"a\u2028b\u2029c\vd\fe\u0085f", "a\nb\nc\nd\ne\nf"},
        {U"\u2603\U0001F600", "??"},
        {U"\u00E4\u20AC\u2026\u0178", "\xE4\x80\x85\x9F"},
        {U"\u0101\u0080", "??"}, // U+0080 has no byte: 0x80 is the euro sign
        {U"\u0081\u009D", "\x81\x9D"},
        {std::u32string(1, U'\0') + U"\t\u00A0", std::string("\0\t\xA0", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitizeToCp1252(c.in), c.out);
}

TEST(Sanitize, Utf8BytesThatStartNoCharacterEachBecomeOneQuestionMark) {
    // A complete character that Windows-1252 lacks gives a single '?', as the four bytes of the
    // second case show, while a broken sequence gives one for each bad byte. Reading resumes at
    // the very next byte: in "\xE2\x28\xA1" the 0x28 is not swallowed as part of the broken
    // character and stays a '('.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC3\xA4\xE2\x82\xAC", "a\xE4\x80"},
        {"\xF0\x9F\x98\x80", "?"},
        {"\xFF\xC3", "??"},      // invalid, then cut short
        {"\xC0\xAF", "??"},      // overlong '/'
        {"\xED\xA0\x80", "???"}, // a surrogate
        {"\xE2\x82", "??"},      // cut short
        {"\xE2\x28\xA1", "?(?"},
        {"x\r\n\xE2\x80\xA8y", "x\n\ny"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(sanitizeUtf8ToCp1252(in), out) << in;
}

} // namespace
