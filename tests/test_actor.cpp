/*
 * Pins down how a Tbob works through its script. A tick performs the line at pc and then adds one
 * to pc, while perform runs a given line without that step. Commands set the position, picture or
 * bubble style, move pc, or add and remove script lines; other lines become the bubble's text. A
 * bad number or index raises an Exception and leaves pc where it was, so the next tick meets the
 * same failure. The tests build an actor with actorWith, drive it, and compare its fields or the
 * message from failureOf.
 */
#include "actors/vornUnit.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The pc is stored as given, even when it is negative or beyond the last line, so tests can start
// from states a script reaches only by jumping.
Tbob actorWith(const Lines& lines, int32_t pc = 0) {
    Tbob actor;
    for (const std::string& line : lines)
        actor.script.Add(line);
    actor.pc = pc;
    return actor;
}

Lines numbered(int count) {
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// The message of the failure a call raises, or "" when it succeeds.
template <class F> std::string failureOf(F&& call) {
    // Only Exception is turned into a message; anything else thrown goes on to the test framework.
    try {
        call();
    } catch (const Exception& failure) {
        return failure.Message;
    }
    return {};
}

TEST(Actor, StartsOffStageWithNothingToDo) {
    Tbob actor;
    EXPECT_EQ(actor.x, -32);
    EXPECT_EQ(actor.y, -32);
    EXPECT_EQ(actor.pict, 0);
    EXPECT_EQ(actor.text, "");
    EXPECT_EQ(actor.bubble, 0);
    EXPECT_EQ(actor.script.Count(), 0);
    EXPECT_EQ(actor.pc, 0);
}

// An empty script ends the tick before pc is looked at, so neither 7 counts as past the end nor -3
// as a bad index.
TEST(ActorTick, EmptyScriptKeepsPc) {
    Tbob actor;
    actor.pc = 7;
    actor.tick();
    EXPECT_EQ(actor.pc, 7);
    actor.pc = -3;
    actor.tick();
    EXPECT_EQ(actor.pc, -3);
}

// Index 3 is one past the last of three lines. The tick sets pc to 0, performs "hupp!" and steps
// on to 1, all in one go.
TEST(ActorTick, PastTheEndStartsAgainAtTheTop) {
    Tbob actor = actorWith({"hupp!", "b", "c"}, 3);
    actor.tick();
    EXPECT_EQ(actor.text, "hupp!");
    EXPECT_EQ(actor.pc, 1);
}

// Only a pc past the end goes back to the top. A negative one is used as an index and fails before
// anything is changed, so waiting does not cure it.
TEST(ActorTick, NegativePcFailsEveryTickAndChangesNothing) {
    Tbob actor = actorWith({"a"}, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(failureOf([&] { actor.tick(); }), "List index out of bounds (-1)");
        EXPECT_EQ(actor.pc, -1);
        EXPECT_EQ(actor.text, "");
    }
    // Clearing stops the failures only while the script stays empty.
    actor.script.Clear();
    actor.tick();
    actor.script.Add("x");
    EXPECT_EQ(failureOf([&] { actor.tick(); }), "List index out of bounds (-1)");
}

struct GotoCase {
    const char* line;
    int scriptSize;
    const char* bubble;
    int32_t pcAfter; // after the goto's own tick
    int nextIndex;   // the line the following tick performs, -1 when it fails
};

class ActorGoto : public ::testing::TestWithParam<GotoCase> {};

// A goto stores its number less two and shows that value, and the tick's own step adds one. "goto
// 10" shows 8 and leaves pc at 9, the zero-based index of the tenth line.
TEST_P(ActorGoto, LandsOnTheNthLine) {
    const GotoCase& c = GetParam();
    Lines lines = numbered(c.scriptSize);
    // Needs a scriptSize of at least 1. The other lines keep their "line i" texts, which tell
    // where the goto landed.
    lines[0] = c.line;
    Tbob actor = actorWith(lines);
    actor.tick();
    EXPECT_EQ(actor.text, c.bubble);
    EXPECT_EQ(actor.pc, c.pcAfter);
    if (c.nextIndex < 0) {
        EXPECT_EQ(failureOf([&] { actor.tick(); }),
                  "List index out of bounds (" + std::to_string(c.pcAfter) + ")");
    } else {
        // Landing on the first line performs the goto itself again.
        actor.tick();
        // Index 0 is reached in two ways: directly by "goto 1", or by starting over when pc is
        // past the end. "goto 21" leaves pc at 20 in a script of 20 lines, so the next tick
        // performs the goto again.
        EXPECT_EQ(actor.text, c.nextIndex == 0 ? c.bubble : lines[c.nextIndex]);
        EXPECT_EQ(actor.pc, c.nextIndex == 0 ? c.pcAfter : c.nextIndex + 1);
    }
}

// Extra spaces before the number are accepted, and $ marks a hexadecimal one: $10 is 16, shown as
// 14, with pc at 15. Targets below 1 give a negative pc, which fails on the next tick.
INSTANTIATE_TEST_SUITE_P(Landings, ActorGoto,
                         ::testing::Values(GotoCase{"goto 10", 20, "going to8", 9, 9},
                                           GotoCase{"goto  10", 20, "going to8", 9, 9},
                                           GotoCase{"goto 1", 20, "going to-1", 0, 0},
                                           GotoCase{"goto 2", 20, "going to0", 1, 1},
                                           GotoCase{"goto 21", 20, "going to19", 20, 0},
                                           GotoCase{"goto 99", 20, "going to97", 98, 0},
                                           GotoCase{"goto 0", 20, "going to-2", -1, -1},
                                           GotoCase{"goto -5", 20, "going to-7", -6, -1},
                                           GotoCase{"goto $10", 20, "going to14", 15, 15}));

// A keyword counts only at the very start of the line. The argument begins right after the four
// letters, so the message quotes the separating space too. The number is converted before text or
// pc is written.
TEST(ActorGoto, LeadingSpaceIsTextAndTrailingSpaceFails) {
    Tbob shown = actorWith({" goto 10", "b"});
    shown.tick();
    EXPECT_EQ(shown.text, " goto 10");
    EXPECT_EQ(shown.pc, 1);

    Tbob failing = actorWith({"goto 10 ", "b"});
    failing.text = "before";
    EXPECT_EQ(failureOf([&] { failing.tick(); }), "' 10 ' is not a valid integer value");
    EXPECT_EQ(failing.pc, 0);
    EXPECT_EQ(failing.text, "before");
}

// -2147483648 less two wraps to 2147483646, and the tick's step makes it 2147483647, the largest
// pc.
TEST(ActorGoto, WrapsAtTheLowestNumber) {
    Tbob actor = actorWith({"goto -2147483648"});
    actor.tick();
    EXPECT_EQ(actor.text, "going to2147483646");
    EXPECT_EQ(actor.pc, 2147483647);
    actor.tick(); // past the end: back to the top
    EXPECT_EQ(actor.pc, 2147483647);
}

// gosub takes no argument: it leaves pc at 13, the index of the fourteenth line, wherever it
// stands in the script.
TEST(ActorGosub, GoesToTheFourteenthLine) {
    Lines lines = numbered(20);
    lines[0] = "gosub";
    Tbob actor = actorWith(lines);
    actor.tick();
    EXPECT_EQ(actor.pc, 13);
    actor.tick();
    EXPECT_EQ(actor.text, "line 13");

    // With 13 lines or fewer the next tick starts at the top.
    Tbob shortScript = actorWith({"b", "gosub"}, 1);
    shortScript.tick();
    EXPECT_EQ(shortScript.pc, 13);
    shortScript.tick();
    EXPECT_EQ(shortScript.text, "b");
    EXPECT_EQ(shortScript.pc, 1);
}

// One actor goes through the steps in order, so a row also shows what the line before left behind:
// "think" after "banannas" changes the style and keeps the text. Commands match whole lines and
// exact case, so " say" and "Nop" are texts, while an empty line clears the text.
TEST(ActorPerform, StylesAndTexts) {
    struct Step {
        const char* line;
        const char* text;
        int bubble;
    };
    const Step steps[] = {
        {"banannas", "banannas", 0},   {"think", "banannas", 1}, {"say", "banannas", 0},
        {"hupp!", "hupp!", 0},         {"nop", "hupp!", 0},      {"", "", 0},
        {" say", " say", 0},           {"Nop", "Nop", 0},        {"goto", "goto", 0},
        {"clear all", "clear all", 0}, {"xpos", "xpos", 0},      {"pict 5x", "pict 5x", 0},
    };
    Tbob actor;
    for (const Step& step : steps) {
        // This row's line raises an error, so its text and bubble columns are not compared.
        if (std::string(step.line) == "pict 5x") {
            EXPECT_EQ(failureOf([&] { actor.perform(step.line); }),
                      "' 5x' is not a valid integer value");
            continue;
        }
        actor.perform(step.line);
        EXPECT_EQ(actor.text, step.text) << step.line;
        EXPECT_EQ(actor.bubble, step.bubble) << step.line;
    }
}

TEST(ActorPerform, FiveCharacterKeywordsAloneAreBubbleTexts) {
    // Each keyword with its space is five characters, a short text; only a
    // longer line carries an argument.
    for (const char* line : {"goto ", "xpos ", "ypos ", "pict ", "popn "}) {
        // The line sits in the middle so that a jump or a removed line would show in pc or in the
        // line count.
        Tbob actor = actorWith({"a", line, "b"}, 1);
        // Starting from 3 makes a blank argument read as 0 visible.
        actor.x = actor.y = 3;
        actor.tick();
        EXPECT_EQ(actor.text, line);
        EXPECT_EQ(actor.pc, 2) << line;
        EXPECT_EQ(actor.x, 3);
        EXPECT_EQ(actor.y, 3);
        EXPECT_EQ(actor.pict, 0);
        EXPECT_EQ(actor.script.Count(), 3) << line;
    }
}

TEST(ActorPerform, AFailedConversionLeavesEveryField) {
    for (const char* line : {"ypos 1x", "pict 1x", "xpos 1x"}) {
        Tbob actor;
        actor.x = 11, actor.y = 22, actor.pict = 3;
        EXPECT_EQ(failureOf([&] { actor.perform(line); }), "' 1x' is not a valid integer value");
        EXPECT_EQ(actor.x, 11) << line;
        EXPECT_EQ(actor.y, 22) << line;
        EXPECT_EQ(actor.pict, 3) << line;
    }
}

// The rows share one actor, so each also expects the values set by the rows before it. The
// prefixes $, x and 0x all mean hexadecimal: 1F is 31 in each form. Frame numbers are stored
// without a range check, even 99 and -1.
TEST(ActorPerform, PositionsAndFrames) {
    struct Case {
        const char* line;
        int32_t x, y, pict;
    };
    const Case cases[] = {
        {"xpos  -7", -7, 0, 0},   {"xpos +7", 7, 0, 0},
        {"ypos $1F", 7, 31, 0},   {"ypos x1F", 7, 31, 0},
        {"pict 0x1f", 7, 31, 31}, {"pict 99", 7, 31, 99},
        {"pict -1", 7, 31, -1},   {"xpos -2147483648", INT32_MIN, 31, -1},
    };
    Tbob actor;
    actor.x = actor.y = 0;
    for (const Case& c : cases) {
        actor.perform(c.line);
        EXPECT_EQ(actor.x, c.x) << c.line;
        EXPECT_EQ(actor.y, c.y) << c.line;
        EXPECT_EQ(actor.pict, c.pict) << c.line;
    }
}

// Bad arguments are a sign before $, a space after the sign, a trailing space, a number one above
// the 32-bit maximum, trailing letters, and nothing but spaces. Each line has six characters or
// more, since a shorter one would be bubble text.
TEST(ActorPerform, BadArgumentsChangeNothingAndRecur) {
    const char* bad[] = {"xpos -$1F", "xpos - 7", "xpos 7 ", "xpos 2147483648",
                         "xpos  1x",  "popn x",   "goto  ",  "pict      "};
    for (const char* line : bad) {
        Tbob actor = actorWith({"a", "b", line, "c"}, 2);
        actor.x = 5;
        actor.text = "keep";
        // The second round shows that the failed line is tried again, because pc stays at 2.
        for (int i = 0; i < 2; ++i) {
            const std::string message = failureOf([&] { actor.tick(); });
            EXPECT_EQ(message,
                      "'" + std::string(line).substr(4) + "' is not a valid integer value");
            EXPECT_EQ(actor.pc, 2) << line;
            EXPECT_EQ(actor.x, 5);
            EXPECT_EQ(actor.text, "keep");
            EXPECT_EQ(actor.script.Count(), 4);
        }
        // Replacing the script lets the actor go on from the same index.
        actor.script.Clear();
        for (const char* l : {"one", "two", "three"})
            actor.script.Add(l);
        actor.tick();
        EXPECT_EQ(actor.text, "three");
    }
}

// "left" appends four lines behind itself, and the actor runs into them because "left" is the last
// line. The target, 100 - 6 = 94, is worked out when "left" is performed. At the end "popn 3"
// removes all four lines, itself included, and leaves pc at 6, past the two lines that remain.
TEST(ActorMove, RoutineRemovesItself) {
    Tbob actor = actorWith({"nop", "left"});
    actor.x = 100;
    actor.tick();
    actor.tick();
    EXPECT_EQ(actor.script.Lines(),
              (Lines{"nop", "left", "pict 1", "xpos 94", "pict 0", "popn 3"}));
    actor.tick();
    EXPECT_EQ(actor.pict, 1);
    actor.tick();
    EXPECT_EQ(actor.x, 94);
    actor.tick();
    actor.tick();
    EXPECT_EQ(actor.pict, 0);
    EXPECT_EQ(actor.script.Lines(), (Lines{"nop", "left"}));
    EXPECT_EQ(actor.pc, 6);
    actor.tick();
    EXPECT_EQ(actor.pc, 1) << "the next tick starts at nop";
    // Six ticks make one full round from pc 1: left, the four routine lines, then nop.
    for (int i = 0; i < 6; ++i)
        actor.tick();
    EXPECT_EQ(actor.x, 88) << "each loop moves six more pixels";
}

// The scripts start empty, so the routine is all they hold. Up lowers y and down raises it, by the
// same six pixels as the sideways moves.
TEST(ActorMove, EachDirection) {
    struct Case {
        const char* command;
        const char* positionLine;
    };
    const Case cases[] = {
        {"left", "xpos 44"}, {"right", "xpos 56"}, {"up", "ypos 14"}, {"down", "ypos 26"}};
    for (const Case& c : cases) {
        Tbob actor;
        actor.x = 50;
        actor.y = 20;
        actor.perform(c.command);
        EXPECT_EQ(actor.script.Lines(), (Lines{"pict 1", c.positionLine, "pict 0", "popn 3"}));
    }
}

// Both commands read x while it is still 100, so both routines lead to 94 and not to 94 and then
// 88.
TEST(ActorMove, TwoMovesBeforeTheFirstRuns) {
    Tbob actor = actorWith({"left", "left"});
    actor.x = 100;
    actor.tick();
    actor.tick();
    const Lines routine{"pict 1", "xpos 94", "pict 0", "popn 3"};
    Lines expected{"left", "left"};
    expected.insert(expected.end(), routine.begin(), routine.end());
    expected.insert(expected.end(), routine.begin(), routine.end());
    EXPECT_EQ(actor.script.Lines(), expected);
    for (int i = 0; i < 4; ++i)
        actor.tick();
    // The first routine's popn took the second routine; the first stays for good.
    expected.resize(6);
    EXPECT_EQ(actor.script.Lines(), expected);
}

// Each routine is four lines with the position second, so the two positions are at indexes 1 and
// 5. INT32_MIN - 6 wraps to 2147483642 and INT32_MAX + 6 to -2147483643.
TEST(ActorMove, WrapsAtTheLimits) {
    Tbob actor;
    actor.x = INT32_MIN;
    actor.perform("left");
    EXPECT_EQ(actor.script.Get(1), "xpos 2147483642");
    actor.y = INT32_MAX;
    actor.perform("down");
    EXPECT_EQ(actor.script.Get(5), "ypos -2147483643");
}

// "popn n" removes n + 1 lines from the end: one for 0, two for 1, none for a negative n. Asking
// for more than there are empties the script first and then fails at index -1, so that failure
// does change the script. The largest n must not wrap when one is added, or nothing would be
// removed.
TEST(ActorPopn, TakesLinesFromTheEnd) {
    struct Case {
        Lines script;
        const char* line; // performed as the first line
        Lines after;
        const char* failure;
    };
    const Case cases[] = {
        {{"popn 0", "b", "c"}, "popn 0", {"popn 0", "b"}, ""},
        {{"popn 1", "b", "c"}, "popn 1", {"popn 1"}, ""},
        {{"popn -1", "b"}, "popn -1", {"popn -1", "b"}, ""},
        {{"popn 5", "b", "c", "d"}, "popn 5", {}, "List index out of bounds (-1)"},
        {{"popn 2147483647", "b"}, "popn 2147483647", {}, "List index out of bounds (-1)"},
        {{"popn -2147483648", "b"}, "popn -2147483648", {"popn -2147483648", "b"}, ""},
    };
    for (const Case& c : cases) {
        Tbob actor = actorWith(c.script);
        EXPECT_EQ(failureOf([&] { actor.tick(); }), c.failure) << c.line;
        EXPECT_EQ(actor.script.Lines(), c.after) << c.line;
        // An empty failure text means the tick succeeded and pc moved on; after a failure it is
        // still 0.
        EXPECT_EQ(actor.pc, *c.failure ? 0 : 1) << c.line;
    }
}

// "clear" runs at index 4 and the tick still steps pc to 5. Lines added later are therefore
// entered in the middle.
TEST(ActorClear, KeepsPcAndTheRest) {
    Tbob actor = actorWith({"a", "b", "c", "d", "clear"}, 4);
    actor.text = "shown";
    actor.bubble = 1;
    actor.tick();
    EXPECT_EQ(actor.script.Count(), 0);
    EXPECT_EQ(actor.pc, 5);
    EXPECT_EQ(actor.text, "shown");
    EXPECT_EQ(actor.bubble, 1);
    for (int i = 0; i < 10; ++i)
        actor.script.Add("n" + std::to_string(i));
    actor.tick();
    EXPECT_EQ(actor.text, "n5") << "the next tick performs index 5, not the first line";
}

// The bubble shows the number after the first wrap. The second wrap makes pc negative, so the next
// tick fails where a large pc would have started over.
TEST(ActorTick, PcWrapsAtTheTopOfTheRange) {
    Tbob actor = actorWith({"goto -2147483647", "b"});
    actor.tick(); // pc := -2147483649 wraps to 2147483647, +1 wraps to INT32_MIN
    EXPECT_EQ(actor.text, "going to2147483647");
    EXPECT_EQ(actor.pc, INT32_MIN);
    EXPECT_EQ(failureOf([&] { actor.tick(); }), "List index out of bounds (-2147483648)");
}

TEST(ActorSet, SetxAndSety) {
    Tbob actor;
    actor.setx(12);
    actor.sety(-4);
    EXPECT_EQ(actor.x, 12);
    EXPECT_EQ(actor.y, -4);
}

} // namespace
