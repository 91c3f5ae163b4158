/*
 * Follows the embedded built-in script through three stages: its bytes and lines, the editor it is
 * loaded into, and the four actors' scripts that the parse fills. The text tests work on
 * builtinBytes and builtinLines alone, while the editor and parse tests use a form running on a
 * virtual clock. The expected functions spell out each actor's script in full, and vorn's takes
 * its greeting names from the file. Row numbers are zero-based, and tests that index rows first
 * assert the line count, since a shorter file would be read past its end.
 */
#include "BuiltinScript.h"

#include "actors/vornUnit.h"
#include "desktop/QtText.h"
#include "platform/Memo.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QFile>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The rows run from 0 to 184.
constexpr int builtinLineCount = 185;
const std::string rule(19, '-');

// A line that is empty or all spaces counts as its whole length, which is how the greeting test
// notices a missing name.
int leadingSpaces(const std::string& line) {
    return static_cast<int>(line.find_first_not_of(' ') == std::string::npos
                                ? line.size()
                                : line.find_first_not_of(' '));
}

// Empty text is not a number. The characters go through unsigned char because isdigit is undefined
// for negative values, which bytes such as 0xE4 can be as plain char.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

Lines repeated(const std::string& line, int times) {
    return Lines(static_cast<size_t>(times), line);
}

