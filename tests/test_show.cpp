/*
 * Plays the built-in script beat by beat and compares what the four actors show with tables of
 * expected rows. The fixture performs 18 beats of the starting lines, parses the built-in text,
 * and from then on counts beats from the parse. Each row moves the form forward to its beat and
 * then looks at one actor, so the rows must be in beat order. Beats are made by calling the form's
 * beat handler directly, so the results do not depend on real time.
 */
#include "BuiltinScript.h"

#include "actors/vornUnit.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

enum class Actor { vorn, superman, rollergirl, oddball };

const char* nameOf(Actor actor) {
    switch (actor) {
    case Actor::vorn:
        return "vorn";
    case Actor::superman:
        return "superman";
    case Actor::rollergirl:
        return "rollergirl";
    case Actor::oddball:
        return "oddball";
    }
    return "?";
}

// These are the values an actor's bubble field holds for the two kinds of balloon.
constexpr int speech = 0;
constexpr int thought = 1;

// What an actor shows after a beat, counted from the parse. The repaint gives
// vorn and superman the animation phase as their frame, so only rollergirl's
// and oddball's frames are their scripts' own.
struct Shown {
    // An empty pict means the frame is not checked. It is left empty for vorn and superman, whose
    // frame follows the animation phase.
    int beat;
    Actor actor;
    std::string text;
    int bubble;
    std::optional<int> pict = std::nullopt;
};

// The parse falls just after beat 18 from the start: vorn and rollergirl have
// just performed their second starting line and superman his ninth, so all
// four reach their new lines together on the first beat after it.
class BuiltinShow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The greeting names are looked up by line number, so a change in the length of the
        // built-in text must stop the tests here rather than give puzzling mismatches later.
        ASSERT_EQ(file.size(), 185u);
        for (int beat = 0; beat < 18; ++beat)
            form.beatTimer();
        // pc is the index of the next line to perform: 2 after two lines and 9 after nine. These
        // checks hold the parse to the beat on which all four actors change over together.
        ASSERT_EQ(form.bobvorn->pc, 2);
        ASSERT_EQ(form.bobgirl->pc, 2);
        ASSERT_EQ(form.bobsuper->pc, 9);
        form.parselineExecute();
    }

    // Only moves forward. For a beat already reached the loop does nothing, which lets four rows
    // share one beat; a row for an earlier beat would be compared with the present state.
    void beatTo(int beat) {
        for (; beatsSinceParse < beat; ++beatsSinceParse)
            form.beatTimer();
    }

    const Tbob& actor(Actor which) const {
        switch (which) {
        case Actor::vorn:
            return *form.bobvorn;
        case Actor::superman:
            return *form.bobsuper;
        case Actor::rollergirl:
            return *form.bobgirl;
        case Actor::oddball:
            return *form.bobodd;
        }
        return *form.bobvorn;
    }

    // Rows in beat order.
    void expectShown(const std::vector<Shown>& rows) {
        for (const Shown& row : rows) {
            beatTo(row.beat);
            // Names the row in the output of a failed check, since the checks themselves have the
            // same source line for every row.
            SCOPED_TRACE("beat " + std::to_string(row.beat) + ", " + nameOf(row.actor));
            const Tbob& shown = actor(row.actor);
            EXPECT_EQ(shown.text, row.text);
            EXPECT_EQ(shown.bubble, row.bubble);
            if (row.pict) {
                EXPECT_EQ(shown.pict, *row.pict);
            }
        }
    }

    // A greeting name of vorn's block, by its line in the built-in text.
    std::string greeting(int line) const { return file.at(static_cast<size_t>(line)); }

    VirtualClock clock; // before the form, so that no real timer exists
    TForm1 form{clock};
    const Lines file = builtinLines();
    // Starts at 0 after the parse, because the 18 beats in SetUp call the form directly and are
    // not counted here.
    int beatsSinceParse = 0;
};

using enum Actor;

