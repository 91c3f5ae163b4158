/*
 * Encodes equally sized pictures as one looping GIF through giflib, which hands its bytes to the
 * device by way of a callback. The constructor writes the screen size, the shared colour map and
 * the loop block; addFrame then narrows each picture to the box that differs from the last one,
 * turns its pixels into palette indexes and sends them out magnified line by line. The first
 * failure is kept as the error text, and from then on addFrame does nothing. finish closes the
 * stream and tells whether the whole sequence succeeded.
 */
#include "GifWriter.h"

#include <QIODevice>

#include <gif_lib.h>

#include <cstring>

// Equal rows are skipped from both ends with memcmp, then the columns are narrowed within the rows
// left over.
QRect changedBox(const QImage& before, const QImage& after) {
    const int width = after.width(), height = after.height();
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    int top = 0, bottom = height - 1;
    while (top < height &&
           std::memcmp(before.constScanLine(top), after.constScanLine(top), rowBytes) == 0)
        ++top;
    if (top == height) return {};
    // Needs no bound of its own: row `top` is known to differ, so the loop stops there at the
    // latest.
    while (std::memcmp(before.constScanLine(bottom), after.constScanLine(bottom), rowBytes) == 0)
        --bottom;
    // Starts inside out so that the first differing row sets both edges. Each row is then searched
    // only outside the box found so far: differences at 5..9 and then at 3..4 move left from 5 to
    // 3 and leave right at 9.
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int x = width - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    // Both corners are inclusive: left 3 and right 9 make a box 7 pixels wide.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

GifWriter::GifWriter(QIODevice& out, QSize pictureSize, int scale, GifPalette palette)
    : out(out), size(pictureSize), scale(scale), palette(std::move(palette)) {
    int code = 0;
    // giflib keeps `this` as UserData, from which the write callback finds its way back to the
    // writer.
    gif = EGifOpen(this, &GifWriter::write, &code);
    if (!gif) {
        fail("open", code);
        return;
    }
    // Must precede the screen descriptor, with which the version stamp is written; the loop and
    // delay extensions belong to GIF89a.
    EGifSetGifVersion(gif, true);
    const std::vector<QRgb>& colors = this->palette.colors();
    // A GIF colour map holds a power of two entries, at least 2. Five colours give a map of 8
    // whose last three entries stay black; the palette's indexes are unchanged.
    int mapSize = 2;
    while (mapSize < int(colors.size()))
        mapSize *= 2;
    std::vector<GifColorType> entries(size_t(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colors.size(); ++i)
        entries[i] = {GifByteType(qRed(colors[i])), GifByteType(qGreen(colors[i])),
                      GifByteType(qBlue(colors[i]))};
    ColorMapObject* map = GifMakeMapObject(mapSize, entries.data());
    const int status =
        EGifPutScreenDesc(gif, size.width() * scale, size.height() * scale, 8, 0, map);
    // The screen descriptor took its own copy of the map, so this one is released whether or not
    // the call succeeded.
    GifFreeMapObject(map);
    if (status == GIF_ERROR) {
        fail("screen", gif->Error);
        return;
    }
    writeLoopForever();
}

GifWriter::~GifWriter() {
    if (gif) EGifCloseFile(gif, nullptr);
}

int GifWriter::write(GifFileType* gif, const unsigned char* bytes, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    const qint64 written = writer->out.write(reinterpret_cast<const char*>(bytes), length);
    // giflib takes any count other than `length` as a failed write, so a partial write is reported
    // as 0.
    return written == length ? length : 0;
}

void GifWriter::fail(const QString& step, int code) {
    // Later failures are usually consequences of the first, so the first message stays.
    if (!error.isEmpty()) return;
    const char* reason = GifErrorString(code);
    error = "writing the GIF failed (" + step + "): " + (reason ? reason : "unknown error");
    // Qt answers "Unknown error" when the device has set no message; that would add nothing to the
    // text.
    if (out.errorString() != "Unknown error" && !out.errorString().isEmpty())
        error += " (" + out.errorString() + ")";
}

void GifWriter::writeLoopForever() {
    static const GifByteType application[] = "NETSCAPE2.0";
    static const GifByteType loops[] = {1, 0, 0}; // sub-block 1: repeat count 0, forever
    // The length 11 leaves out the string's terminating zero. The chain stops at the first call
    // that fails.
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, application) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, loops) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        fail("loop", gif->Error);
}

void GifWriter::addFrame(const QImage& given, int delayCs) {
    if (!gif || !error.isEmpty()) return;
    if (given.size() != size) {
        error = "writing the GIF failed: a picture is not the stage's size";
        return;
    }
    const QImage picture = given.format() == QImage::Format_RGB32
                               ? given
                               : given.convertToFormat(QImage::Format_RGB32);
    // The first frame covers the whole picture, since later ones rely on what is already on the
    // canvas.
    QRect box = previous.isNull() ? picture.rect() : changedBox(previous, picture);
    // An unchanged picture that must last longer still needs a frame.
    if (box.isEmpty()) box = QRect(0, 0, 1, 1);
    previous = picture;

    GraphicsControlBlock control{};
    // Leaves the earlier frames standing, without which a frame holding only the changed box would
    // lose its surroundings.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // GIF delays count hundredths of a second, not milliseconds.
    control.DelayTime = delayCs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif, box.x() * scale, box.y() * scale, box.width() * scale,
                         box.height() * scale, false, nullptr) == GIF_ERROR) {
        fail("frame", gif->Error);
        return;
    }
    // One magnified output row: a box 30 pixels wide at scale 2 needs 60 indexes.
    line.resize(size_t(box.width() * scale));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + box.x();
        // Runs of one colour are common: white, the frame, the sprites' fills.
        QRgb lastColor = row[0];
        uint8_t lastIndex = palette.index(lastColor);
        for (int x = 0; x < box.width(); ++x) {
            if (row[x] != lastColor) {
                lastColor = row[x];
                lastIndex = palette.index(lastColor);
            }
            std::memset(line.data() + size_t(x * scale), lastIndex, size_t(scale));
        }
        // The same row goes out `scale` times, which makes up the height announced in the image
        // descriptor.
        for (int copy = 0; copy < scale; ++copy)
            if (EGifPutLine(gif, line.data(), int(line.size())) == GIF_ERROR) {
                fail("pixels", gif->Error);
                return;
            }
    }
}

bool GifWriter::finish() {
    if (!gif) return false;
    int code = 0;
    const int status = EGifCloseFile(gif, &code);
    // Keeps the destructor from closing the handle a second time.
    gif = nullptr;
    if (status == GIF_ERROR) fail("end", code);
    return error.isEmpty();
}
