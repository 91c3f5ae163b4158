/*
 * Records small animations with GifWriter, reads them back with readGifFrames and checks what
 * gifDifference says of a pair. A Recording lists frames by the place of one black dot and a
 * delay; writeGif draws them into the scratch folder and returns the path. Two files count as
 * equal when size, frames and delays agree, whatever their bytes.
 */
#include "GifFrames.h"
#include "GifWriter.h"
#include "ScratchFolder.h"

#include <QFile>

#include <gtest/gtest.h>

// The drift check's comparison: decoded frames and delays, never bytes.
namespace {

struct Frame {
    QPoint dot; // the one black pixel on white, or none when outside
    int delayCs;
};

struct Recording {
    std::vector<Frame> frames;
    int scale = 1;
    std::vector<QRgb> extraColors = {}; // palette entries no pixel uses
};

class GifFramesTest : public ScratchFolder {
  protected:
    QString writeGif(const QString& name, const Recording& recording) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        std::vector<QRgb> colors{0xFFFFFFFF, 0xFF000000};
        // The extra entries change the file's colour table but no pixel, which makes other bytes
        // with the same pictures.
        colors.insert(colors.end(), recording.extraColors.begin(), recording.extraColors.end());
        GifWriter writer(file, {6, 4}, recording.scale, GifPalette(colors));
        for (const Frame& frame : recording.frames) {
            QImage picture(6, 4, QImage::Format_RGB32);
            picture.fill(0xFFFFFFFF);
            if (picture.rect().contains(frame.dot)) picture.setPixel(frame.dot, 0xFF000000);
            writer.addFrame(picture, frame.delayCs);
        }
        EXPECT_TRUE(writer.finish());
        // The file closes as the function returns, so what is still buffered is written before a
        // reader opens the path.
        return file.fileName();
    }
};

struct DifferenceCase {
    const char* name;
    Recording actual;
    const char* told; // empty: no difference
};

TEST_F(GifFramesTest, TellsTheFirstDifferenceOfFramesAndDelays) {
    const Recording expected{{{{1, 1}, 8}, {{4, 2}, 7}, {{-1, -1}, 30}}};
    // In the pixel case the dot moves from (4, 2) to (4, 3), so two pixels differ and the one in
    // the upper row is told. Messages count frames from 1. Scale 2 turns 6x4 into 12x8, and the
    // size is told instead of a pixel.
    const DifferenceCase cases[] = {
        {"the same recording", expected, ""},
        {"other bytes, the same pictures",
         {expected.frames, 1, {0xFF123456, 0xFF654321, 0xFFABCDEF}},
         ""},
        {"a delay",
         {{{{1, 1}, 8}, {{4, 2}, 6}, {{-1, -1}, 30}}},
         "frame 2 of 3: delay 6 cs, expected 7 cs"},
        {"a pixel",
         {{{{1, 1}, 8}, {{4, 3}, 7}, {{-1, -1}, 30}}},
         "frame 2 of 3: pixel (4, 2) is #ffffff, expected #000000"},
        {"a frame more",
         {{{{1, 1}, 8}, {{4, 2}, 7}, {{-1, -1}, 30}, {{0, 0}, 1}}},
         "4 frames, expected 3"},
        {"a frame less", {{{{1, 1}, 8}, {{4, 2}, 7}}}, "2 frames, expected 3"},
        {"the size", {expected.frames, 2}, "size 12x8, expected 6x4"},
    };
    const GifFrames reference = readGifFrames(writeGif("expected.gif", expected));
    ASSERT_TRUE(reference.error.isEmpty()) << reference.error.toStdString();
    ASSERT_EQ(reference.frames.size(), 3u);
    EXPECT_EQ(reference.frames[1].pixel(1, 1), 0xFFFFFFFFu); // each frame whole, not its box
    EXPECT_EQ(reference.frames[1].pixel(4, 2), 0xFF000000u);
    EXPECT_EQ(reference.delaysCs, (std::vector<int>{8, 7, 30}));
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GifFrames actual = readGifFrames(writeGif("actual.gif", c.actual));
        EXPECT_EQ(gifDifference(reference, actual), QString(c.told));
    }
}

TEST_F(GifFramesTest, AFileThatIsNoGifIsADifference) {
    // The first has a GIF signature and nothing to decode, the second no signature, and
    // missing.gif is not written at all. The message names the failed side by its place in the
    // call: the first argument is the expected picture, the second the new one.
    write("broken.gif", "GIF89a but nothing after");
    write("text.gif", "hello");
    const GifFrames good = readGifFrames(writeGif("good.gif", {{{{0, 0}, 5}}}));
    for (const char* name : {"broken.gif", "text.gif", "missing.gif"}) {
        SCOPED_TRACE(name);
        const GifFrames bad = readGifFrames(folder.filePath(name));
        EXPECT_FALSE(bad.error.isEmpty());
        EXPECT_TRUE(bad.frames.empty());
        EXPECT_TRUE(gifDifference(good, bad).startsWith("new picture: "));
        EXPECT_TRUE(gifDifference(bad, good).startsWith("expected picture: "));
    }
}

} // namespace