// Four rows for each beat, one per actor. A line that sets only one thing leaves the rest
// standing: rollergirl's "hupp!" stays from beat 5 to 8 while her frame goes from 10 to 4, 3 and
// 2.
TEST_F(BuiltinShow, FirstSixteenBeats) {
    // The spaces are part of the script's text and place the words inside the bubble, so they must
    // match exactly. The hex escape ends at 'r', which is not a hex digit.
    const std::string hur = "  hur bra \xE4r";
    const std::string gliv = "      gliv";
    const std::string to = "     to";
    expectShown({
        {1, vorn, "greetings", speech},
        {1, superman, "", speech},
        {1, rollergirl, "", thought, 0},
        {1, oddball, "", speech, 0},

        {2, vorn, "greetings", speech},
        {2, superman, hur + "  ", speech},
        {2, rollergirl, "", thought, 9},
        {2, oddball, "", speech, 3},

        {3, vorn, "flyes out", speech},
        {3, superman, hur + " ", speech},
        {3, rollergirl, "", thought, 10},
        {3, oddball, "", thought, 3},

        {4, vorn, "flyes out", speech},
        {4, superman, hur + " ", speech},
        {4, rollergirl, "", speech, 10},
        {4, oddball, "", thought, 0},

        {5, vorn, to, speech},
        {5, superman, hur, speech},
        {5, rollergirl, "hupp!", speech, 10},
        {5, oddball, "", thought, 3},

        {6, vorn, to, speech},
        {6, superman, gliv, speech},
        {6, rollergirl, "hupp!", speech, 4},
        {6, oddball, "", thought, 0},

        {7, vorn, to, speech},
        {7, superman, gliv, speech},
        {7, rollergirl, "hupp!", speech, 3},
        {7, oddball, "", thought, 4},

        {8, vorn, to, speech},
        {8, superman, gliv, speech},
        {8, rollergirl, "hupp!", speech, 2},
        {8, oddball, "gliv", thought, 4},

        {9, vorn, to, speech},
        {9, superman, gliv, speech},
        {9, rollergirl, "", speech, 2},
        {9, oddball, "gliv", thought, 0},

        {10, vorn, to, speech},
        {10, superman, gliv, thought},
        {10, rollergirl, "", speech, 8},
        {10, oddball, "", thought, 0},

        {11, vorn, to, speech},
        {11, superman, "?    gliv    ?", thought},
        {11, rollergirl, "", speech, 0},
        {11, oddball, "", thought, 2},

        {12, vorn, to, speech},
        {12, superman, "??  gliv  ??", thought},
        {12, rollergirl, "", speech, 0},
        {12, oddball, "", thought, 0},

        {13, vorn, greeting(68), speech},
        {13, superman, "???gliv???", thought},
        {13, rollergirl, "", speech, 12},
        {13, oddball, "", thought, 2},

        {14, vorn, greeting(69), speech},
        {14, superman, "        ?", thought},
        {14, rollergirl, "", speech, 0},
        {14, oddball, "", thought, 0},

        {15, vorn, greeting(70), speech},
        {15, superman, "", thought},
        {15, rollergirl, "", speech, 0},
        {15, oddball, "", thought, 0},

        {16, vorn, greeting(71), speech},
        {16, superman, "", thought},
        {16, rollergirl, "", speech, 9},
        {16, oddball, "", thought, 3},
    });
}

TEST_F(BuiltinShow, SupermansMeterFillsOnBeats18To28) {
    std::vector<Shown> rows{{17, superman, "min        max", thought}};
    int beat = 18;
    // Eleven lengths for the eleven beats from 18 to 28. They do not grow evenly: beat 22 has 5
    // bars, beat 23 has 8 and beat 28 has 29.
    for (const int bars : {1, 2, 3, 4, 5, 8, 11, 14, 19, 25, 29})
        rows.push_back({beat++, superman, std::string(static_cast<size_t>(bars), '|'), thought});
    rows.push_back({29, superman, "", thought});
    expectShown(rows);
}

