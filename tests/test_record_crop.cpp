/*
 * Records one script on the whole stage and once more for each crop box, reads the GIFs back and
 * compares them as timelines, since their frames need not match one to one. The whole recording is
 * made once and is the reference for every box, so script, run length and scale must agree between
 * the runs. The last picture, written as a PNG, is checked against the same box.
 */
#include "GifFrames.h"
#include "ScratchFolder.h"

#include "RecordOptions.h"
#include "Recording.h"

#include <QImage>
#include <QTextStream>

#include <gtest/gtest.h>

// A cropped recording shows, at every moment, exactly the box of the whole
// stage's recording.
namespace {

class RecordCropTest : public ScratchFolder {
  protected:
    void record(QStringList arguments) {
        arguments = inFolder(arguments);
        const RecordCommand commandLine =
            parseRecordCommand(QStringList{"ombrelay-record"} + arguments);
        ASSERT_EQ(commandLine.outcome, RecordCommand::Outcome::Run)
            << commandLine.message.toStdString();
        QString messages;
        QTextStream stream(&messages);
        // The leading :: picks the free function; without it the name would find this member
        // again.
        ASSERT_EQ(::record(commandLine.options, stream, false), 0) << messages.toStdString();
    }
};

// Walks both recordings a hundredth at a time, without expanding them.
void expectCropAtEveryMoment(const GifFrames& whole, const GifFrames& cropped, const QRect& box) {
    // i and j are the frames on show, leftI and leftJ the hundredths each has still to run. Each
    // round jumps to the next frame change in either recording: delays 8 and 7 against a single 15
    // give steps of 8 and 7, and both end together.
    size_t i = 0, j = 0;
    int leftI = whole.delaysCs.at(0), leftJ = cropped.delaysCs.at(0);
    int moment = 0;
    while (i < whole.frames.size() && j < cropped.frames.size()) {
        if (whole.frames[i].copy(box) != cropped.frames[j]) {
            ADD_FAILURE() << "at " << moment << " cs: whole frame " << i << ", cropped frame " << j;
            return;
        }
        const int step = std::min(leftI, leftJ);
        moment += step;
        leftI -= step;
        leftJ -= step;
        // The index moves on only when its frame has run out; past the last frame no delay is
        // read.
        if (leftI == 0 && ++i < whole.frames.size()) leftI = whole.delaysCs[i];
        if (leftJ == 0 && ++j < cropped.frames.size()) leftJ = cropped.delaysCs[j];
    }
    // Both must have reached their end, so a recording that runs longer than the other fails here.
    EXPECT_EQ(i, whole.frames.size());
    EXPECT_EQ(j, cropped.frames.size());
}

TEST_F(RecordCropTest, GifAndPngShowTheBoxAtEveryMoment) {
    write("show.txt", "oddball\nsay\nhello\nleft\nsuperman\nthink\nup in the air\n");
    const struct {
        const char* crop;
        // Twice the crop at the default scale of 2: 80,250,100,90 becomes 160,500,200,180.
        QRect box; // in the magnified picture
    } cases[] = {
        {"80,250,100,90", QRect(160, 500, 200, 180)},   // oddball, his moves and bubble
        {"250,250,150,150", QRect(500, 500, 300, 300)}, // superman, the stage's corner
        {"0,0,1,400", QRect(0, 0, 2, 800)},             // the frame's left edge, never changing
    };
    record({"@show.txt", "--ms", "4000", "--gif", "@whole.gif", "--png", "@whole.png"});
    const GifFrames whole = readGifFrames(folder.filePath("whole.gif"));
    ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    // QImage equality takes the pixel format into account, so both sides are brought to RGB32.
    const QImage wholeLast =
        QImage(folder.filePath("whole.png")).convertToFormat(QImage::Format_RGB32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crop);
        record({"@show.txt", "--ms", "4000", "--crop", c.crop, "--gif", "@crop.gif", "--png",
                "@crop.png"});
        const GifFrames cropped = readGifFrames(folder.filePath("crop.gif"));
        ASSERT_TRUE(cropped.error.isEmpty()) << cropped.error.toStdString();
        EXPECT_EQ(cropped.size, c.box.size());
        // A box where less happens needs fewer frames.
        EXPECT_LE(cropped.frames.size(), whole.frames.size());
        expectCropAtEveryMoment(whole, cropped, c.box);
        EXPECT_EQ(QImage(folder.filePath("crop.png")).convertToFormat(QImage::Format_RGB32),
                  wholeLast.copy(c.box));
    }
}

} // namespace