// Takes the front by value and extends that copy, so a chain of + joins lists without changing its
// operands.
Lines operator+(Lines front, const Lines& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// The greeting names of vorn's block: line and the spaces before the name.
struct Greeting {
    int line;
    int spaces;
};
// The missing rows 78, 79, 81 and 82 hold empty lines and style commands, which expectedVorn
// writes out between the names.
constexpr std::array<Greeting, 17> greetings{{{68, 0},
                                              {69, 3},
                                              {70, 3},
                                              {71, 1},
                                              {72, 3},
                                              {73, 1},
                                              {74, 0},
                                              {75, 2},
                                              {76, 1},
                                              {77, 4},
                                              {80, 1},
                                              {83, 2},
                                              {84, 1},
                                              {85, 1},
                                              {86, 1},
                                              {87, 1},
                                              {88, 2}}};

const std::array<const char*, 13> dispatcherKeywords{
    "freeze", "run",       "vorn", "rollergirl", "oddball", "superman", "none",
    "all",    "all clear", "bow",  "cheer",      "jump",    "missjump"};
const std::array<const char*, 9> commandWords{"think", "say", "gosub", "nop",  "left",
                                              "right", "up",  "down",  "clear"};
const std::array<const char*, 5> argumentPrefixes{"goto ", "xpos ", "ypos ", "pict ", "popn "};

// Compares whole lines, so a word behind a space, such as " freeze" in the header, does not match.
bool isKeywordOrCommand(const std::string& line) {
    const auto equal = [&](const char* word) { return line == word; };
    return std::any_of(dispatcherKeywords.begin(), dispatcherKeywords.end(), equal) ||
           std::any_of(commandWords.begin(), commandWords.end(), equal);
}

// Six characters are the five of the prefix and at least one of argument; the prefix alone is
// bubble text.
bool hasArgumentPrefix(const std::string& line) {
    return line.size() >= 6 &&
           std::any_of(argumentPrefixes.begin(), argumentPrefixes.end(),
                       [&](const char* prefix) { return line.starts_with(prefix); });
}

// vorn's script after parsing the unchanged text; the greeting names are ours
// to choose, so they come from the file (their form is checked on its own).
Lines expectedVorn(const Lines& file) {
    // Both ends are inclusive, hence the + 1. The file must reach row 88, so callers check its
    // length first.
    const auto names = [&](int first, int last) {
        return Lines(file.begin() + first, file.begin() + last + 1);
    };
    // Indexes here are not file rows: the first name, row 68, lands at index 14, and "goto 10"
    // from row 114 at index 60. That goto leads back to index 9, among the pauses before the
    // names, so the loop repeats the greetings but not the opening lines.
    return Lines{"say", "i love gliv", "greetings", "nop", "flyes out", "nop", "     to"} +
           repeated("nop", 6) + Lines{"say"} + names(68, 77) + Lines{"", "think"} + names(80, 80) +
           Lines{"say", ""} + names(83, 88) +
           Lines{"",    "think",   "and the",  "nice", "girls",      "in the",   "cafeteria",
                 "",    "     =D", "",         "say",  "and all at", "nop",      "  GLIV",
                 "nop", "nop",     "think",    "",     "i love you", "     all", "",
                 "nop", "say",     "! GLIV !", "nop",  "goto 10",    ""};
}

Lines expectedSuperman() {
    // The bars grow in uneven steps up to 29, the longest that stays on one row of the editor; 30
    // would wrap and arrive as two lines.
    Lines meter;
    for (const int bars : {1, 2, 3, 4, 5, 8, 11, 14, 19, 25, 29})
        meter.push_back(std::string(static_cast<size_t>(bars), '|'));
    // Umlauts are written as single Windows-1252 bytes. A hex escape takes in every hex digit that
    // follows, which works here because the next letters are r and t; an a to f would need the
    // literal split.
    return Lines{"nop",
                 "think",
                 "ready for",
                 "nop",
                 "nop",
                 "takeoff!",
                 "",
                 "nop",
                 "nop",
                 "say",
                 "  hur bra \xE4r  ",
                 "  hur bra \xE4r ",
                 "  hur bra \xE4r ",
                 "  hur bra \xE4r"} +
           repeated("      gliv", 4) +
           Lines{"think", "?    gliv    ?", "??  gliv  ??",  "???gliv???", "        ?",
                 "",      "think",          "min        max"} +
           meter +
           Lines{"",
                 "say",
                 " J\xE4ttebra !!!",
                 " J\xC4ttebra !!!",
                 " J\xE4Ttebra !!!",
                 " J\xE4tTebra !!!",
                 " J\xE4ttEbra !!! ",
                 " J\xE4tteBra !!!",
                 " J\xE4ttebRa !!!",
                 " J\xE4ttebrA !!!",
                 "",
                 "think",
                 "      =D",
                 "      =D",
                 "     :=D",
                 "      =D",
                 "     :=D",
                 "      =D",
                 "      =D",
                 "      =D",
                 ""};
}

// The file has single rows for jump, bow and missjump, and the parse replaces each with a block of
// lines: 11, 3 and 15. With the two lines before and six after them that makes 37.
Lines expectedRollergirl() {
    const Lines jump{"",       "pict 9", "pict 10", "say",    "hupp!", "pict 4",
                     "pict 3", "pict 2", "",        "pict 8", "pict 0"};
    const Lines bow{"pict 0", "pict 12", "pict 0"};
    const Lines missjump{"",       "pict 9", "pict 10", "pict 4", "pict 3",
                         "think",  "oops",   "...",     "pict 5", "",
                         "pict 6", "pict 5", "pict 6",  "pict 7", "pict 0"};
    return Lines{"think", "i like nerds"} + jump + bow + missjump +
           Lines{"say", "banannas", "nop", "nop", "nop", ""};
}

// "think" sets only the bubble style, so it can stand well ahead of "gliv", the text that is shown
// in it.
Lines expectedOddball() {
    return {"nop",  "pict 3", "think", "pict 0", "pict 3", "pict 0", "pict 4",
            "gliv", "pict 0", "",      "pict 2", "pict 0", "pict 2", "pict 0"};
}

// Each test gets a form of its own, so a parse in one test leaves no lines in the scripts of
// another.
class BuiltinForm : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the clock also outlives the form that was given
    // it.
    VirtualClock clock; // before the form, so that no real timer exists
    TForm1 form{clock};
    // A separate copy of the lines, still there after the parse has emptied the editor.
    const Lines file = builtinLines();
};

// ---------------------------------------------------------------- the text

TEST(BuiltinText, IsWindows1252LinesEachEndedByOneLineFeed) {
    const QByteArray bytes = builtinBytes();
    ASSERT_FALSE(bytes.isEmpty()) << "script/builtin.txt is not embedded";
    // Counting line feeds gives the number of lines only because the last line is ended by one
    // too, as the next check makes sure.
    EXPECT_EQ(bytes.count('\n'), builtinLineCount);
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.contains('\r'));
    // UTF-8 would spell the umlauts as two bytes each, starting with 0xC3.
    EXPECT_FALSE(bytes.contains('\xC3'));
    // Superman's block accounts for all of them: four "hur bra" lines and seven of the eight that
    // follow the meter. The eighth has the capital, 0xC4, counted below.
    EXPECT_EQ(bytes.count('\xE4'), 11);
    EXPECT_EQ(bytes.count('\xC4'), 1);
}

