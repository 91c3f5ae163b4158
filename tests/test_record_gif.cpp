/*
 * Tests the making of a GIF from the parts up: the timeline that turns timed pictures into frames
 * with delays, the palette, the writer and the changed box on their own, then whole recordings
 * read back from disk. Times go in as milliseconds and come out as hundredths of a second, so many
 * expected numbers depend on rounding. The recording tests run the argument parser and the
 * recorder together and compare the result with counted steps, with a stage driven by hand, or
 * with a second run.
 */
#include "DecodedGif.h"
#include "FrameTimeline.h"
#include "GifPalette.h"
#include "GifWriter.h"
#include "ScratchFolder.h"

#include "RecordOptions.h"
#include "Recording.h"

#include "desktop/QtBitmap.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextStream>

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One pixel is enough where only the identity of a picture matters. RGB32 pixels read back as
// opaque, so colours to be compared must start with FF.
QImage filled(QRgb color, QSize size = {1, 1}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

struct Shown {
    QRgb color;
    int delayCs;
    // Lets whole vectors of frames be compared in one expectation.
    bool operator==(const Shown&) const = default;
};

struct Observation {
    int64_t ms;
    QRgb color;
};

struct TimelineCase {
    const char* name;
    std::vector<Observation> observations;
    int64_t endMs;
    std::vector<Shown> frames;
};

TEST(FrameTimeline, FramesAndDelays) {
    constexpr QRgb a = 0xFFAA0000, b = 0xFF00BB00, c = 0xFF0000CC, d = 0xFF000000;
    // Start times are rounded to the nearest hundredth and a delay is the difference of two of
    // them: 0, 75, 150, 225 and 300 ms become 0, 8, 15, 23 and 30, hence 8, 7, 8, 7. Starts at 10
    // and 12 ms both become 1, which leaves the first of them no time. In the last case 70001 - 1
    // = 70000 hundredths exceed the 16 bits of a GIF delay and are split into 65535 + 4465.
    const TimelineCase cases[] = {
        {"delays carried from rounded start times",
         {{0, a}, {75, b}, {150, c}, {225, d}},
         300,
         {{a, 8}, {b, 7}, {c, 8}, {d, 7}}},
        {"an unchanged picture is no new frame",
         {{0, a}, {75, a}, {150, b}},
         200,
         {{a, 15}, {b, 5}}},
        {"a picture shown less than a hundredth gives way",
         {{0, a}, {10, b}, {12, c}},
         100,
         {{a, 1}, {c, 9}}},
        {"giving way back to the previous picture merges the frames",
         {{0, a}, {100, b}, {102, a}, {200, c}},
         300,
         {{a, 20}, {c, 10}}},
        {"the last frame lasts at least a hundredth", {{0, a}, {998, b}}, 1000, {{a, 100}, {b, 1}}},
        {"a single frame", {{0, a}}, 0, {{a, 1}}},
        {"a frame longer than a GIF delay is repeated",
         {{0, a}, {10, b}},
         700'010,
         {{a, 1}, {b, 65535}, {b, 4465}}},
    };
    for (const TimelineCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<Shown> shown;
        FrameTimeline timeline([&](const QImage& picture, int delayCs) {
            shown.push_back({picture.pixel(0, 0), delayCs});
        });
        for (const Observation& observation : test.observations)
            timeline.observe(observation.ms, filled(observation.color));
        // The last frame's delay depends on the end of the run, so the frames are complete only
        // after this call.
        timeline.finish(test.endMs);
        EXPECT_EQ(shown, test.frames);
    }
}

TEST(GifPalette, StageColoursOrACube) {
    // The repeated red is dropped, the transparent white becomes opaque, and the colours come out
    // in ascending order, which fixes the indices expected below.
    GifPalette few({0xFFFF0000, 0xFF000000, 0xFFFF0000, 0x00FFFFFF});
    EXPECT_EQ(few.colors(), (std::vector<QRgb>{0xFF000000, 0xFFFF0000, 0xFFFFFFFF}));
    EXPECT_EQ(few.index(0xFFFF0000), 1);
    EXPECT_EQ(few.index(0xFFEE1010), 1); // nearest
    EXPECT_EQ(few.index(0xFF101010), 0);

    // 300 different colours, 256 with green 0 and 44 with green 1, are more than the 256 a GIF
    // colour table can hold.
    std::vector<QRgb> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(qRgb(i % 256, i / 256, 7));
    GifPalette cube(many);
    // 216 is six levels for each of red, green and blue, 51 apart. So 250 goes to 255, 3 to 0 and
    // 100 to 102.
    EXPECT_EQ(cube.colors().size(), 216u);
    EXPECT_EQ(cube.colors()[size_t(cube.index(qRgb(250, 3, 100)))], qRgb(255, 0, 102));
}

TEST(GifWriter, WriteFailureIsReportedNotHidden) {
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    // A device opened only for reading refuses every write. The test asks only that finish()
    // reports it, whichever call ran into it first.
    readOnly.open(QIODevice::ReadOnly);
    GifWriter writer(readOnly, {4, 4}, 1, GifPalette({0xFFFFFFFF}));
    writer.addFrame(filled(0xFFFFFFFF, {4, 4}), 10);
    EXPECT_FALSE(writer.finish());
    EXPECT_FALSE(writer.errorString().isEmpty());
}

TEST(ChangedBox, SmallestBoxOfDifferences) {
    QImage before = filled(0xFFFFFFFF, {10, 8});
    QImage after = before.copy();
    EXPECT_TRUE(changedBox(before, after).isEmpty());
    // The two pixels lie at the lower left and upper right of the box, so neither is its first
    // corner and all four sides have to be found from both. The expected corners are inclusive,
    // giving 6 by 6 pixels.
    after.setPixel(2, 6, 0xFF000000);
    after.setPixel(7, 1, 0xFF000000);
    EXPECT_EQ(changedBox(before, after), QRect(QPoint(2, 1), QPoint(7, 6)));
    // The very last pixel checks that the search reaches the final row and column.
    QImage corner = before.copy();
    corner.setPixel(9, 7, 0xFF000000);
    EXPECT_EQ(changedBox(before, corner), QRect(9, 7, 1, 1));
}

class RecordGifTest : public ScratchFolder {
  protected:
    // Returns the exit code so that a test can expect a failure. The check inside is an EXPECT
    // because a fatal ASSERT needs a function returning void.
    int record(QStringList arguments) {
        arguments = inFolder(arguments);
        const RecordCommand commandLine =
            parseRecordCommand(QStringList{"ombrelay-record"} + arguments);
        EXPECT_EQ(commandLine.outcome, RecordCommand::Outcome::Run)
            << commandLine.message.toStdString();
        messages.clear();
        QTextStream stream(&messages);
        return ::record(commandLine.options, stream, false);
    }

    QByteArray contents(const QString& name) {
        QFile file(folder.filePath(name));
        // A file that cannot be opened reads as empty, so callers must rule out emptiness before
        // comparing two files.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString messages;
};

bool allSpritesLoaded() {
    VirtualClock clock;
    TForm1 form{clock};
    return form.ivorn.Count() > 0 && form.igirl.Count() > 0 && form.isuper.Count() > 0 &&
           form.iodd.Count() > 0;
}

TEST_F(RecordGifTest, StartingScriptsForOneSecond) {
    // The expected frames depend on the sprites being drawn, so without them the counts below
    // would not hold.
    if (!allSpritesLoaded()) GTEST_SKIP() << "the sprite sets are not all in the build";
    ASSERT_EQ(record({"--no-parse", "--ms", "1000", "--gif", "@show.gif", "--png", "@last.png"}),
              0);
    const DecodedGif gif = decode(folder.filePath("show.gif"));
    EXPECT_EQ(gif.size, QSize(800, 800));
    EXPECT_TRUE(gif.loopsForever);
    // White until the first repaint at 75; then the effect steps that move
    // superman or show a new phase: 1-7 and 11-13 (8-10 neither move him nor
    // change the phase); then the bubbles of the beat at 1000, shown for the
    // shortest time since the run ends there.
    ASSERT_EQ(gif.frames.size(), 12u);
    EXPECT_EQ(gif.frames.front(), filled(0xFFFFFFFF, {800, 800}));
    // Step 7 at 525 ms starts at 53 and step 11 at 825 ms at 83, hence the 30. The sum is 101
    // rather than 100 because the last frame, starting right at the end, is raised to one
    // hundredth.
    const std::vector<int> delays{8, 7, 8, 7, 8, 7, 8, 30, 7, 8, 2, 1};
    EXPECT_EQ(gif.delaysCs, delays);
    QImage last(folder.filePath("last.png"));
    EXPECT_EQ(gif.frames.back(), last.convertToFormat(QImage::Format_RGB32));
}

TEST_F(RecordGifTest, FramesAreThePicturesOfEveryChange) {
    // The built-in show with a quicker beat, against the stage stepped one
    // millisecond at a time with every change of the picture noted.
    constexpr int64_t runMs = 3000;
    // Scale 1 makes the GIF frames the same size as the stage's own bitmap, so they can be
    // compared directly.
    ASSERT_EQ(
        record({"--ms", "3000", "--scale", "1", "--at", "1200:tempo=150", "--gif", "@show.gif"}),
        0);
    const DecodedGif gif = decode(folder.filePath("show.gif"));
    EXPECT_EQ(gif.size, QSize(400, 400));

    std::vector<QImage> pictures;
    std::vector<int64_t> starts;
    {
        VirtualClock clock;
        TForm1 form{clock};
        // Stands for the parse at 0 that the recording does by default.
        form.Button1.Click();
        for (int64_t ms = 0; ms <= runMs; ++ms) {
            // The clock reaches 1200 before the tempo changes, so whatever is due at that moment
            // still runs at the old tempo.
            clock.advanceTo(ms);
            if (ms == 1200) form.ScrollBar1.setPosition(150);
            const QImage picture = wrapBitmap(form.Image1.Canvas().bitmap());
            if (pictures.empty() || pictures.back() != picture) {
                // A deep copy, so the kept picture does not depend on the canvas, which is drawn
                // on again as the loop goes on.
                pictures.push_back(picture.copy());
                starts.push_back(ms);
            }
        }
    }
    // Must hold before the loop indexes both lists. It also means that no picture of this run is
    // too short to get a frame.
    ASSERT_EQ(gif.frames.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gif.frames[i], pictures[i]);
        const int64_t end = i + 1 < starts.size() ? starts[i + 1] : runMs;
        // The timeline's rounding worked out separately: a picture from 75 to 150 ms lasts 15 - 8
        // = 7 hundredths.
        const int64_t shownCs = (end + 5) / 10 - (starts[i] + 5) / 10;
        EXPECT_EQ(gif.delaysCs[i], i + 1 < starts.size() ? shownCs : std::max<int64_t>(shownCs, 1));
    }
}

TEST_F(RecordGifTest, PngIsTheLastPictureMagnified) {
    ASSERT_EQ(record({"--ms", "1600", "--scale", "1", "--png", "@one.png"}), 0);
    ASSERT_EQ(record({"--ms", "1600", "--scale", "3", "--png", "@three.png"}), 0);
    const QImage one = QImage(folder.filePath("one.png")).convertToFormat(QImage::Format_RGB32);
    const QImage three = QImage(folder.filePath("three.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(one.size(), QSize(400, 400));
    ASSERT_EQ(three.size(), QSize(1200, 1200));
    EXPECT_EQ(one.pixel(0, 0), 0xFF000000u); // the repaint's frame
    EXPECT_EQ(one.pixel(1, 1), 0xFFFFFFFFu);
    // Integer division maps each block of three by three pixels to its source, x = 3, 4 and 5 all
    // to 1. The first mismatch ends the test, as there could be 1.44 million of them.
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1200; ++x)
            if (three.pixel(x, y) != one.pixel(x / 3, y / 3)) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
}

TEST_F(RecordGifTest, SameRunTwiceGivesTheSameBytes) {
    QFile script(folder.filePath("script.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("vorn\nhej\nleft\ngoto 0\nsuperman\nright\ndown\n");
    script.close();
    // The runs differ only in their output names, so any difference in the bytes comes from the
    // recording itself.
    for (const char* run : {"1", "2"})
        ASSERT_EQ(record({"--ms", "4000", "@script.txt", "--at", "900:tempo=37", "--at",
                          "2000:parse", "--gif", QString("@%1.gif").arg(run), "--png",
                          QString("@%1.png").arg(run), "--state", QString("@%1.json").arg(run)}),
                  0);
    for (const char* kind : {"gif", "png", "json"}) {
        SCOPED_TRACE(kind);
        const QByteArray first = contents(QString("1.%1").arg(kind));
        // Two missing files would otherwise count as equal.
        EXPECT_FALSE(first.isEmpty());
        EXPECT_EQ(first, contents(QString("2.%1").arg(kind)));
    }
}

TEST_F(RecordGifTest, AnOutputThatCannotBeWrittenStopsBeforeAnythingIsWritten) {
    // The state file could be written and is named first, yet it must not appear: one bad output
    // stops the run before the good ones are touched.
    EXPECT_EQ(record({"--ms", "100", "--state", "@state.json", "--gif", "@no/such/folder/x.gif"}),
              2);
    EXPECT_TRUE(messages.startsWith("ombrelay-record: --gif ")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("x.gif"));
    EXPECT_FALSE(QFile::exists(folder.filePath("state.json")));
    // An empty folder also rules out leftovers under other names.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

} // namespace
