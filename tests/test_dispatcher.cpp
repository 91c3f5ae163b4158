/*
 * Checks how the editor's text is handed out to the scripts of four actors, and which lines act as
 * commands instead. Most tests load text into Memo1, call parselineExecute, and compare the
 * scripts, the chosen target and what is left in the editor. The target, form.selected, carries
 * over from one parse to the next: 0 is all four, 1 vorn, 2 rollergirl, 3 superman, 4 oddball and
 * 5 nobody. Timers run on a virtual clock, so time passes only when a test advances it.
 */
#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "platform/Sanitize.h"
#include "platform/VirtualClock.h"
#include "stage/Routines.h"
#include "stage/Unit1.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Lines = std::vector<std::string>;

template <size_t N> Lines lines(const std::array<const char*, N>& routine) {
    return Lines(routine.begin(), routine.end());
}

// The stage on virtual time, with every script emptied so a parse's effect is
// the whole script.
struct Parse : ::testing::Test {
    // Declared before form, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the clock is there for the form's whole life.
    VirtualClock clock;
    TForm1 form{clock};

    Parse() {
        for (Tbob* actor : actors())
            actor->script.Clear();
    }
    // The form keeps ownership; these pointers are good only as long as it lives.
    std::vector<Tbob*> actors() {
        return {form.bobvorn.get(), form.bobgirl.get(), form.bobsuper.get(), form.bobodd.get()};
    }
    // The text as a paste brings it into the editor.
    void parse(std::string_view utf8) {
        form.Memo1.load(sanitizeUtf8ToCp1252(utf8));
        form.parselineExecute();
    }
    std::map<std::string, Lines> scripts() {
        return {{"vorn", form.bobvorn->script.Lines()},
                {"rollergirl", form.bobgirl->script.Lines()},
                {"superman", form.bobsuper->script.Lines()},
                {"oddball", form.bobodd->script.Lines()}};
    }
};

struct Case {
    const char* name;
    const char* text;
    int selectedBefore;
    std::map<std::string, Lines> scripts; // actors left out get nothing
    int selectedAfter;
};

class Parses : public Parse, public ::testing::WithParamInterface<Case> {};

TEST_P(Parses, RouteEveryLineAndEmptyTheEditor) {
    const Case& c = GetParam();
    form.selected = c.selectedBefore;
    parse(c.text);
    // Starts with all four actors empty, so an actor the case leaves out is checked to have
    // received nothing.
    std::map<std::string, Lines> expected{
        {"vorn", {}}, {"rollergirl", {}}, {"superman", {}}, {"oddball", {}}};
    for (const auto& [actor, script] : c.scripts)
        expected[actor] = script;
    EXPECT_EQ(scripts(), expected);
    EXPECT_EQ(form.selected, c.selectedAfter);
    EXPECT_EQ(form.Memo1.text(), "");
}

// For the superman case, the first line changes the target from 5 to 3, say goes to superman, and
// the final break adds no empty line. Names and commands must match a whole line exactly,
// including case and spaces: all clear is a command, but all followed by two spaces and clear is
// plain text.
const Case cases[] = {
    {"empty editor", "", 3, {}, 3},
    {"trailing line break is no line", "superman\nsay\n", 5, {{"superman", {"say"}}}, 3},
    {"last line without a break", "vorn\nsay", 5, {{"vorn", {"say"}}}, 1},
    {"empty lines dropped for nobody", "\n\n\n", 5, {}, 5},
    {"empty lines to all four",
     "\n",
     0,
     {{"vorn", {""}}, {"rollergirl", {""}}, {"superman", {""}}, {"oddball", {""}}},
     0},
    {"lines before the first name are dropped", "hello\nsay\nvorn\nhi", 5, {{"vorn", {"hi"}}}, 1},
    {"names switch the target",
     "superman\nsay\nvorn\nbanannas",
     5,
     {{"superman", {"say"}}, {"vorn", {"banannas"}}},
     1},
    {"all routes to each",
     "all\nthink\nbanannas",
     5,
     {{"vorn", {"think", "banannas"}},
      {"rollergirl", {"think", "banannas"}},
      {"superman", {"think", "banannas"}},
      {"oddball", {"think", "banannas"}}},
     0},
    {"routines go to their own actor", "none\njump", 5, {{"rollergirl", lines(routines::jump)}}, 5},
    {"a routine keyword is not routed as well",
     "rollergirl\nbow",
     5,
     {{"rollergirl", lines(routines::bow)}},
     2},
    {"cheer goes to oddball whatever is chosen",
     "vorn\ncheer\nmissjump",
     5,
     {{"oddball", lines(routines::cheer)}, {"rollergirl", lines(routines::missjump)}},
     1},
    {"the target is kept from the last parse", "nop\nleft", 4, {{"oddball", {"nop", "left"}}}, 4},
    {"near keywords are plain lines",
     "all\nVorn\n vorn\nvorn \nall  clear\nclear all\nclear\n Jump",
     5,
     {{"vorn", {"Vorn", " vorn", "vorn ", "all  clear", "clear all", "clear", " Jump"}},
      {"rollergirl", {"Vorn", " vorn", "vorn ", "all  clear", "clear all", "clear", " Jump"}},
      {"superman", {"Vorn", " vorn", "vorn ", "all  clear", "clear all", "clear", " Jump"}},
      {"oddball", {"Vorn", " vorn", "vorn ", "all  clear", "clear all", "clear", " Jump"}}},
     0},
    {"CR LF and CR are line breaks", "vorn\r\nsay\rhi\r\n", 5, {{"vorn", {"say", "hi"}}}, 1},
    {"Unicode separators are line breaks",
     "vorn\xE2\x80\xA8say\xE2\x80\xA9hi",
     5,
     {{"vorn", {"say", "hi"}}},
     1},
    {"characters outside Windows-1252 become ?",
     "vorn\n\xE2\x98\x83 snow\n\xF0\x9F\x98\x80!\n\xC3\xA4\xE2\x82\xAC",
     5,
     {{"vorn", {"? snow", "?!", "\xE4\x80"}}},
     1},
};

