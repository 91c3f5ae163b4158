// The built-in sprite sets and the program icon: what the stage paints from
// them, and the rules the stored artwork keeps.

#include "desktop/QtBitmap.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/ImageList.h"
#include "platform/Xpm.h"

#include <QByteArray>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Frames are numbered from 0, so a set with count 13 has frames 0 to 12 and 13 is the first index
// outside it.
struct SetInfo {
    const char* name;
    int count;
};

// The counts add up to 26. The catalogue below and the totals written as 5 + 13 + 3 + 5 must
// follow whenever a frame is added or removed here.
const std::vector<SetInfo> builtInSets = {{"ivorn", 5}, {"igirl", 13}, {"isuper", 3}, {"iodd", 5}};

// Builds the asset path without padding the number: ("igirl", 12) gives "sprites/igirl/12.xpm".
std::string frameFile(const char* set, int frame) {
    return std::string("sprites/") + set + "/" + std::to_string(frame) + ".xpm";
}

TImageList loadSet(const char* set) {
    return TImageList::load(set);
}

// An embedded file as Qt's own XPM reader sees it.
QImage qtReading(std::string_view file) {
    // The format is named so that Qt does not have to detect it, and the conversion gives plain
    // ARGB values that qAlpha and the colour tests can use. Data that Qt cannot decode gives a
    // null image, which stays null through the conversion, so callers check isNull() first.
    return QImage::fromData(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), "XPM")
        .convertToFormat(QImage::Format_ARGB32);
}

// True when the low three bits repeat the top three, which is how a five-bit channel widens to
// eight bits. For 0x42 the top five bits give 0x40 and the top three give 2, together 0x42, so it
// passes; 0x80 would have to be 0x84, so it fails.
bool exactAtFiveBits(int channel) {
    return channel == (((channel >> 3) << 3) | (channel >> 5));
}

constexpr QRgb outlineBlack = 0xFF000000u;

// Any alpha above 0 counts as opaque. This is a clean split only because the stored masks are held
// to 0 and 255 by StoredMasksAreOneBit.
bool opaque(QRgb pixel) {
    return qAlpha(pixel) != 0;
}

// The edges are inclusive and start inside out, so the first opaque pixel sets all four of them. A
// frame without opaque pixels keeps left above right and top above bottom.
struct Box {
    int left = TImageList::frameSize, right = -1, top = TImageList::frameSize, bottom = -1;
};

// Every opaque pixel may widen the box on any side, so the result does not depend on the order of
// the scan.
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
    // The loops take their limits from the first frame, so the second must be at least as large.
    // Whole 32-bit values are compared, so a change of alpha alone counts as a difference too.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

// White here means opaque white, 0xFFFFFFFF, the state of a new tile nobody has drawn on. A bitmap
// without pixels also counts as white.
bool allWhite(const Bitmap& tile) {
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            if (tile.pixel(x, y) != 0xFFFFFFFFu) return false;
    return true;
}

// The label names the failing frame, which the loops would otherwise hide: ("iodd", 3) gives "iodd
// frame 3".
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
        EXPECT_TRUE(hasAsset(frameFile(set.name, set.count - 1)));
        // For igirl the check above asks for 12.xpm and this one for 13.xpm, so a leftover file
        // after the last frame fails here.
        EXPECT_FALSE(hasAsset(frameFile(set.name, set.count)));
    }
}

// Read straight from the stored files by Qt's reader, so neither our reader
// nor the loader's rounding of alpha can hide a soft edge.
TEST(SpriteSets, StoredMasksAreOneBit) {
    for (const SetInfo& set : builtInSets)
        for (int i = 0; i < set.count; ++i) {
            const QImage image = qtReading(asset(frameFile(set.name, i)));
            // This must stop the test: a null image has no rows, so the loops below would count no
            // stray pixels and the frame would pass unread.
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

// Stage tiles start out white, so an opaque white pixel could not be told from a transparent one
// once drawn. The frames are taken from the loader here, as the stage gets them.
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
                    // The alpha byte is masked off so that only the colour is compared with white.
                    if ((pixel & 0xFFFFFFu) == 0xFFFFFFu) ++white;
                    if (!exactAtFiveBits(qRed(pixel)) || !exactAtFiveBits(qGreen(pixel)) ||
                        !exactAtFiveBits(qBlue(pixel)))
                        ++inexact;
                }
            // Guards the two zero counts that follow: a blank frame has no white and no inexact
            // pixels and would pass them both.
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
        EXPECT_EQ(colours, QSet<QRgb>{outlineBlack}) << where("iodd", i);
    }
}