// Lists the rows whose wording is fixed. Leading and trailing spaces are part of it, as in "
// PARSE! ". The space before each entry of the command list also keeps the parse from taking it
// for a command.
TEST(BuiltinText, FixedLinesOfHeaderAndCreditsAreExact) {
    const Lines file = builtinLines();
    ASSERT_EQ(file.size(), size_t{builtinLineCount});
    struct Row {
        int line;
        std::string text;
    };
    std::vector<Row> rows{{2, ""},
                          {3, "party buggs"},
                          {4, "  included"},
                          {5, ""},
                          {6, "program and"},
                          {7, "graphics by"},
                          {9, rule},
                          {10, "STARRING"},
                          {11, "      vorn"},
                          {12, "   rollergirl"},
                          {13, " superman"},
                          {14, "     and"},
                          {15, "   oddball"},
                          {16, rule},
                          {17, "GO FOR IT"},
                          {18, "    CLICK"},
                          {19, "   PARSE! "},
                          {20, rule},
                          {21, " commands"},
                          {22, rule},
                          {41, "- nothing -"},
                          {42, rule},
                          {43, " enjoy!!!"},
                          {55, "vorn"},
                          {116, "superman"},
                          {166, "rollergirl"},
                          {167, "jump"},
                          {168, "bow"},
                          {169, "missjump"},
                          {176, "cheer"},
                          {177, "none"},
                          {178, ""},
                          {181, ""},
                          {182, "program and"},
                          {183, "graphics by"},
                          {184, "      vorn"}};
    const std::array<const char*, 18> commandList{
        " jump",   " missjump", " bow",    " cheer", " say",   " think ",
        " freeze", " run",      " goto n", " gosub", " popn",  " nop",
        " up",     " down",     " left",   " right", " clear", " clear all"};
    // Entry i belongs on row 23 + i: " jump" on 23 and " clear all" on 40, just before "- nothing
    // -".
    for (size_t i = 0; i < commandList.size(); ++i)
        rows.push_back({23 + static_cast<int>(i), commandList[i]});
    for (int line = 44; line <= 54; ++line)
        rows.push_back({line, ""});

    for (const Row& row : rows)
        EXPECT_EQ(file[static_cast<size_t>(row.line)], row.text) << "line " << row.line;
}

// These rows may change their wording, so only lengths, spacing and agreement between rows are
// checked.
TEST(BuiltinText, LinesGivenByRoleKeepTheirForm) {
    const Lines file = builtinLines();
    ASSERT_EQ(file.size(), size_t{builtinLineCount});

    // The event's name and year, two spaces apart, and written together at the end.
    const std::string& event = file[0];
    ASSERT_EQ(event.size(), 10u);
    // Finds the first pair of spaces. A third space would end up in the year and fail the digit
    // check.
    const size_t gap = event.find("  ");
    ASSERT_NE(gap, std::string::npos);
    const std::string name = event.substr(0, gap);
    const std::string year = event.substr(gap + 2);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(leadingSpaces(name), 0);
    EXPECT_TRUE(allDigits(year)) << event;
    EXPECT_EQ(file[179], name + year);
    // Ten characters less the two of the gap.
    EXPECT_EQ(file[179].size(), 8u);

    // The competition's name, the same at both ends.
    EXPECT_EQ(file[1].size(), 10u);
    EXPECT_EQ(leadingSpaces(file[1]), 0);
    EXPECT_EQ(file[180], file[1]);

    // A person's name behind two spaces.
    EXPECT_EQ(file[8].size(), 10u);
    EXPECT_EQ(leadingSpaces(file[8]), 2);
}

// Every greeting shows as bubble text: it is no keyword, no command word and
// has no argument prefix, so a greeting behind spaces keeps its spaces.
TEST(BuiltinText, EveryGreetingIsPlainBubbleText) {
    const Lines file = builtinLines();
    ASSERT_EQ(file.size(), size_t{builtinLineCount});
    for (const Greeting greeting : greetings) {
        const std::string& line = file[static_cast<size_t>(greeting.line)];
        SCOPED_TRACE("line " + std::to_string(greeting.line) + " \"" + line + "\"");
        EXPECT_EQ(leadingSpaces(line), greeting.spaces);
        EXPECT_LT(static_cast<size_t>(greeting.spaces), line.size()) << "no name";
        EXPECT_NE(line.back(), ' ');
        EXPECT_FALSE(isKeywordOrCommand(line));
        EXPECT_FALSE(hasArgumentPrefix(line));

        // The single "nop" is there to be lost or added to if a greeting acted as a command. The
        // pc stays at 0 because perform, unlike tick, does not step on.
        Tbob actor;
        actor.script.Add("nop");
        actor.perform(line);
        EXPECT_EQ(actor.text, line);
        EXPECT_EQ(actor.pc, 0);
        EXPECT_EQ(actor.script.Lines(), Lines{"nop"});
    }
}

