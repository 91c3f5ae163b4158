// Renders each sprite set, frame by frame on its white tile at 8x with the
// frame's index, then the frame sequences the stage alternates, side by side,
// and the program icon, into one PNG.

#include "desktop/QtBitmap.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/ImageList.h"
#include "platform/Xpm.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int magnification = 8;
// With 32-pixel frames a cell is 256 pixels wide.
constexpr int cell = TImageList::frameSize * magnification;
constexpr int gap = 12;
constexpr int labelHeight = 22;
constexpr int framesPerRow = 7;
const QColor sheetColor(200, 204, 216);

struct SpriteSet {
    const char* name;
    TImageList list;
};

// Frames are listed in the order shown and may repeat; each step gets its own tile.
struct Sequence {
    const char* title;
    int set; // index into the sets
    std::vector<int> frames;
};

// Draws the frame on a fresh tile and enlarges it without smoothing, so each source pixel becomes
// an 8x8 block. The scaled image has its own pixels and does not depend on the local tile.
QImage tileOf(const TImageList& list, int index) {
    Bitmap tile = TCanvas::newTile(list.Width, list.Height);
    list.Draw(tile, index);
    return wrapBitmap(tile).scaled(tile.width() * magnification, tile.height() * magnification,
                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// One strip of magnified tiles with a caption under each; returns its height.
int drawStrip(QPainter& painter, int top, const QString& heading, const std::vector<QImage>& tiles,
              const std::vector<QString>& captions) {
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the 6 pixels leave room for descenders within the label's
    // height.
    painter.drawText(gap, top + labelHeight - 6, heading);
    int y = top + labelHeight;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int column = static_cast<int>(i) % framesPerRow;
        // Tile 7 starts the second row; the test for i > 0 keeps tile 0 from moving down too.
        if (i > 0 && column == 0) y += cell + labelHeight + gap;
        const int x = gap + column * (cell + gap);
        painter.drawImage(x, y, tiles[i]);
        painter.setPen(QColor(120, 120, 140));
        // Qt's one-pixel outline extends one pixel past the given size, so this one runs from x -
        // 1 to x + cell, just outside the tile.
        painter.drawRect(x - 1, y - 1, cell + 1, cell + 1);
        painter.setPen(Qt::black);
        painter.drawText(x, y + cell + labelHeight - 6, captions[i]);
    }
    // For a strip with tiles this equals the height main adds up for it before creating the sheet,
    // so the two formulas must change together.
    return y + cell + labelHeight + gap - top;
}

} // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display, yet respects a platform already chosen. It must come
    // before QGuiApplication, which loads the platform plugin when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // An option is never taken for the output's name ("./-x.png" writes -x.png).
    const char* usage = "usage: ombrelay-contactsheet OUTPUT.png\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }

    // Sequence::set refers to positions in this list, so reordering it would make the sequences
    // show other sprites.
    const std::vector<SpriteSet> sets = {
        {"ivorn", TImageList::load("ivorn")},
        {"igirl", TImageList::load("igirl")},
        {"isuper", TImageList::load("isuper")},
        {"iodd", TImageList::load("iodd")},
    };
    const std::vector<Sequence> sequences = {
        {"vorn, animation phase", 0, {1, 2, 1, 2}},
        {"superman, animation phase", 2, {1, 2, 1, 2}},
        {"rollergirl, jump", 1, {9, 10, 4, 3, 2, 8, 0}},
        {"rollergirl, missjump", 1, {9, 10, 4, 3, 5, 6, 5, 6, 7, 0}},
        {"rollergirl, bow", 1, {0, 12, 0}},
        {"oddball, cheer", 3, {3, 0, 3, 0, 4, 0, 2, 0, 2, 0}},
    };

    struct Strip {
        QString heading;
        std::vector<QImage> tiles;
        std::vector<QString> captions;
    };
    std::vector<Strip> strips;
    for (const SpriteSet& set : sets) {
        Strip strip{QString("%1: %2 frames").arg(set.name).arg(set.list.Count()), {}, {}};
        for (int i = 0; i < set.list.Count(); ++i) {
            strip.tiles.push_back(tileOf(set.list, i));
            strip.captions.push_back(QString::number(i));
        }
        strips.push_back(std::move(strip));
    }
    for (const Sequence& sequence : sequences) {
        Strip strip{sequence.title, {}, {}};
        for (size_t i = 0; i < sequence.frames.size(); ++i) {
            strip.tiles.push_back(
                tileOf(sets[static_cast<size_t>(sequence.set)].list, sequence.frames[i]));
            // Steps count from 1, while frame numbers stay the zero-based indices used in the
            // captions of the sets.
            strip.captions.push_back(
                QString("step %1: frame %2").arg(i + 1).arg(sequence.frames[i]));
        }
        strips.push_back(std::move(strip));
    }
    // The icon on white and on the sheet's colour, to show its mask.
    const Bitmap iconPixels = readXpm(asset("icon/MAINICON.xpm"));
    // The format with alpha lets each background show through the icon's transparent pixels.
    const QImage icon = wrapBitmap(iconPixels, QImage::Format_ARGB32);
    {
        Strip strip{"MAINICON", {}, {}};
        for (const QColor& background : {QColor(Qt::white), sheetColor.darker(130)}) {
            QImage tile(32, 32, QImage::Format_ARGB32);
            tile.fill(background);
            // The temporary painter ends with this statement, so the tile is finished before it is
            // scaled.
            QPainter(&tile).drawImage(0, 0, icon);
            strip.tiles.push_back(
                tile.scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        strip.captions = {"on white", "on grey"};
        strips.push_back(std::move(strip));
    }

    int height = gap;
    for (const Strip& strip : strips) {
        // Rounds up: 10 tiles need (10 + 6) / 7 = 2 rows.
        const int rows = (static_cast<int>(strip.tiles.size()) + framesPerRow - 1) / framesPerRow;
        height += labelHeight + rows * (cell + labelHeight + gap);
    }
    // With 256-pixel cells this is 12 + 7 * 268 = 1888, the gap on the left plus one after each
    // cell.
    const int width = gap + framesPerRow * (cell + gap);
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(sheetColor);
    QPainter painter(&sheet);
    QFont font = painter.font();
    // A size in pixels, not points, keeps the text within labelHeight whatever the screen's
    // resolution.
    font.setPixelSize(15);
    painter.setFont(font);
    int top = gap;
    for (const Strip& strip : strips)
        top += drawStrip(painter, top, strip.heading, strip.tiles, strip.captions);
    // Painting has to end before the sheet is saved.
    painter.end();

    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
