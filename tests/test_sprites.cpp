// The built-in sprite sets and the program icon: what the stage paints from
// them, and the rules the stored artwork keeps.

#include "platform/Canvas.h"
#include "platform/ImageList.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct SetInfo {
    const char* name;
    int count;
};

const std::vector<SetInfo> builtInSets = {{"ivorn", 5}, {"igirl", 13}, {"isuper", 3}, {"iodd", 5}};

QString folderOf(const char* set) {
    return QString(":/sprites/") + set;
}

TImageList loadSet(const char* set) {
    return TImageList::load(folderOf(set));
}

bool exactAtFiveBits(int channel) {
    return channel == (((channel >> 3) << 3) | (channel >> 5));
}

bool opaque(QRgb pixel) {
    return qAlpha(pixel) != 0;
}

struct Box {
    int left = TImageList::frameSize, right = -1, top = TImageList::frameSize, bottom = -1;
};

Box opaqueBox(const Bitmap& frame) {
    Box box;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (opaque(frame.pixel(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Pixels in which two frames differ, colour or mask.
int differingPixels(const Bitmap& a, const Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

bool allWhite(const Bitmap& tile) {
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            if (tile.pixel(x, y) != 0xFFFFFFFFu) return false;
    return true;
}

std::string where(const char* set, int frame) {
    return std::string(set) + " frame " + std::to_string(frame);
}

} // namespace

TEST(SpriteSets, HaveTheirFrameCountsAndSize) {
    for (const SetInfo& set : builtInSets) {
        SCOPED_TRACE(set.name);
        const TImageList list = loadSet(set.name);
        EXPECT_EQ(list.Count(), set.count);
        EXPECT_EQ(list.Width, 32);
        EXPECT_EQ(list.Height, 32);
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Frame(i).width(), 32) << where(set.name, i);
            EXPECT_EQ(list.Frame(i).height(), 32) << where(set.name, i);
        }
        // Nothing past the last frame is picked up by the loader.
        EXPECT_FALSE(QFile::exists(folderOf(set.name) + "/" + QString::number(set.count) + ".xpm"));
    }
}

// Read straight from the stored files, so the loader's rounding of alpha
// cannot hide a soft edge.
TEST(SpriteSets, StoredMasksAreOneBit) {
    for (const SetInfo& set : builtInSets)
        for (int i = 0; i < set.count; ++i) {
            const QString path = folderOf(set.name) + "/" + QString::number(i) + ".xpm";
            const QImage image = QImage(path, "XPM").convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << where(set.name, i);
            int stray = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    if (alpha != 0 && alpha != 255) ++stray;
                }
            EXPECT_EQ(stray, 0) << where(set.name, i);
        }
}

TEST(SpriteSets, OpaqueColoursAreExactAtFiveBitsAndNeverWhite) {
    for (const SetInfo& set : builtInSets) {
        const TImageList list = loadSet(set.name);
        for (int i = 0; i < list.Count(); ++i) {
            const Bitmap& frame = list.Frame(i);
            int white = 0, inexact = 0, visible = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    if (!opaque(pixel)) continue;
                    ++visible;
                    if ((pixel & 0xFFFFFFu) == 0xFFFFFFu) ++white;
                    if (!exactAtFiveBits(qRed(pixel)) || !exactAtFiveBits(qGreen(pixel)) ||
                        !exactAtFiveBits(qBlue(pixel)))
                        ++inexact;
                }
            EXPECT_GT(visible, 100) << where(set.name, i);
            EXPECT_EQ(white, 0) << where(set.name, i);
            EXPECT_EQ(inexact, 0) << where(set.name, i);
        }
    }
}

TEST(SpriteSets, OddballIsBlackLineArt) {
    const TImageList list = loadSet("iodd");
    ASSERT_EQ(list.Count(), 5);
    for (int i = 0; i < list.Count(); ++i) {
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (opaque(list.Frame(i).pixel(x, y))) colours.insert(list.Frame(i).pixel(x, y));
        EXPECT_EQ(colours, QSet<QRgb>{0xFF000000u}) << where("iodd", i);
    }
}

