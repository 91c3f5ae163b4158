/*
 * The stage is exercised here through its three timer handlers, either called directly or fired by
 * a virtual clock. A beat runs one script line for each actor and then repaints; an effect step
 * advances the tick count, moves superman by wobbleX and then wobbleY, and repaints; an event step
 * changes the phase, which the next repaint turns into a frame for vorn and superman. That order
 * matters, because an exception ends the handler where it is thrown: what was done before it
 * stays, and the rest, including the repaint, is skipped. The wobble functions are also tested on
 * their own at the ends of the integer range.
 */
#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"
#include "stage/Wobble.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The stage on virtual time: no clock fires unless the test moves time on.
struct Stage : ::testing::Test {
    // Declared before the form, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the clock outlives the form.
    VirtualClock clock;
    TForm1 form{clock};

    uint32_t at(int x, int y) { return form.Image1.Canvas().bitmap().pixel(x, y); }
    // Replaces the lines only; the actor's place in its script is not reset, so the tests call
    // this before the first beat.
    void setScript(Tbob& actor, const Lines& lines) {
        actor.script.Clear();
        for (const std::string& line : lines)
            actor.script.Add(line);
    }
};

TEST_F(Stage, SetUpBuildsTheCast) {
    struct Expected {
        Tbob* actor;
        int32_t x, y;
        Lines script;
    };
    const Expected cast[] = {
        {form.bobvorn.get(), 50, 50, {"say", "i love gliv"}},
        {form.bobgirl.get(), 150, 150, {"think", "i like nerds"}},
        {form.bobsuper.get(),
         300,
         300,
         {"nop", "think", "ready for", "nop", "nop", "takeoff!", "", "nop", "nop"}},
        {form.bobodd.get(), 100, 300, {}},
    };
    for (const Expected& e : cast) {
        EXPECT_EQ(e.actor->x, e.x);
        EXPECT_EQ(e.actor->y, e.y);
        EXPECT_EQ(e.actor->pict, 0);
        EXPECT_EQ(e.actor->text, "");
        EXPECT_EQ(e.actor->bubble, 0);
        EXPECT_EQ(e.actor->pc, 0);
        EXPECT_EQ(e.actor->script.Lines(), e.script);
    }
    EXPECT_EQ(form.selected, 5);
    EXPECT_EQ(form.phase, 0);
    EXPECT_EQ(form.ticks, 0);
    EXPECT_EQ(form.beat.Interval(), 500);
    EXPECT_EQ(form.effect.Interval(), 75);
    EXPECT_EQ(form.event.Interval(), 400);
    // The slider starts at 400 although the beat runs at 500 ms; the period follows the slider
    // only once its position is set.
    EXPECT_EQ(form.ScrollBar1.Position(), 400);
    ASSERT_TRUE(form.Image1.hasPicture());
    const Bitmap& surface = form.Image1.Canvas().bitmap();
    EXPECT_EQ(surface.width(), 400);
    EXPECT_EQ(surface.height(), 400);
    // Steps of 7 go from 0 to 399 exactly, since 57 times 7 is 399, so the outermost rows and
    // columns are sampled too.
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 400; x += 7)
            ASSERT_EQ(surface.pixel(x, y), 0xFFFFFFFFu);
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFu) << "no frame before the first repaint";
}

TEST_F(Stage, EffectStepsWobbleSuperman) {
    struct Step {
        int step;
        int32_t x, y;
    };
    // Each step adds sin(ticks / 3) to x and cos(ticks / 5) to y and rounds, so a coordinate moves
    // one pixel when the value is beyond one half. At step 1 sin is 0.33 and cos is 0.98, which
    // gives 300, 301. Steps 2 to 7 have a sine above one half, which takes x to 306.
    const Step steps[] = {{1, 300, 301},  {7, 306, 305},  {10, 306, 305},
                          {11, 305, 304}, {17, 299, 298}, {20, 299, 295}};
    // Runs on from row to row, so the steps in the table must ascend.
    int done = 0;
    for (const Step& s : steps) {
        for (; done < s.step; ++done)
            form.effectTimer();
        EXPECT_EQ(form.bobsuper->x, s.x) << "step " << s.step;
        EXPECT_EQ(form.bobsuper->y, s.y) << "step " << s.step;
    }
    EXPECT_EQ(form.ticks, 20);
}