TEST(SpriteSets, NoTwoFramesOfASetAreIdentical) {
    for (const SetInfo& set : builtInSets) {
        const TImageList list = loadSet(set.name);
        // A list that came back short would leave some pairs uncompared without any failure, so
        // the count is settled first.
        ASSERT_EQ(list.Count(), set.count) << set.name;
        // Starting b at a + 1 visits each pair once and never compares a frame with itself;
        // igirl's 13 frames make 78 pairs.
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
    // The placard's area is columns 17 to 31 of rows 0 to 15. The lower limit here makes sure the
    // picture really changes, since two equal frames would satisfy the check on the outside alone.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

namespace {

// The shadow under the figures; the heads' darkest grey is the same colour.
constexpr QRgb shadowGrey = 0xFF424242u;

// One catalogue row holds the expected figures of one frame. The opaque range is shared by the
// frames of a set, apart from ivorn's frames 1 and 2, which have the exact count 619.
struct FrameFigures {
    const char* set;
    int frame;
    int left, right, top, bottom; // the opaque pixels' extent, inclusive
    int fewestOpaque, mostOpaque;
    // Either leaves the bottom row unchecked. It suits iodd, for example, whose frames end at row
    // 28 or 29 and have nothing opaque in row 31.
    enum Ground { Standing, Aloft, Either } ground;
};

// Standing: the figure itself (not only its shadow) reaches the bottom row.
// Aloft: the bottom row holds the shadow alone, apart from the figure.
const std::vector<FrameFigures> catalogue = {
    {"ivorn", 0, 6, 25, 3, 31, 345, 357, FrameFigures::Standing},
    {"ivorn", 1, 6, 31, 0, 31, 619, 619, FrameFigures::Standing},
    {"ivorn", 2, 6, 31, 0, 31, 619, 619, FrameFigures::Standing},
    {"ivorn", 3, 6, 25, 3, 31, 345, 357, FrameFigures::Standing},
    {"ivorn", 4, 4, 25, 3, 31, 345, 357, FrameFigures::Standing},
    {"igirl", 0, 4, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 1, 1, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 2, 1, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 3, 1, 25, 3, 31, 343, 423, FrameFigures::Aloft},
    {"igirl", 4, 1, 25, 3, 31, 343, 423, FrameFigures::Aloft},
    {"igirl", 5, 1, 25, 2, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 6, 1, 25, 7, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 7, 1, 25, 7, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 8, 1, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 9, 2, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 10, 1, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 11, 1, 25, 3, 31, 343, 423, FrameFigures::Standing},
    {"igirl", 12, 4, 25, 7, 31, 343, 423, FrameFigures::Standing},
    {"isuper", 0, 6, 25, 3, 31, 355, 356, FrameFigures::Standing},
    {"isuper", 1, 2, 22, 3, 31, 355, 356, FrameFigures::Either},
    {"isuper", 2, 2, 23, 3, 31, 355, 356, FrameFigures::Either},
    {"iodd", 0, 4, 26, 1, 29, 155, 177, FrameFigures::Either},
    {"iodd", 1, 4, 26, 1, 28, 155, 177, FrameFigures::Either},
    {"iodd", 2, 4, 26, 1, 29, 155, 177, FrameFigures::Either},
    {"iodd", 3, 2, 28, 1, 29, 155, 177, FrameFigures::Either},
    {"iodd", 4, 2, 28, 0, 29, 155, 177, FrameFigures::Either},
};

int opaqueCount(const Bitmap& frame) {
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (opaque(frame.pixel(x, y))) ++count;
    return count;
}

} // namespace

// For each set the whole catalogue is walked and the rows of other sets are skipped, so the order
// of the rows does not matter and each set is loaded only once.
TEST(SpriteSets, EveryFrameMeetsItsCatalogueRow) {
    int rows = 0;
    for (const SetInfo& set : builtInSets) {
        const TImageList list = loadSet(set.name);
        for (const FrameFigures& expected : catalogue) {
            // Making a std::string of one side compares the text; two plain char pointers would be
            // compared by address.
            if (std::string(expected.set) != set.name) continue;
            SCOPED_TRACE(where(expected.set, expected.frame));
            // Has to stop the test before Frame() is asked for an index the list does not hold.
            ASSERT_LT(expected.frame, list.Count());
            const Bitmap& frame = list.Frame(expected.frame);
            const Box box = opaqueBox(frame);
            EXPECT_EQ(box.left, expected.left);
            EXPECT_EQ(box.right, expected.right);
            EXPECT_EQ(box.top, expected.top);
            EXPECT_EQ(box.bottom, expected.bottom);
            const int visible = opaqueCount(frame);
            EXPECT_GE(visible, expected.fewestOpaque);
            EXPECT_LE(visible, expected.mostOpaque);
            int figure = 0, shadow = 0;
            for (int x = 0; x < 32; ++x) {
                // Row 31 is the last of the 32. An opaque pixel of exactly shadowGrey counts as
                // shadow and any other as figure, so a pixel of the figure that has this same grey
                // is counted with the shadow.
                const QRgb pixel = frame.pixel(x, 31);
                if (!opaque(pixel)) continue;
                (pixel == shadowGrey ? shadow : figure) += 1;
            }
            if (expected.ground == FrameFigures::Standing) {
                EXPECT_GE(figure, 2);
            }
            if (expected.ground == FrameFigures::Aloft) {
                EXPECT_EQ(figure, 0);
                // Without this a frame with an empty bottom row would pass as Aloft, because it
                // has no figure pixels there either.
                EXPECT_GT(shadow, 4);
            }
            // Counts the rows that found their set. A row with a misspelt set name is skipped by
            // every pass and shows up only as a total below 26.
            ++rows;
        }
    }
    // One row per frame of every set.
    EXPECT_EQ(rows, 5 + 13 + 3 + 5);
}

TEST(SpriteSets, EachSetUsesItsNumberOfColours) {
    const std::vector<std::pair<const char*, int>> colours = {
        {"ivorn", 28}, {"igirl", 26}, {"isuper", 22}, {"iodd", 1}};
    for (const auto& [name, expected] : colours) {
        const TImageList list = loadSet(name);
        // Collected over all frames of the set, so the expected number is for the frames together
        // and not for each one. Transparent pixels are left out, whatever colour they carry.
        QSet<QRgb> seen;
        for (int i = 0; i < list.Count(); ++i)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if (opaque(list.Frame(i).pixel(x, y))) seen.insert(list.Frame(i).pixel(x, y));
        EXPECT_EQ(seen.size(), expected) << name;
    }
}

// The frames that alternate or follow each other on stage differ by just the
// part that moves; the first pair of each set is its nearest.
TEST(SpriteSets, NearestPairsDifferInTheirCataloguedPixels) {
    // a must be smaller than b, because the search below visits pairs in that order and recognises
    // the listed pair by comparing both numbers.
    struct Pair {
        const char* set;
        int a, b, pixels;
        bool nearestOfItsSet;
    };
    const std::vector<Pair> pairs = {
        {"iodd", 0, 2, 9, true},    {"igirl", 1, 10, 15, true}, {"igirl", 5, 6, 18, false},
        {"isuper", 1, 2, 23, true}, {"ivorn", 0, 3, 28, true},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.set) + " frames " + std::to_string(pair.a) + " and " +
                     std::to_string(pair.b));
        const TImageList list = loadSet(pair.set);
        EXPECT_EQ(differingPixels(list.Frame(pair.a), list.Frame(pair.b)), pair.pixels);
        // igirl's frames 5 and 6 differ in 18 pixels while 1 and 10 differ in 15, so only the
        // exact number is checked for them.
        if (!pair.nearestOfItsSet) continue;
        for (int a = 0; a < list.Count(); ++a)
            for (int b = a + 1; b < list.Count(); ++b) {
                if (a == pair.a && b == pair.b) continue;
                // The comparison is strict, so the nearest pair has no equal. For iodd the pair 0
                // and 2 differs in 9 pixels, and each of the other nine pairs must differ in at
                // least 10.
                EXPECT_GT(differingPixels(list.Frame(a), list.Frame(b)), pair.pixels)
                    << "frames " << a << " and " << b;
            }
    }
}

