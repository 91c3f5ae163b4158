/*
 * Checks at which instants the recorder's clocks fire when a show runs in simulated time.
 * Arguments pass through the real command parser into RecordOptions, a RecordedShow performs the
 * actions up to the end time, and the failures it lists give the beat times. The later tests look
 * at the form directly to see how the beat, the effect clock (75 ms) and the event step (400 ms)
 * share an instant.
 */
#include "ScratchFolder.h"

#include "RecordOptions.h"
#include "RecordedShow.h"

#include <QFile>

#include <gtest/gtest.h>

// The recorder's clocks against the rules of the real ones. A probe script
// makes vorn fail at every beat, so the recorded failure times are exactly
// the beat times.
namespace {

// "x" is no number, so "pict x" fails, and a line that fails remains the next one to run. Vorn
// therefore fails again at each beat.
constexpr const char* failingBeat = "all clear\nvorn\npict x\n";

class RecordClockTest : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // Small scripts that the arguments can name with "@", one for each change of the beat that
        // a parse can cause.
        write("probe.txt", failingBeat);
        write("freeze.txt", "freeze\n");
        write("run.txt", "run\n");
        write("freeze-run.txt", "freeze\nrun\n");
    }

    RecordOptions options(QStringList arguments) {
        arguments = inFolder(arguments);
        // The parser expects the program's name first, as in a real command line.
        const RecordCommand result = parseRecordCommand(QStringList{"ombrelay-record"} + arguments);
        EXPECT_EQ(result.outcome, RecordCommand::Outcome::Run) << result.message.toStdString();
        return result.options;
    }

    std::vector<int64_t> beatTimes(const QStringList& arguments) {
        // The probe's parse is placed before the case's own actions, so vorn is already failing
        // when the first beat comes at 500.
        const RecordOptions given =
            options(QStringList{"@probe.txt", "--at", "0:parse"} + arguments);
        RecordedShow show;
        // The show does not see the script argument by itself: its text is put in the editor here,
        // and the parse at 0 takes it from there.
        show.setEditorText(*given.script);
        show.run(given.actions, given.runMs);
        std::vector<int64_t> times;
        for (const StageFailure& failure : show.failures())
            times.push_back(failure.ms);
        return times;
    }
};

struct BeatCase {
    const char* name;
    QStringList arguments;
    std::vector<int64_t> beats;
};

