#pragma once

#include <QImage>
#include <QString>

#include <vector>

// An animated GIF as a viewer shows it: each frame composed over the ones
// before, with its delay.
struct GifFrames {
    QSize size;
    std::vector<QImage> frames; // RGB32, of `size`
    std::vector<int> delaysCs;
    QString error; // why the file could not be read; then nothing else is set
};

GifFrames readGifFrames(const QString& path);

// Empty when both show the same frames for the same delays; otherwise the
// first difference, in one line, told from `expected`'s side.
QString gifDifference(const GifFrames& expected, const GifFrames& actual);