namespace {

// The transparent pixels reachable from the tile's border: the background
// around the figure, not the highlights and gaps enclosed by its outline.
class BackgroundAround {
  public:
    explicit BackgroundAround(const Bitmap& frame) : outside_(size * size, false) {
        std::vector<std::pair<int, int>> pending;
        for (int i = 0; i < size; ++i)
            for (const auto& [x, y] : {std::pair{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}})
                pending.emplace_back(x, y);
        while (!pending.empty()) {
            const auto [x, y] = pending.back();
            pending.pop_back();
            if (!inside(x, y) || outside_[y * size + x] || opaque(frame.pixel(x, y))) continue;
            outside_[y * size + x] = true;
            pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
    }

    // Whether (x, y) is background; nothing beyond the tile is.
    bool at(int x, int y) const { return inside(x, y) && outside_[y * size + x]; }

    bool touches(int x, int y) const {
        return at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
    }

  private:
    static constexpr int size = TImageList::frameSize;
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < size && y < size; }
    std::vector<bool> outside_;
};

} // namespace

// One-pixel black outlines: a colour meets the background only where the
// drawing has no outline on purpose (the shadow, the skates' wheels and toe
// stops). A gap in an outline shows as a colour running into the white.
TEST(SpriteSets, OutlinesKeepColoursOffTheBackground) {
    const std::vector<std::pair<const char*, QSet<QRgb>>> unoutlined = {
        {"ivorn", {}},
        {"igirl", {0xFF8494B5u, 0xFF526384u, 0xFFC63131u}}, // wheels, their shade, toe stops
        {"isuper", {}},
    };
    const int size = TImageList::frameSize;
    for (const auto& [name, allowed] : unoutlined) {
        const TImageList list = loadSet(name);
        ASSERT_GT(list.Count(), 0) << name;
        for (int i = 0; i < list.Count(); ++i) {
            const Bitmap& frame = list.Frame(i);
            const BackgroundAround background(frame);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    if (!opaque(pixel) || pixel == outlineBlack || pixel == shadowGrey ||
                        allowed.contains(pixel))
                        continue;
                    EXPECT_FALSE(background.touches(x, y)) << where(name, i) << ": colour at (" << x
                                                           << ", " << y << ") meets the background";
                }
        }
    }
}

