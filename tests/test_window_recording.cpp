/*
 * Checks that a show recorded in the program's window gives the same GIF as the separate recorder
 * program run on the same script, tempo moves and length. The parameterized test runs the recorder
 * as a child process, then works the window's own controls while moving its clock by hand, and
 * compares the two results. Two further tests cover saves that fail or are not made, and the stop
 * at the length limit. File names for the save question are queued in gifAnswers, so they must be
 * set before whatever stops the recording.
 */
#include "ComfortWindow.h"
#include "DecodedGif.h"
#include "WaitFor.h"

#include "desktop/ParseButton.h"
#include "desktop/StageRecording.h"
#include "desktop/TempoBar.h"

#include <QAction>
#include <QProcess>
#include <QTest>

#include <string>

namespace {

// One show: a script parsed at 0, tempo moves at given times, a length.
struct Show {
    const char* name;
    std::string script;
    std::vector<std::pair<int64_t, int>> tempo; // at ms, the bar's new position
    int64_t ms;
};

class Recording : public ComfortWindow, public ::testing::WithParamInterface<Show> {
  protected:
    // What ombrelay-record writes for the show, one GIF pixel per stage pixel.
    QString recorderGif(const Show& show) {
        write("script.txt", QByteArray::fromStdString(show.script));
        QStringList arguments{path("script.txt"),  "--ms", QString::number(show.ms),
                              "--scale",           "1",    "--gif",
                              path("recorder.gif")};
        // {700, 120} is passed as --at 700:tempo=120; windowGif replays the same pairs on the
        // tempo bar.
        for (const auto& [ms, position] : show.tempo)
            arguments << "--at" << QString("%1:tempo=%2").arg(ms).arg(position);
        QProcess recorder;
        recorder.start(OMBRELAY_RECORD_PROGRAM, arguments);
        // waitForFinished also returns false when the program never started. EXPECT is used
        // because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(recorder.waitForFinished(60000));
        EXPECT_EQ(recorder.exitCode(), 0) << recorder.readAllStandardError().toStdString();
        return path("recorder.gif");
    }

    // The same show in the window: Ctrl+R at 0, the parse, the moves, Ctrl+R at the end.
    QString windowGif(const Show& show) {
        form.Memo1.load(show.script);
        QAction* record = action(QKeySequence(Qt::CTRL | Qt::Key_R));
        // Recording starts before the parse is clicked, and the clock does not move in between, so
        // both fall at the same instant.
        record->trigger();
        EXPECT_TRUE(window.recording().isRecording());
        window.button()->click();
        for (const auto& [ms, position] : show.tempo) {
            // The clock moves first, so the time up to ms still plays at the old tempo. The moves
            // must be listed in ascending order.
            clock.advanceTo(ms);
            window.tempoBar()->setValue(position);
        }
        clock.advanceTo(show.ms);
        // The answer must be queued before the trigger, which stops the recording and asks within
        // the call.
        gifAnswers = {path("window.gif")};
        record->trigger();
        EXPECT_EQ(gifAsked, 1);
        EXPECT_FALSE(window.recording().isRecording());
        return path("window.gif");
    }
};

TEST_P(Recording, TheWindowsGifIsTheRecordersFrameByFrame) {
    const Show& show = GetParam();
    const DecodedGif recorder = decode(recorderGif(show));
    const DecodedGif recorded = decode(windowGif(show));
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front().toStdString();
    ASSERT_GT(recorder.frames.size(), 2u);
    EXPECT_EQ(recorded.size, QSize(400, 400));
    EXPECT_EQ(recorded.size, recorder.size);
    EXPECT_TRUE(recorded.loopsForever);
    // Fatal, because the loop indexes both recordings by the recorder's count.
    ASSERT_EQ(recorded.frames.size(), recorder.frames.size());
    for (size_t i = 0; i < recorder.frames.size(); ++i) {
        EXPECT_EQ(recorded.delaysCs[i], recorder.delaysCs[i]) << "frame " << i;
        ASSERT_TRUE(recorded.frames[i] == recorder.frames[i]) << "frame " << i;
    }
    // Decoding comes first to name the frame that differs; the bytes then show differences that
    // decoding hides.
    EXPECT_EQ(contents("window.gif"), contents("recorder.gif")) << "byte for byte";
}

INSTANTIATE_TEST_SUITE_P(
    Window, Recording,
    ::testing::Values(Show{"jump", "rollergirl\njump\nsay\nbanannas\n", {}, 4000},
                      Show{"tempo and failures",
                           "vorn\ngoto x\nsuperman\nright\nright\noddball\nthink\nhmm\n",
                           {{700, 120}, {1500, 30}},
                           2500}),
    [](const auto& info) {
        // gtest does not accept spaces in test names, so "tempo and failures" becomes
        // tempo_and_failures.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(ComfortWindow, ARecordingNotSavedWritesNothingAndAFailedSaveAsksAgain) {
    QAction* record = action(QKeySequence(Qt::CTRL | Qt::Key_R));
    record->trigger();
    EXPECT_EQ(record->text(), "Stop Recording");
    clock.advanceTo(1000);
    // Nothing creates the folder "gone", so the first save fails, is reported once, and the
    // question comes again with the second name.
    gifAnswers = {path("gone/show.gif"), path("show.gif")};
    record->trigger();
    EXPECT_EQ(record->text(), "Record");
    EXPECT_EQ(gifAsked, 2);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].startsWith("The recording was not saved")) << problems[0].toStdString();
    EXPECT_TRUE(contents("show.gif").startsWith("GIF89a"));

    record->trigger();
    clock.advanceTo(2000);
    // With no answer queued, the question is still asked, but no second file may appear.
    gifAnswers = {};
    record->trigger();
    EXPECT_EQ(gifAsked, 3);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"show.gif"});
}

TEST_F(ComfortWindow, ARecordingStopsByItselfAtTheGifLengthLimit) {
    parse("freeze\n"); // fewer pictures: only superman's wobble moves
    action(QKeySequence(Qt::CTRL | Qt::Key_R))->trigger();
    gifAnswers = {path("hour.gif")};
    // Nothing triggers the action a second time, so the stop has to come from the recording
    // itself.
    clock.advanceTo(StageRecording::limitMs + 5000);
    ASSERT_TRUE(waitFor([&] { return gifAsked == 1; }, 5000)) << gifAsked;
    EXPECT_FALSE(window.recording().isRecording());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].contains("GIF length limit of 60 minutes")) << notes[0].toStdString();
    // The recorder's longest GIF of the same show.
    write("freeze.txt", "freeze\n");
    QProcess recorder;
    recorder.start(OMBRELAY_RECORD_PROGRAM,
                   {path("freeze.txt"), "--ms", QString::number(StageRecording::limitMs), "--scale",
                    "1", "--gif", path("recorder.gif")});
    ASSERT_TRUE(recorder.waitForFinished(120000));
    ASSERT_EQ(recorder.exitCode(), 0) << recorder.readAllStandardError().toStdString();
    const QByteArray hour = contents("hour.gif");
    // Two empty results would also compare equal; the minimum size rules that out.
    EXPECT_GT(hour.size(), 1'000'000);
    EXPECT_TRUE(hour == contents("recorder.gif")) << "byte for byte, not the 5 s after the limit";
}

} // namespace
