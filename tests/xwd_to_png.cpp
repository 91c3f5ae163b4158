// Converts an X window dump (what `xwd` writes) of a true-colour screen to PNG.
// Usage: xwd_to_png <in.xwd> <out.png>

#include <QFile>
#include <QImage>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

// The dump starts with 25 fields of 4 bytes, 100 bytes in all; the enum below names the first 20.
constexpr int headerFields = 25;
constexpr uint32_t zPixmap = 2;
constexpr uint32_t lsbFirst = 0;
constexpr int colourEntrySize = 12;

// The values index the header array, so the order must stay that of the file; names that are not
// used hold the places of later ones.
enum Field {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    ColourCount,
};

uint32_t bigEndian(const uchar* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

// Scales the masked bits to 0..255. For mask 0x3FF00000 the shift is 20 and the maximum 1023, so a
// value of 512 becomes 127. A zero mask returns early, as it would otherwise divide by zero.
int channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const uint32_t maximum = mask >> std::countr_zero(mask);
    return int(value * 255 / maximum);
}

int fail(const char* why) {
    std::fprintf(stderr, "xwd_to_png: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: xwd_to_png <in.xwd> <out.png>");
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) return fail("cannot read the dump");
    const QByteArray dump = input.readAll();
    const auto* bytes = reinterpret_cast<const uchar*>(dump.constData());
    if (dump.size() < headerFields * 4) return fail("not an X window dump");

    uint32_t header[headerFields];
    for (int i = 0; i < headerFields; ++i)
        header[i] = bigEndian(bytes + 4 * i);
    if (header[FileVersion] != 7 || header[PixmapFormat] != zPixmap)
        return fail("only version 7 ZPixmap dumps are read");
    const uint32_t bitsPerPixel = header[BitsPerPixel];
    if (bitsPerPixel != 32 && bitsPerPixel != 24)
        return fail("only 24- and 32-bit true-colour dumps are read");

    const uint64_t width = header[PixmapWidth], height = header[PixmapHeight];
    const uint64_t stride = header[BytesPerLine];
    // The colour entries lie between header and pixels: a header size of 107 with 256 colours
    // gives 107 + 3072 = 3179.
    const uint64_t pixelStart =
        uint64_t(header[HeaderSize]) + uint64_t(header[ColourCount]) * colourEntrySize;
    // Height is limited and the sums are 64-bit, so they cannot wrap, and the loops below stay
    // inside the dump.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        stride < width * (bitsPerPixel / 8) || pixelStart + stride * height > uint64_t(dump.size()))
        return fail("truncated or inconsistent dump");

    const int pixelBytes = int(bitsPerPixel / 8);
    const bool littleEndian = header[ByteOrder] == lsbFirst;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (uint64_t y = 0; y < height; ++y) {
        // Rows are stepped by stride, which may include padding after the last pixel.
        const uchar* row = bytes + pixelStart + y * stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (uint64_t x = 0; x < width; ++x) {
            const uchar* p = row + x * uint64_t(pixelBytes);
            uint32_t pixel = 0;
            // The bytes 33 22 11 (hex) become 0x112233 when the least significant byte comes
            // first, otherwise 0x332211. The header's own fields are big-endian in either case.
            for (int b = 0; b < pixelBytes; ++b)
                pixel |= uint32_t(p[b]) << (8 * (littleEndian ? b : pixelBytes - 1 - b));
            target[x] = qRgb(channel(pixel, header[RedMask]), channel(pixel, header[GreenMask]),
                             channel(pixel, header[BlueMask]));
        }
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) return fail("cannot write the PNG");
    return 0;
}