// superman has no jump, so his starting lines come back in every 58-beat pass.
TEST_F(BuiltinShow, SupermanLoopsThroughHisStartingLines) {
    // Beat 60 shows the text of beat 2 again, which is 58 beats later. The lines in between, such
    // as "ready for" and "takeoff!", come from the end of the pass, and the upper and lower case
    // in the expected words is part of the script.
    expectShown({
        {31, superman, " J\xE4ttebra !!!", speech},
        {32, superman, " J\xC4ttebra !!!", speech},
        {35, superman, " J\xE4ttEbra !!! ", speech},
        {38, superman, " J\xE4ttebrA !!!", speech},
        {39, superman, "", speech},
        {41, superman, "      =D", thought},
        {43, superman, "     :=D", thought},
        {49, superman, "", thought},
        {52, superman, "ready for", thought},
        {55, superman, "takeoff!", thought},
        {56, superman, "", thought},
        {59, superman, "", speech},
        {60, superman, "  hur bra \xE4r  ", speech},
    });
}

TEST_F(BuiltinShow, RollergirlMissesHerJumpAndLoopsEvery37Beats) {
    // "i like nerds" at beat 37 is one of her starting lines, so she has come round to the top
    // instead of jumping past them. Frame 9 of beat 2 is back at beat 39, and "banannas" of beat
    // 31 at beat 68, both 37 beats later.
    expectShown({
        {20, rollergirl, "", thought, 3},
        {21, rollergirl, "oops", thought, 3},
        {22, rollergirl, "...", thought, 3},
        {23, rollergirl, "...", thought, 5},
        {24, rollergirl, "", thought, 5},
        {29, rollergirl, "", thought, 0},
        {30, rollergirl, "", speech, 0},
        {31, rollergirl, "banannas", speech, 0},
        {34, rollergirl, "banannas", speech, 0},
        {35, rollergirl, "", speech, 0},
        {36, rollergirl, "", thought, 0},
        {37, rollergirl, "i like nerds", thought, 0},
        {38, rollergirl, "", thought, 0},
        {39, rollergirl, "", thought, 9},
        {68, rollergirl, "banannas", speech, 0},
    });
}

TEST_F(BuiltinShow, OddballCheersEvery14Beats) {
    // Beats 8, 22 and 36 lie 14 apart. The word stands for two beats, with frame 4 and then 0, and
    // is gone on the third, just as on beats 8 to 10 of the first pass.
    expectShown({
        {8, oddball, "gliv", thought, 4},
        {22, oddball, "gliv", thought, 4},
        {36, oddball, "gliv", thought, 4},
        {37, oddball, "gliv", thought, 0},
        {38, oddball, "", thought, 0},
    });
}

// "goto 10" lands on the tenth line, index 9, inside the run of "nop" lines,
// so the jump's bubble stands until the first greeting name.
TEST_F(BuiltinShow, VornsJumpLandsOnIndex9AndLoops52Lines) {
    beatTo(57);
    EXPECT_EQ(form.bobvorn->text, "! GLIV !");
    beatTo(59);
    EXPECT_EQ(form.bobvorn->text, "going to8");
    // Script lines are counted from 1 in "goto" and from 0 in pc, so 10 becomes 9. The jump takes
    // a beat of its own, and the line it lands on is performed on the next one.
    EXPECT_EQ(form.bobvorn->pc, 9);
    beatTo(60);
    EXPECT_EQ(form.bobvorn->pc, 10);

    // The first greeting name came on beat 13, returns on 65 and again on 117, each time 52 beats
    // later. The jump's own text stands from beat 59 to 64 because "nop" leaves the bubble alone.
    expectShown({
        {64, vorn, "going to8", speech},
        {65, vorn, greeting(68), speech},
        {66, vorn, greeting(69), speech},
        // The second pass: 52 beats later, the opening lines are not performed again.
        {110, vorn, "! GLIV !", speech},
        {111, vorn, "going to8", speech},
        {116, vorn, "going to8", speech},
        {117, vorn, greeting(68), speech},
    });
    // One line is performed per beat after the jump, so pc is 9 on beat 111 and 15 six beats
    // later, on 117.
    EXPECT_EQ(form.bobvorn->pc, 15);
}

} // namespace