TEST(SpriteSets, IndicesOutsideTheSetDrawNothing) {
    const TImageList girl = loadSet("igirl");
    ASSERT_EQ(girl.Count(), 13);
    for (int32_t index :
         {13, 20, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        // A new tile for each index, so that a mark left by one cannot be blamed on the next.
        Bitmap tile = TCanvas::newTile(girl.Width, girl.Height);
        girl.Draw(tile, index);
        EXPECT_TRUE(allWhite(tile)) << "index " << index;
    }
    Bitmap tile = TCanvas::newTile(girl.Width, girl.Height);
    // The counterpart to the loop: a Draw that never painted at all would pass every check above.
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
                    // An opaque pixel must arrive unchanged and a transparent one must leave the
                    // tile's white, so a Draw that blended colours or copied the colour behind the
                    // mask would be counted as wrong.
                    const QRgb expected = opaque(source) ? source : 0xFFFFFFFFu;
                    if (tile.pixel(x, y) != expected) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << where(set.name, i);
        }
    }
}

// Every picture we store reads the same with our reader as with Qt's.
TEST(SpriteSets, OurReaderAgreesWithQtsOnEveryStoredPicture) {
    int pictures = 0;
    for (std::string_view path : assetPaths()) {
        // The list of assets can hold other kinds of files, so only XPM files are compared and
        // counted.
        if (!path.ends_with(".xpm")) continue;
        SCOPED_TRACE(std::string(path));
        const QImage expected = qtReading(asset(path));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(readXpm(asset(path)), toBitmap(expected));
        ++pictures;
    }
    // The 26 sprite frames and the two icon masters. The total also keeps an empty or shortened
    // list of assets from passing, and it must change when a picture is added.
    EXPECT_EQ(pictures, 5 + 13 + 3 + 5 + 2);
}

namespace {

// Builds a well-formed picture with two colours and one character per pixel. Even rows are spaces,
// which are transparent, and odd rows are black, so a 32 by 32 picture has 16 rows that show when
// drawn.
std::string xpmOfSize(int width, int height) {
    std::string text = "/* XPM */\nstatic const char *f[] = {\n\"";
    text += std::to_string(width) + " " + std::to_string(height);
    text += " 2 1\",\n\"  c None\",\n\"K c #000000\",\n";
    for (int y = 0; y < height; ++y) {
        text += '"';
        text.append(static_cast<size_t>(width), y % 2 ? 'K' : ' ');
        text += "\",\n";
    }
    return text + "};\n";
}

} // namespace

