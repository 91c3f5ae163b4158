/*
 * Reads a GIF with giflib and paints its frames in order onto one screen, keeping a copy of the
 * screen and the delay after each. Failures become gtest expectations that do not stop the test,
 * and a file that cannot be opened gives an empty result.
 */
#pragma once

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A GIF read back with giflib, each frame composed over the ones before.
struct DecodedGif {
    QSize size;
    std::vector<QImage> frames;
    std::vector<int> delaysCs;
    bool loopsForever = false;
};

inline DecodedGif decode(const QString& path) {
    DecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (!gif) return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    decoded.size = QSize(gif->SWidth, gif->SHeight);
    QImage screen(decoded.size, QImage::Format_RGB32);
    // Opaque magenta, which stays visible wherever no frame has painted.
    screen.fill(0xFFFF00FF);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // This block holds only the name. The loop count sits in the block after it, low byte
            // first at 1 and 2, and zero means endless.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 &&
                e + 1 < image.ExtensionBlockCount)
                decoded.loopsForever = image.ExtensionBlocks[e + 1].Bytes[1] == 0 &&
                                       image.ExtensionBlocks[e + 1].Bytes[2] == 0;
        }
        // A frame's own colour table takes precedence over the shared one.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& box = image.ImageDesc;
        for (int y = 0; y < box.Height; ++y)
            for (int x = 0; x < box.Width; ++x) {
                const GifColorType& c = map->Colors[image.RasterBits[y * box.Width + x]];
                screen.setPixel(box.Left + x, box.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        // A snapshot, since the next frame paints on over the same screen.
        decoded.frames.push_back(screen.copy());
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        decoded.delaysCs.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}
