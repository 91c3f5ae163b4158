/*
 * Builds a GIF's colour table and finds the entry for a colour. The constructor keeps the given
 * colours if they fit and otherwise uses a regular cube; forStage gathers them from the sprites.
 * index answers from the known map and stores each nearest match there, leaving the entries
 * unchanged.
 */
#include "GifPalette.h"

#include "platform/ImageList.h"
#include "stage/Unit1.h"

#include <algorithm>

namespace {

// Six levels a channel, 0 to 255 in steps of 51, give 216 colours.
std::vector<QRgb> colourCube() {
    std::vector<QRgb> cube;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                cube.push_back(qRgb(r * 51, g * 51, b * 51));
    return cube;
}

int distance(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

} // namespace

GifPalette::GifPalette(std::vector<QRgb> colors) {
    // index drops alpha the same way, so its lookups match these keys.
    for (QRgb& color : colors)
        color = qRgb(qRed(color), qGreen(color), qBlue(color));
    // std::unique removes only neighbouring duplicates, so sorting comes first.
    std::sort(colors.begin(), colors.end());
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
    entries = colors.size() <= maxColors ? std::move(colors) : colourCube();
    // index relies on entry 0 existing.
    if (entries.empty()) entries.push_back(qRgb(255, 255, 255));
    for (size_t i = 0; i < entries.size(); ++i)
        known.insert(entries[i], uint8_t(i));
}

GifPalette GifPalette::forStage(const TForm1& form) {
    std::vector<QRgb> colors{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (const TImageList* sprites : {&form.ivorn, &form.igirl, &form.isuper, &form.iodd})
        for (int i = 0; i < sprites->Count(); ++i) {
            const Bitmap& frame = sprites->Frame(i);
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (qAlpha(frame.pixel(x, y)) == 255) colors.push_back(frame.pixel(x, y));
        }
    return GifPalette(std::move(colors));
}

uint8_t GifPalette::index(QRgb color) {
    color = qRgb(qRed(color), qGreen(color), qBlue(color));
    if (auto found = known.constFind(color); found != known.constEnd()) return *found;
    size_t nearest = 0;
    // On a tie the lower index wins.
    for (size_t i = 1; i < entries.size(); ++i)
        if (distance(entries[i], color) < distance(entries[nearest], color)) nearest = i;
    known.insert(color, uint8_t(nearest));
    return uint8_t(nearest);
}