TEST(Wobble, TwentyMillionStepsStayInTheirBox) {
    int32_t x = 300, y = 300;
    int32_t minX = x, maxX = x, minY = y, maxY = y;
    // Each result is fed into the next step, so the slightest surplus of steps in one direction
    // would add up over the run and leave the box.
    for (int32_t ticks = 1; ticks <= 20000000; ++ticks) {
        x = wobbleX(x, ticks);
        y = wobbleY(y, ticks);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_GE(minX, 293);
    EXPECT_LE(maxX, 307);
    EXPECT_GE(minY, 292);
    EXPECT_LE(maxY, 310);
}

TEST(Wobble, LeavingTheRangeFails) {
    EXPECT_THROW(wobbleX(INT32_MAX, 3), EInvalidOp);  // sin(1) > 1/2
    EXPECT_EQ(wobbleX(INT32_MAX, 9), INT32_MAX);      // sin(3) is small: no move
    EXPECT_THROW(wobbleY(INT32_MIN, 15), EInvalidOp); // cos(3) < -1/2
    // At the edge of the range a step inwards is allowed: cos(0.2) is about 0.98, which rounds to
    // one pixel up from the minimum.
    EXPECT_EQ(wobbleY(INT32_MIN, 1), INT32_MIN + 1);
}

TEST(Wobble, TiesRoundToEven) {
    // Far from the origin a double has half-pixel steps: at x = 2000000000
    // step 573204 adds exactly 0.5 once rounded, and the tie goes to the even
    // neighbour, where rounding half away from zero would move him.
    const double sum = 2000000000.0 + std::sin(573204.0L / 3.0L);
    // Checks the premise: at this size neighbouring doubles are 2^-22 apart, about 0.00000024, so
    // a sine that close to one half gives exactly .5. If it did not, the checks below would say
    // nothing about ties.
    ASSERT_EQ(sum, 2000000000.5);
    EXPECT_EQ(wobbleX(2000000000, 573204), 2000000000);
    // Rounding half away from zero gives 2000000001 here, which shows that this input does tell
    // the two rules apart.
    EXPECT_NE(std::lround(sum), 2000000000);
}

TEST_F(Stage, AVerticalOverflowSkipsTheRepaint) {
    // cos(ticks / 5) below -1/2 steps up: from the top of the range, out of it.
    form.ticks = 14;
    // The handler counts up to 15 before it moves him, and cos(3) is about -0.99, so the sum
    // rounds to one below the minimum.
    form.bobsuper->y = INT32_MIN;
    form.redraw();
    const Bitmap before = form.Image1.Canvas().bitmap();
    const int32_t x = form.bobsuper->x;
    // Changed after the picture was saved, so that a repaint would show vorn in another frame.
    // Without it an unwanted repaint could leave the same picture and go unnoticed.
    form.phase = 2;
    EXPECT_THROW(form.effectTimer(), EInvalidOp);
    EXPECT_EQ(form.ticks, 15);
    EXPECT_EQ(form.bobsuper->y, INT32_MIN);
    EXPECT_EQ(form.bobsuper->x, wobbleX(x, 15)) << "the horizontal step came first";
    EXPECT_EQ(form.Image1.Canvas().bitmap(), before) << "no repaint";
}

TEST_F(Stage, WobbleOverflowSkipsTheRestOfTheStep) {
    form.bobsuper->y = 7;
    for (int i = 0; i < 2; ++i)
        form.effectTimer(); // cos(0.2) and cos(0.4): two down
    // Set after the two good steps, so that the third is the first to fail: sin(1) is about 0.84
    // and rounds to one above the maximum.
    form.bobsuper->x = INT32_MAX;
    form.redraw();
    const Bitmap before = form.Image1.Canvas().bitmap();
    form.phase = 1;
    try {
        form.effectTimer();
        FAIL() << "sin(1) is above one half";
    } catch (const EInvalidOp& failure) {
        EXPECT_EQ(failure.Message, "Invalid floating point operation");
    }
    EXPECT_EQ(form.ticks, 3) << "the count has already advanced";
    EXPECT_EQ(form.bobsuper->x, INT32_MAX);
    // cos(0.6) is about 0.83, so a step that got as far as y would have made it 10.
    EXPECT_EQ(form.bobsuper->y, 9) << "the failing step did not reach y";
    EXPECT_EQ(form.Image1.Canvas().bitmap(), before) << "no repaint";
}

TEST_F(Stage, EventStepsThePhase) {
    // Phase 0 exists only before the first event; from then on it alternates between 1 and 2.
    const int32_t expected[] = {1, 2, 1, 2, 1};
    for (int32_t phase : expected) {
        form.eventTimer();
        EXPECT_EQ(form.phase, phase);
    }
}

TEST_F(Stage, RepaintForcesThePhaseFrameOnVornAndSuperman) {
    form.phase = 2;
    setScript(*form.bobsuper, {"pict 5"});
    setScript(*form.bobgirl, {"pict 5"});
    setScript(*form.bobvorn, {"pict 3"});
    // The scripts run first and the repaint follows in the same beat, so the frames that vorn and
    // superman chose are overwritten by the phase, while rollergirl keeps hers.
    form.beatTimer();
    EXPECT_EQ(form.bobsuper->pict, 2);
    EXPECT_EQ(form.bobvorn->pict, 2);
    EXPECT_EQ(form.bobgirl->pict, 5);
}

TEST_F(Stage, RepaintDrawsTheFrameLine) {
    form.redraw();
    for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 399}, {399, 399}, {200, 0}, {0, 200}})
        EXPECT_EQ(at(x, y), 0xFF000000u) << x << "," << y;
    EXPECT_EQ(at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(398, 398), 0xFFFFFFFFu);
}

