// Draws one actor's sprite frames in a row, each on its white tile with its
// number under it, as a one-frame GIF: the picture from which a script's
// "pict N" is chosen. Drawn on the core's own surface and font, so the
// picture is the same on every machine.
//
//     ombrelay-frames vorn|rollergirl|superman|oddball OUTPUT.gif

#include "GifPalette.h"
#include "GifWriter.h"

#include "desktop/QtBitmap.h"
#include "platform/Canvas.h"
#include "platform/ImageList.h"

#include <QImage>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int tile = TImageList::frameSize;
constexpr int margin = 4;
constexpr int cellWidth = tile + 2 * margin;
constexpr int cellHeight = tile + 2 * margin + TCanvas::lineHeight;
constexpr int framesPerRow = 7;
constexpr int scale = 2;

const char* setOf(const char* actor) {
    const struct {
        const char* actor;
        const char* set;
    } sets[] = {
        {"vorn", "ivorn"}, {"rollergirl", "igirl"}, {"superman", "isuper"}, {"oddball", "iodd"}};
    for (const auto& entry : sets)
        if (std::strcmp(actor, entry.actor) == 0) return entry.set;
    return nullptr;
}

Bitmap sheetOf(const TImageList& list) {
    const int columns = std::min(list.Count(), framesPerRow);
    const int rows = (list.Count() + framesPerRow - 1) / framesPerRow;
    // White, as the stage: the text's cell and the tile's transparent pixels
    // blend in.
    TCanvas sheet(columns * cellWidth + margin, rows * cellHeight + margin);
    for (int index = 0; index < list.Count(); ++index) {
        const int left = margin + (index % framesPerRow) * cellWidth;
        const int top = margin + (index / framesPerRow) * cellHeight;
        // A black box around the white tile shows where the frame's 32x32 end.
        sheet.Rectangle(left + margin - 1, top + margin - 1, left + margin + tile + 1,
                        top + margin + tile + 1);
        sheet.Draw(left + margin, top + margin, list.Tile(index));
        const std::string number = std::to_string(index);
        sheet.TextOut(left + (cellWidth - TCanvas::textWidth(number)) / 2, top + 2 * margin + tile,
                      number);
    }
    return sheet.bitmap();
}

} // namespace

int main(int argc, char** argv) {
    // An option is never taken for the output's name ("./-x.gif" writes -x.gif).
    const char* usage = "usage: ombrelay-frames vorn|rollergirl|superman|oddball OUTPUT.gif\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    const char* set = argc == 3 && argv[2][0] != '-' ? setOf(argv[1]) : nullptr;
    if (!set) {
        std::fputs(usage, stderr);
        return 2;
    }
    const TImageList list = TImageList::load(set);
    if (list.Count() == 0) {
        std::fprintf(stderr, "ombrelay-frames: the sprite set %s is not in the build\n", set);
        return 1;
    }
    const Bitmap sheet = sheetOf(list);
    const QImage picture = wrapBitmap(sheet);
    QSet<QRgb> seen;
    std::vector<QRgb> colors;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!seen.contains(picture.pixel(x, y))) {
                seen.insert(picture.pixel(x, y));
                colors.push_back(picture.pixel(x, y));
            }

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        GifWriter writer(file, picture.size(), scale, GifPalette(colors));
        writer.addFrame(picture, 0);
        written = writer.finish() && file.commit();
    }
    if (!written) {
        std::fprintf(stderr, "ombrelay-frames: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