TEST_F(RecordClockTest, BeatFollowsTheTimerRules) {
    // A real change of period restarts the countdown from that moment: tempo=300 at 700 gives
    // 1000, then 1300. While dragging, 700 + 300 = 1000 is put off by the change at 900 to 1201
    // and by the one at 1100 to 1402. A value that changes nothing keeps the old schedule, so with
    // tempo=300 followed by tempo=500 the second restarts it (700 + 500 = 1200), but in the other
    // order the 500 is ignored and 300 counts.
    const BeatCase cases[] = {
        {"starting period", {"--ms", "2600"}, {500, 1000, 1500, 2000, 2500}},
        {"a tick due at the end is performed", {"--ms", "1500"}, {500, 1000, 1500}},
        {"a new period restarts the countdown",
         {"--ms", "2000", "--at", "700:tempo=300"},
         {500, 1000, 1300, 1600, 1900}},
        {"the period the clock already has changes nothing",
         {"--ms", "2000", "--at", "700:tempo=500"},
         {500, 1000, 1500, 2000}},
        {"the bar's own position is no change",
         {"--ms", "2000", "--at", "700:tempo=400"},
         {500, 1000, 1500, 2000}},
        {"the beat of an instant comes before its actions",
         {"--ms", "2000", "--at", "1000:tempo=300"},
         {500, 1000, 1300, 1600, 1900}},
        {"dragging keeps putting the beat off",
         {"--ms", "2000", "--at", "700:tempo=300", "--at", "900:tempo=301", "--at",
          "1100:tempo=302"},
         {500, 1402, 1704}},
        {"actions of one instant in the given order",
         {"--ms", "2000", "--at", "700:tempo=300", "--at", "700:tempo=500"},
         {500, 1200, 1700}},
        {"the same actions the other way round",
         {"--ms", "2000", "--at", "700:tempo=500", "--at", "700:tempo=300"},
         {500, 1000, 1300, 1600, 1900}},
        {"a 1 ms period", {"--ms", "705", "--at", "700:tempo=1"}, {500, 701, 702, 703, 704, 705}},
        {"freeze stops the beat",
         {"--ms", "3000", "--at", "700:text=@freeze.txt", "--at", "700:parse"},
         {500}},
        {"run restarts the countdown",
         {"--ms", "3000", "--at", "700:text=@freeze.txt", "--at", "700:parse", "--at",
          "2000:text=@run.txt", "--at", "2000:parse"},
         {500, 2500, 3000}},
        {"a period set while stopped is used when it runs again",
         {"--ms", "3000", "--at", "700:text=@freeze.txt", "--at", "700:parse", "--at",
          "800:tempo=300", "--at", "2000:text=@run.txt", "--at", "2000:parse"},
         {500, 2300, 2600, 2900}},
        {"run while running changes nothing",
         {"--ms", "2000", "--at", "700:text=@run.txt", "--at", "700:parse"},
         {500, 1000, 1500, 2000}},
        {"freeze and run in one parse restart the countdown",
         {"--ms", "2000", "--at", "700:text=@freeze-run.txt", "--at", "700:parse"},
         {500, 1200, 1700}},
    };
    for (const BeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(beatTimes(c.arguments), c.beats);
    }
}

TEST_F(RecordClockTest, FrozenBeatLeavesTheOtherClocksRunning) {
    const RecordOptions given =
        options({"--ms", "3000", "--at", "0:text=@freeze.txt", "--at", "0:parse"});
    RecordedShow show;
    // The freeze is parsed at 0, before the first beat is due, so vorn's pc must still be 0 at the
    // end.
    show.run(given.actions, given.runMs);
    EXPECT_FALSE(show.form().beat.Enabled());
    EXPECT_EQ(show.form().ticks, 40); // 3000 / 75
    EXPECT_EQ(show.form().bobvorn->pc, 0);
    EXPECT_EQ(show.now(), 3000);
}

TEST_F(RecordClockTest, ClocksOfOneInstantRunBeatEffectEvent) {
    // At 2000 the beat and the event step fall together. The beat repaints
    // with the phase of 1600 (2); the step to 1 comes after it.
    RecordedShow show;
    // 2000 is both the fourth beat (4 x 500) and the fifth event step (5 x 400). If the step came
    // first, vorn would be painted with phase 1 instead of 2.
    show.run({}, 2000);
    EXPECT_EQ(show.form().phase, 1);
    EXPECT_EQ(show.form().bobvorn->pict, 2);
}

TEST_F(RecordClockTest, EveryInstantIsSeenOnceInOrder) {
    RecordedShow show;
    std::vector<int64_t> instants;
    StageAction tempo;
    tempo.kind = StageAction::Kind::Tempo;
    // The change comes before the first beat at 500, which is therefore replaced: 110 + 90 = 200
    // is the first one.
    tempo.ms = 110;
    tempo.tempo = 90;
    // The callback hears of each instant after which time moves on, including the start at 0 and
    // the end at 400, where an event step falls as well and is still reported once.
    show.run({tempo}, 400, [&](int64_t ms) { instants.push_back(ms); });
    // Effect every 75, the tempo change at 110 restarting the beat (200, 290,
    // 380), the event step at 400.
    const std::vector<int64_t> expected{0, 75, 110, 150, 200, 225, 290, 300, 375, 380, 400};
    EXPECT_EQ(instants, expected);
}

} // namespace