INSTANTIATE_TEST_SUITE_P(Table, Parses, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name = info.param.name;
    // googletest accepts only letters, digits and underscores in these names. They must also stay
    // unique, so two case names may not differ in punctuation alone.
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(Parse, AllClearEmptiesScriptsAndKeepsEverythingElse) {
    parse("all\nsay\nhupp!\nnop\nnop\nnop\nnop");
    Tbob& girl = *form.bobgirl;
    // The script has six lines, so six ticks bring pc to 6, just past the end. The values set next
    // make it visible if clearing resets the actor.
    for (int i = 0; i < 6; ++i)
        girl.tick();
    girl.x = 77;
    girl.pict = 4;
    ASSERT_EQ(girl.pc, 6);
    ASSERT_EQ(girl.text, "hupp!");

    parse("all clear\nrollergirl\none\ntwo\nthree");
    for (Tbob* actor : {form.bobvorn.get(), form.bobsuper.get(), form.bobodd.get()})
        EXPECT_EQ(actor->script.Count(), 0);
    EXPECT_EQ(girl.script.Lines(), (Lines{"one", "two", "three"}));
    EXPECT_EQ(girl.pc, 6);
    EXPECT_EQ(girl.x, 77);
    EXPECT_EQ(girl.pict, 4);
    EXPECT_EQ(girl.text, "hupp!");
    // pc is still 6, which three lines don't reach, so the actor starts again at the first. With
    // eight lines, 6 is a valid position and l6 is performed.
    girl.tick();
    EXPECT_EQ(girl.text, "one") << "three lines start at the first";

    parse("all clear\nrollergirl\nl0\nl1\nl2\nl3\nl4\nl5\nl6\nl7");
    girl.pc = 6;
    girl.tick();
    EXPECT_EQ(girl.text, "l6") << "eight lines start at the seventh";
}

TEST_F(Parse, FreezeAndRunSwitchTheBeat) {
    clock.advanceTo(300);
    parse("run");
    EXPECT_TRUE(form.beat.Enabled());
    // The beat's period is 500. Had run restarted it at 300, it would be due at 800 instead of
    // 500.
    EXPECT_EQ(clock.nextDueOf(form.beat), 500) << "run while running changes nothing";
    parse("freeze");
    EXPECT_FALSE(form.beat.Enabled());
    EXPECT_TRUE(form.effect.Enabled());
    EXPECT_TRUE(form.event.Enabled());
    clock.advanceTo(2000);
    EXPECT_EQ(form.bobvorn->pc, 0) << "no beat while frozen";
    parse("freeze\nrun");
    EXPECT_TRUE(form.beat.Enabled());
    EXPECT_EQ(clock.nextDueOf(form.beat), 2500) << "a full period after the parse";
}

TEST_F(Parse, NothingIsPerformedAndNothingRepainted) {
    // Painting first gives a picture to compare with. The parse only stores lines; goto and xpos
    // take effect when an actor performs them.
    form.redraw();
    const Bitmap before = form.Image1.Canvas().bitmap();
    parse("all\nhello\ngoto 0\nxpos 5");
    for (Tbob* actor : actors()) {
        EXPECT_EQ(actor->pc, 0);
        EXPECT_EQ(actor->text, "");
    }
    EXPECT_EQ(form.Image1.Canvas().bitmap(), before);
}

TEST_F(Parse, AWideLineIsHandledRowByRow) {
    // 16 characters of 3 pixels each fill 48 of the 59 pixels; "vorn" (4 letters)
    // then goes to the next row, at the word boundary after the spaces.
    parse("all\n- - - - - - - - vorn\nwrapped");
    EXPECT_EQ(form.bobodd->script.Lines(), (Lines{"- - - - - - - - "}));
    EXPECT_EQ(form.bobvorn->script.Lines(), (Lines{"- - - - - - - - ", "wrapped"}))
        << "the row reading \"vorn\" chose vorn";
    EXPECT_EQ(form.selected, 1);

    // vorn is still the target and already has two lines. At 2 pixels a bar, 29 take 58 of the 59
    // pixels and a 30th would need 60, so 40 bars make two rows and the count becomes 4.
    parse(std::string(40, '|'));
    EXPECT_EQ(form.bobvorn->script.Lines().back(), std::string(11, '|'));
    EXPECT_EQ(form.bobvorn->script.Count(), 4) << "29 bars, then the other 11";
}

TEST_F(Parse, RowsBreakOnlyAfterSpaces) {
    // Punctuation is no break: the pieces are rows as the editor shows them,
    // and neither reads as a keyword nor as a whole command.
    const struct {
        const char* text;
        const char* actor;
        Lines lines;
        int selected;
    } cases[] = {
        {"all\nbanannas-vorn\nhello", "vorn", {"banannas-v", "orn", "hello"}, 0},
        {"oddball\nxpos -$7fffffff", "oddball", {"xpos ", "-$7fffffff"}, 4},
        {"vorn\nwhat?where/how,now", "vorn", {"what?where", "/how,now"}, 1},
    };
    for (const auto& c : cases) {
        // Parses append to the scripts, so without this the lines of one case would turn up in the
        // next.
        for (Tbob* actor : actors())
            actor->script.Clear();
        parse(c.text);
        EXPECT_EQ(scripts()[c.actor], c.lines) << c.text;
        EXPECT_EQ(form.selected, c.selected) << c.text;
    }
}

TEST_F(Parse, UndoBringsTheParsedTextBack) {
    parse("vorn\nhello\n");
    ASSERT_EQ(form.Memo1.text(), "");
    form.Memo1.undo();
    EXPECT_EQ(form.Memo1.text(), "vorn\nhello\n");
    EXPECT_EQ(form.bobvorn->script.Lines(), (Lines{"hello"})) << "the parse itself stands";
}

TEST_F(Parse, AFailureStopsAtItsLineAndLeavesTheRest) {
    form.selected = 5;
    form.Memo1.load("vorn\nfirst\nfreeze\nrun\nafter\n");
    // The loaded text gets as far as run: vorn is chosen, first is stored and freeze stops the
    // beat. run must then start a timer and throws. The lines already handled leave the editor,
    // while the failing one stays.
    clock.refuseStarts(true); // the platform has no timer left
    try {
        form.parselineExecute();
        FAIL() << "run could not start the beat";
    } catch (const EOutOfResources& failure) {
        EXPECT_EQ(failure.Message, "Not enough timers available");
    }
    EXPECT_EQ(form.bobvorn->script.Lines(), (Lines{"first"}));
    EXPECT_EQ(form.Memo1.text(), "run\nafter\n");
    EXPECT_EQ(form.selected, 1);
    EXPECT_FALSE(form.beat.Enabled());

    clock.refuseStarts(false);
    // Parsing the rest starts with run and the kept target 1, so after goes to vorn and first
    // isn't stored twice.
    form.parselineExecute();
    EXPECT_TRUE(form.beat.Enabled());
    EXPECT_EQ(form.bobvorn->script.Lines(), (Lines{"first", "after"}));
    EXPECT_EQ(form.Memo1.text(), "");
}

TEST_F(Parse, TempoThatCannotRestartTheBeatStopsIt) {
    clock.refuseStarts(true);
    // Changing the interval restarts the timer, which is refused here. The new interval is kept
    // all the same, and the beat ends up off.
    EXPECT_THROW(form.changebeatExecute(), EOutOfResources) << "400 differs from 500";
    EXPECT_FALSE(form.beat.Enabled());
    EXPECT_EQ(form.beat.Interval(), 400);
}

} // namespace