// Row 114 is vorn's "goto 10". The header's " goto n" begins with a space and so does not count.
TEST(BuiltinText, OnlyVornsJumpCarriesAnArgumentPrefix) {
    const Lines file = builtinLines();
    ASSERT_EQ(file.size(), size_t{builtinLineCount});
    std::vector<int> prefixed;
    for (int line = 0; line < builtinLineCount; ++line)
        if (hasArgumentPrefix(file[static_cast<size_t>(line)])) prefixed.push_back(line);
    EXPECT_EQ(prefixed, std::vector<int>{114});
}

// ---------------------------------------------------------------- the editor

TEST_F(BuiltinForm, EditorOpensWithEveryLineOnARowOfItsOwn) {
    ASSERT_EQ(file.size(), size_t{builtinLineCount});
    // lineCount counts rows after wrapping, so matching the file's line count means that no line
    // was broken in two.
    ASSERT_EQ(form.Memo1.lineCount(), size_t{builtinLineCount});
    for (int row = 0; row < builtinLineCount; ++row)
        EXPECT_EQ(form.Memo1.line(size_t(row)), file[static_cast<size_t>(row)]) << "row " << row;

    // The bytes come through unchanged, line feeds included, and the caret starts behind the last
    // of them.
    EXPECT_EQ(form.Memo1.text(), builtinBytes().toStdString());
    EXPECT_EQ(form.Memo1.caret(), form.Memo1.size());
}

// Guards the row check above: the editor does wrap, so a meter one bar longer
// than superman's longest would reach him as two lines.
TEST_F(BuiltinForm, MeterOneBarLongerWouldWrap) {
    // The final line feed adds no row of its own, so the second row can only come from wrapping.
    form.Memo1.load(std::string(30, '|') + "\n");
    EXPECT_EQ(form.Memo1.lineCount(), 2u);
}

// ---------------------------------------------------------------- the parse

TEST_F(BuiltinForm, ParseFillsTheFourScriptsAndEmptiesTheEditor) {
    ASSERT_EQ(file.size(), size_t{builtinLineCount});
    form.parselineExecute();

    EXPECT_EQ(form.bobvorn->script.Lines(), expectedVorn(file));
    EXPECT_EQ(form.bobsuper->script.Lines(), expectedSuperman());
    EXPECT_EQ(form.bobgirl->script.Lines(), expectedRollergirl());
    EXPECT_EQ(form.bobodd->script.Lines(), expectedOddball());
    // The counts are written as plain numbers because part of vorn's expected script is cut from
    // the file itself and would shrink or grow along with a mistake there.
    EXPECT_EQ(form.bobvorn->script.Count(), 62);
    EXPECT_EQ(form.bobsuper->script.Count(), 58);
    EXPECT_EQ(form.bobgirl->script.Count(), 37);
    EXPECT_EQ(form.bobodd->script.Count(), 14);

    EXPECT_TRUE(form.Memo1.text().empty());
    // The state after the "none" on row 177; the credits behind that row appear in none of the
    // four scripts.
    EXPECT_EQ(form.selected, 5);
    // The header's " freeze" and " run" are text, not the beat switch.
    EXPECT_TRUE(form.beat.Enabled());
    // Nothing is performed during the parse.
    for (const Tbob* actor :
         {form.bobvorn.get(), form.bobsuper.get(), form.bobgirl.get(), form.bobodd.get()}) {
        EXPECT_EQ(actor->pc, 0);
        EXPECT_EQ(actor->text, "");
    }
}

// The first parse empties the editor, so the second has no lines to hand out. Without that, every
// block would be appended twice.
TEST_F(BuiltinForm, SecondParseRightAwayChangesNothing) {
    form.parselineExecute();
    // Copies the lines of all four scripts, so the second parse cannot alter the list it is
    // compared with.
    const auto snapshot = [&] {
        std::vector<Lines> scripts;
        for (const Tbob* actor :
             {form.bobvorn.get(), form.bobsuper.get(), form.bobgirl.get(), form.bobodd.get()})
            scripts.push_back(actor->script.Lines());
        return scripts;
    };
    const std::vector<Lines> before = snapshot();

    form.parselineExecute();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(form.selected, 5);
    EXPECT_TRUE(form.beat.Enabled());
    EXPECT_TRUE(form.Memo1.text().empty());
}

} // namespace