TEST(SpriteSets, UnreadableSetIsEmptyWithTheDefaultFrameSize) {
    struct Case {
        const char* name;
        std::vector<std::string> files; // frame 0, 1, ...
    };
    // One bad frame empties the whole set. In the second and fourth cases frame 0 is good, yet the
    // list must come back with no frames and not with the one that could be read.
    const std::vector<Case> cases = {
        {"broken first frame", {"/* XPM */ this is not a picture"}},
        {"broken later frame", {xpmOfSize(32, 32), "not an xpm at all"}},
        {"frame too small", {xpmOfSize(16, 16)}},
        {"frame too wide", {xpmOfSize(32, 32), xpmOfSize(33, 32)}},
    };
    std::vector<TImageList> lists = {TImageList::load("nosuchset")};
    for (const Case& c : cases)
        lists.push_back(TImageList::fromXpm({c.files.begin(), c.files.end()}));
    for (size_t i = 0; i < lists.size(); ++i) {
        // lists has one entry more than cases, the unknown set at index 0, so list i belongs to
        // case i - 1.
        SCOPED_TRACE(i == 0 ? "no such set" : cases[i - 1].name);
        const TImageList& list = lists[i];
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.Width, 32);
        EXPECT_EQ(list.Height, 32);
        Bitmap tile = TCanvas::newTile(32, 32);
        // Frame 0 is outside an empty set, so the tile must stay as it was.
        list.Draw(tile, 0);
        EXPECT_TRUE(allWhite(tile));
    }
    // The same well-formed frame alone loads, so the cases above fail for
    // the reason they name.
    const std::string good = xpmOfSize(32, 32);
    EXPECT_EQ(TImageList::fromXpm({good, good}).Count(), 2);
}

TEST(ProgramIcon, BothMastersUseTheSixteenStandardColoursAndAOneBitMask) {
    // The colours are written without alpha, so a pixel has to lose its alpha byte before it is
    // looked up here.
    const QSet<QRgb> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    struct Master {
        const char* file;
        int size;
        int fewestRed; // the heart
    };
    for (const Master& master :
         {Master{"icon/MAINICON.xpm", 32, 20}, Master{"icon/MAINICON-16.xpm", 16, 8}}) {
        SCOPED_TRACE(master.file);
        ASSERT_TRUE(hasAsset(master.file));
        const QImage stored = qtReading(asset(master.file));
        ASSERT_FALSE(stored.isNull());
        // The icon is read twice: Qt's image supplies the alpha values for the soft-edge count,
        // and our reader's bitmap supplies the colours and the mask.
        const Bitmap icon = readXpm(asset(master.file));
        ASSERT_EQ(icon.width(), master.size);
        ASSERT_EQ(icon.height(), master.size);
        int outsidePalette = 0, softAlpha = 0, red = 0, transparent = 0;
        for (int y = 0; y < master.size; ++y)
            for (int x = 0; x < master.size; ++x) {
                const int alpha = qAlpha(stored.pixel(x, y));
                if (alpha != 0 && alpha != 255) ++softAlpha;
                const QRgb pixel = icon.pixel(x, y);
                // Transparent pixels leave the loop here, so the colour stored behind the mask is
                // not held to the palette.
                if (!opaque(pixel)) {
                    ++transparent;
                    continue;
                }
                if (!palette.contains(pixel & 0xFFFFFFu)) ++outsidePalette;
                if ((pixel & 0xFFFFFFu) == 0xFF0000u) ++red;
            }
        EXPECT_EQ(outsidePalette, 0);
        EXPECT_EQ(softAlpha, 0);
        EXPECT_GE(red, master.fewestRed);
        // The background is see-through, the figure is not.
        EXPECT_GT(transparent, master.size * master.size / 4);
        // Both limits are exclusive. For the 32-pixel master they are 256 and 768 of 1024 pixels,
        // for the 16-pixel one 64 and 192 of 256.
        EXPECT_LT(transparent, master.size * master.size * 3 / 4);
    }
}

TEST(ProgramIcon, OutlineIsVornWithTheHeartWithinTenPixels) {
    const Bitmap icon = readXpm(asset("icon/MAINICON.xpm"));
    const TImageList vorn = loadSet("ivorn");
    ASSERT_EQ(vorn.Count(), 5);
    // Compares only whether a pixel shows, not its colour, so the icon may be recoloured without
    // changing this count.
    auto maskDifference = [&](int frame) {
        int count = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (opaque(icon.pixel(x, y)) != opaque(vorn.Frame(frame).pixel(x, y))) ++count;
        return count;
    };
    // An exact count, so changing a single pixel of either outline makes it 9 or 11 and fails.
    EXPECT_EQ(maskDifference(2), 10);
    // Closer to the placard pose than to the plain standing one.
    EXPECT_GT(maskDifference(0), 100);
}