TEST_F(Stage, ATileCoversTheFrameLine) {
    form.bobodd->x = -5;
    form.bobodd->y = 380;
    // Frame -1 draws nothing into the tile, so what lands on the stage is plain white. The tile
    // covers rows 380 to 411 and hangs over the left edge, so (0, 390) lies under it and (0, 370)
    // does not.
    form.bobodd->pict = -1;
    form.redraw();
    EXPECT_EQ(at(0, 390), 0xFFFFFFFFu);
    EXPECT_EQ(at(0, 370), 0xFF000000u);
}

TEST_F(Stage, ActorsPaintInTheOrderVornSupermanRollergirlOddball) {
    // All four tiles on one spot, each with a bubble text of its own: the
    // last painted shows its tile and its text on top.
    const std::pair<Tbob*, const char*> cast[] = {{form.bobvorn.get(), "v"},
                                                  {form.bobsuper.get(), "s"},
                                                  {form.bobgirl.get(), "r"},
                                                  {form.bobodd.get(), "o"}};
    std::vector<Bitmap> alone;
    for (auto [actor, text] : cast) {
        // All four are moved away before one is put back, so each saved picture shows a single
        // actor. The pictures are stored in the order of cast: alone[2] is rollergirl's and
        // alone[1] superman's.
        for (auto [other, unused] : cast)
            other->x = -1000; // off the stage
        actor->x = 200, actor->y = 200, actor->text = text;
        form.redraw();
        alone.push_back(form.Image1.Canvas().bitmap());
    }
    for (auto [actor, unused] : cast)
        actor->x = 200;
    form.redraw();
    // Compare the tile and the bubble's text band with oddball's own picture,
    // and oddball's picture without him would be rollergirl's, and so on.
    EXPECT_EQ(form.Image1.Canvas().bitmap(), alone.back());
    // Taking away the topmost actor must uncover exactly the picture of the one painted before
    // him.
    form.bobodd->x = -1000;
    form.redraw();
    EXPECT_EQ(form.Image1.Canvas().bitmap(), alone[2]);
    form.bobgirl->x = -1000;
    form.redraw();
    EXPECT_EQ(form.Image1.Canvas().bitmap(), alone[1]);
}