TEST(SpriteSets, NoTwoFramesOfASetAreIdentical) {
    for (const SetInfo& set : builtInSets) {
        const TImageList list = loadSet(set.name);
        ASSERT_EQ(list.Count(), set.count) << set.name;
        for (int a = 0; a < list.Count(); ++a)
            for (int b = a + 1; b < list.Count(); ++b)
                EXPECT_GT(differingPixels(list.Frame(a), list.Frame(b)), 0)
                    << set.name << " frames " << a << " and " << b;
    }
}

// The blinking heart: the two placard frames differ on the placard's face only.
TEST(SpriteSets, VornsPlacardFramesDifferOnlyOnThePlacard) {
    const TImageList list = loadSet("ivorn");
    ASSERT_EQ(list.Count(), 5);
    int inside = 0, outside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (list.Frame(1).pixel(x, y) != list.Frame(2).pixel(x, y))
                (x >= 17 && y <= 15 ? inside : outside) += 1;
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST(SpriteSets, FramesLieWithinTheirExtents) {
    struct Extent {
        const char* set;
        int frame;
        int left, right, top, bottom;
        bool standing; // feet (or skate wheels) exactly on the bottom row
    };
    const std::vector<Extent> extents = {
        {"ivorn", 0, 6, 25, 3, 31, true},   {"ivorn", 1, 6, 31, 0, 31, true},
        {"ivorn", 2, 6, 31, 0, 31, true},   {"ivorn", 3, 6, 25, 3, 31, true},
        {"ivorn", 4, 4, 25, 3, 31, true},   {"igirl", 0, 4, 25, 3, 31, true},
        {"igirl", 1, 1, 25, 3, 31, true},   {"igirl", 2, 1, 25, 3, 31, true},
        {"igirl", 3, 1, 25, 3, 31, false},  {"igirl", 4, 1, 25, 3, 31, false},
        {"igirl", 5, 1, 25, 2, 31, true},   {"igirl", 6, 1, 25, 7, 31, true},
        {"igirl", 7, 1, 25, 7, 31, true},   {"igirl", 8, 1, 25, 3, 31, true},
        {"igirl", 9, 2, 25, 3, 31, true},   {"igirl", 10, 1, 25, 3, 31, true},
        {"igirl", 11, 1, 25, 3, 31, true},  {"igirl", 12, 4, 25, 7, 31, true},
        {"isuper", 0, 6, 25, 3, 31, true},  {"isuper", 1, 2, 22, 3, 31, false},
        {"isuper", 2, 2, 23, 3, 31, false}, {"iodd", 0, 4, 26, 1, 29, false},
        {"iodd", 1, 4, 26, 1, 28, false},   {"iodd", 2, 4, 26, 1, 29, false},
        {"iodd", 3, 2, 28, 1, 29, false},   {"iodd", 4, 2, 28, 0, 29, false},
    };
    for (const Extent& expected : extents) {
        SCOPED_TRACE(where(expected.set, expected.frame));
        const TImageList list = loadSet(expected.set);
        ASSERT_LT(expected.frame, list.Count());
        const Box box = opaqueBox(list.Frame(expected.frame));
        EXPECT_NEAR(box.left, expected.left, 1);
        EXPECT_NEAR(box.right, expected.right, 1);
        EXPECT_NEAR(box.top, expected.top, 1);
        EXPECT_NEAR(box.bottom, expected.bottom, 1);
        if (expected.standing) {
            // The bottom row must hold the figure, not only its shadow.
            const Bitmap& frame = list.Frame(expected.frame);
            int black = 0;
            for (int x = 0; x < 32; ++x)
                if (frame.pixel(x, 31) == 0xFF000000u) ++black;
            EXPECT_GE(black, 2);
        }
    }
}

TEST(SpriteSets, IndicesOutsideTheSetDrawNothing) {
    const TImageList girl = loadSet("igirl");
    ASSERT_EQ(girl.Count(), 13);
    for (int32_t index :
         {13, 20, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        Bitmap tile = TCanvas::newTile(girl.Width, girl.Height);
        girl.Draw(tile, index);
        EXPECT_TRUE(allWhite(tile)) << "index " << index;
    }
    Bitmap tile = TCanvas::newTile(girl.Width, girl.Height);
    girl.Draw(tile, 12);
    EXPECT_FALSE(allWhite(tile)) << "the last frame draws";
}

TEST(SpriteSets, DrawingKeepsTheTileWhereTheFrameIsTransparent) {
    for (const SetInfo& set : builtInSets) {
        const TImageList list = loadSet(set.name);
        for (int i = 0; i < list.Count(); ++i) {
            Bitmap tile = TCanvas::newTile(32, 32);
            list.Draw(tile, i);
            int wrong = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb source = list.Frame(i).pixel(x, y);
                    const QRgb expected = opaque(source) ? source : 0xFFFFFFFFu;
                    if (tile.pixel(x, y) != expected) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << where(set.name, i);
        }
    }
}

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray xpmOfSize(int width, int height) {
    QByteArray text = "/* XPM */\nstatic const char *f[] = {\n\"" + QByteArray::number(width) +
                      " " + QByteArray::number(height) +
                      " 2 1\",\n\"  c None\",\n\"K c #000000\",\n";
    for (int y = 0; y < height; ++y)
        text += "\"" + QByteArray(width, y % 2 ? 'K' : ' ') + "\",\n";
    return text + "};\n";
}

} // namespace

TEST(SpriteSets, UnreadableSetIsEmptyWithTheDefaultFrameSize) {
    struct Case {
        const char* name;
        std::vector<QByteArray> files; // 0.xpm, 1.xpm, ...
    };
    const std::vector<Case> cases = {
        {"missing folder", {}},
        {"broken first frame", {"/* XPM */ this is not a picture"}},
        {"broken later frame", {xpmOfSize(32, 32), "not an xpm at all"}},
        {"frame too small", {xpmOfSize(16, 16)}},
        {"frame too wide", {xpmOfSize(32, 32), xpmOfSize(33, 32)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (size_t i = 0; i < c.files.size(); ++i)
            writeFile(folder.filePath(QString::number(i) + ".xpm"), c.files[i]);
        const TImageList list =
            TImageList::load(c.files.empty() ? folder.filePath("none") : folder.path());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.Width, 32);
        EXPECT_EQ(list.Height, 32);
        Bitmap tile = TCanvas::newTile(32, 32);
        list.Draw(tile, 0);
        EXPECT_TRUE(allWhite(tile));
    }
    // The same well-formed frame alone loads, so the cases above fail for
    // the reason they name.
    QTemporaryDir folder;
    writeFile(folder.filePath("0.xpm"), xpmOfSize(32, 32));
    EXPECT_EQ(TImageList::load(folder.path()).Count(), 1);
}

TEST(ProgramIcon, UsesTheSixteenStandardColoursAndAOneBitMask) {
    const QImage icon = QImage(":/icon/MAINICON.xpm").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    const QSet<QRgb> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    int outsidePalette = 0, softAlpha = 0, red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) != 0 && qAlpha(pixel) != 255) ++softAlpha;
            if (!opaque(pixel)) continue;
            if (!palette.contains(pixel & 0xFFFFFFu)) ++outsidePalette;
            if ((pixel & 0xFFFFFFu) == 0xFF0000u) ++red;
        }
    EXPECT_EQ(outsidePalette, 0);
    EXPECT_EQ(softAlpha, 0);
    EXPECT_GT(red, 5) << "the heart";
}

TEST(ProgramIcon, OutlineIsCloseToVornWithTheHeart) {
    const QImage icon = QImage(":/icon/MAINICON.xpm").convertToFormat(QImage::Format_ARGB32);
    const TImageList vorn = loadSet("ivorn");
    ASSERT_EQ(vorn.Count(), 5);
    auto maskDifference = [&](int frame) {
        int count = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (opaque(icon.pixel(x, y)) != opaque(vorn.Frame(frame).pixel(x, y))) ++count;
        return count;
    };
    EXPECT_LE(maskDifference(2), 20);
    // Closer to the placard pose than to the plain standing one.
    EXPECT_GT(maskDifference(0), 100);
}