TEST_F(Stage, LaterActorsCoverEarlierOnes) {
    // vorn's bubble spans rows 179..193 and columns 194..263; rollergirl's
    // tile, painted later, covers columns 200..231 of it.
    form.bobvorn->x = 200;
    form.bobvorn->y = 200;
    form.bobvorn->text = "vorn speaks";
    form.bobgirl->x = 200;
    form.bobgirl->y = 170;
    // An index outside the set leaves her tile all white, so any other colour within it would be
    // vorn's bubble showing through.
    form.bobgirl->pict = -1;
    form.bobgirl->text = "";
    form.redraw();
    EXPECT_EQ(at(240, 179), 0xFF000000u) << "vorn's bubble edge beside her tile";
    for (int y = 170; y < 202; ++y)
        for (int x = 200; x < 232; ++x)
            ASSERT_EQ(at(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST_F(Stage, StartingScriptsPlayBeatByBeat) {
    struct Beat {
        int beat;
        const char* vorn;
        const char* superman;
        int supermanBubble;
        const char* rollergirl;
    };
    // Superman's script has nine lines, so beat 10 starts it again and beat 12 shows "ready for"
    // as beat 3 did. Lines such as "nop" and "think" leave the text alone, and the empty line at
    // beat 7 clears it.
    const Beat beats[] = {
        {1, "", "", 0, ""},
        {2, "i love gliv", "", 1, "i like nerds"},
        {3, "i love gliv", "ready for", 1, "i like nerds"},
        {5, "i love gliv", "ready for", 1, "i like nerds"},
        {6, "i love gliv", "takeoff!", 1, "i like nerds"},
        {7, "i love gliv", "", 1, "i like nerds"},
        {11, "i love gliv", "", 1, "i like nerds"},
        {12, "i love gliv", "ready for", 1, "i like nerds"},
    };
    int done = 0;
    for (const Beat& b : beats) {
        for (; done < b.beat; ++done)
            form.beatTimer();
        EXPECT_EQ(form.bobvorn->text, b.vorn) << "beat " << b.beat;
        EXPECT_EQ(form.bobsuper->text, b.superman) << "beat " << b.beat;
        EXPECT_EQ(form.bobsuper->bubble, b.supermanBubble) << "beat " << b.beat;
        EXPECT_EQ(form.bobgirl->text, b.rollergirl) << "beat " << b.beat;
        // "say" gives bubble 0 and "think" gives bubble 1; a line of plain text keeps whichever
        // was set before.
        EXPECT_EQ(form.bobvorn->bubble, 0);
        EXPECT_EQ(form.bobgirl->bubble, 1);
        EXPECT_EQ(form.bobodd->text, "");
    }
}

TEST_F(Stage, AFailingActorHoldsTheActorsAfterIt) {
    setScript(*form.bobgirl, {"xpos bad"});
    setScript(*form.bobodd, {"odd"});
    form.redraw();
    const Bitmap before = form.Image1.Canvas().bitmap();
    for (int beat = 0; beat < 3; ++beat) {
        try {
            form.beatTimer();
            FAIL();
        } catch (const EConvertError& failure) {
            // The argument is everything after the command word, so the space before "bad" is part
            // of the message. The same failure comes in all three beats because the failing line
            // is tried again each time.
            EXPECT_EQ(failure.Message, "' bad' is not a valid integer value");
        }
    }
    EXPECT_EQ(form.bobvorn->pc, 1) << "vorn goes on (and wrapped)";
    EXPECT_EQ(form.bobvorn->text, "i love gliv");
    EXPECT_EQ(form.bobsuper->pc, 3) << "superman goes on";
    EXPECT_EQ(form.bobgirl->pc, 0);
    EXPECT_EQ(form.bobodd->pc, 0) << "oddball is never reached";
    EXPECT_EQ(form.bobodd->text, "");
    EXPECT_EQ(form.Image1.Canvas().bitmap(), before) << "failing beats do not repaint";
    form.effectTimer();
    EXPECT_NE(form.Image1.Canvas().bitmap(), before) << "the effect clock still repaints";
}

TEST_F(Stage, TempoSetsTheBeatPeriod) {
    // The beat was started at 0 with 500 ms.
    clock.advanceTo(300);
    form.ScrollBar1.setPosition(500);
    EXPECT_EQ(form.beat.Interval(), 500);
    EXPECT_EQ(clock.nextDueOf(form.beat), 500) << "the same period does not restart the beat";
    form.ScrollBar1.setPosition(401);
    EXPECT_EQ(form.beat.Interval(), 401);
    // Counted from the moment of the change: 300 + 401 is 701.
    EXPECT_EQ(clock.nextDueOf(form.beat), 701) << "a new period restarts the countdown";
    form.beat.setEnabled(false);
    clock.advanceTo(800);
    form.ScrollBar1.setPosition(250);
    EXPECT_EQ(form.beat.Interval(), 250) << "stored while stopped";
    EXPECT_FALSE(form.beat.Enabled());
    form.beat.setEnabled(true);
    // Enabling starts a full period from the current time, 800 + 250, and not from when the beat
    // was stopped.
    EXPECT_EQ(clock.nextDueOf(form.beat), 1050);
}

TEST_F(Stage, ClocksDriveTheStageOnTime) {
    // Timers due exactly at the target time fire as well: the second beat falls on 1000. The
    // effect fires 13 times, the last at 975.
    clock.advanceTo(1000);
    EXPECT_EQ(form.ticks, 13);      // 75 ms
    EXPECT_EQ(form.phase, 2);       // 400 and 800 ms
    EXPECT_EQ(form.bobvorn->pc, 2); // beats at 500 and 1000
    EXPECT_EQ(form.bobsuper->pc, 2);
    EXPECT_EQ(form.bobvorn->text, "i love gliv");
}

} // namespace
