/*
 * Sends the stage's pictures, stamped with the time since the start, through a timeline to a GIF
 * writer on a scratch file. start() sets these up, pictureChanged() feeds them, stop() completes
 * the GIF, and save() copies it out until discard() or a new start() drops it. A living writer
 * means that a recording runs; `finished` means that one waits to be saved.
 */
#include "desktop/StageRecording.h"

#include "FrameTimeline.h"
#include "GifPalette.h"
#include "GifWriter.h"
#include "OutputFile.h"
#include "RecordOptions.h"
#include "desktop/QtBitmap.h"
#include "platform/Timer.h"
#include "stage/Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

const int64_t StageRecording::limitMs = RecordOptions::maxGifRunMs;

namespace {

// One GIF pixel per stage pixel: what the window shows.
constexpr int gifScale = 1;

QImage stagePicture(const TForm1& form) {
    // A copy: the timeline keeps pictures while the stage paints on.
    return wrapBitmap(*form.Image1.Picture()).copy();
}

} // namespace

StageRecording::StageRecording(const TForm1& form, ClockSource& clocks,
                               std::function<int64_t()> nowMs)
    : form(form), nowMs(std::move(nowMs)) {
    // The tick only fixes the length and tells the owner; the frames stay open until the owner
    // calls stop().
    limit = clocks.newDriver([this] {
        limit->stop();
        if (!isRecording()) return;
        recordedMs = limitMs;
        if (onLimit) onLimit();
    });
}

StageRecording::~StageRecording() = default;

int64_t StageRecording::elapsed() const {
    return std::min(nowMs() - startMs, limitMs);
}

bool StageRecording::start(QString& error) {
    // This comes first, so even a start that fails below has dropped the earlier recording.
    discard();
    scratch = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/ombrelay-XXXXXX.gif");
    if (!scratch->open()) {
        error = "cannot make a scratch file in " + QDir::tempPath() + ": " + scratch->errorString();
        scratch.reset();
        return false;
    }
    writer = std::make_unique<GifWriter>(*scratch, stagePicture(form).size(), gifScale,
                                         GifPalette::forStage(form));
    timeline = std::make_unique<FrameTimeline>(
        [this](const QImage& picture, int delayCs) { writer->addFrame(picture, delayCs); });
    // Time zero is taken after the writer and palette are made, so setting up adds nothing to the
    // first frame.
    startMs = nowMs();
    recordedMs = 0;
    timeline->observe(0, stagePicture(form));
    limit->start(int(limitMs));
    return true;
}

void StageRecording::pictureChanged() {
    // Between the limit's tick and the owner's stop(), new pictures are ignored.
    if (!isRecording() || recordedMs >= limitMs) return;
    timeline->observe(elapsed(), stagePicture(form));
}

bool StageRecording::stop(QString& error) {
    if (!isRecording()) return false;
    limit->stop();
    // A stop at 2500 ms gives 2500; one that comes 40 ms after the limit's tick still gives the
    // limit.
    recordedMs = recordedMs >= limitMs ? limitMs : elapsed();
    timeline->finish(recordedMs);
    const bool written = writer->finish() && scratch->flush();
    if (!written)
        error = writer->errorString().isEmpty() ? scratch->errorString() : writer->errorString();
    // The timeline goes before the writer because its callback uses the writer.
    timeline.reset();
    writer.reset();
    if (!written) {
        scratch.reset();
        return false;
    }
    finished = true;
    return true;
}

bool StageRecording::save(const QString& path, QString& error) {
    if (!finished) return false;
    OutputFile out(QFileInfo(path).absoluteFilePath());
    if (!out.open(error)) return false;
    // Rewound on each call, so a failed save can be tried again with another path.
    scratch->seek(0);
    constexpr qint64 chunkBytes = 1 << 20;
    while (!scratch->atEnd()) {
        const QByteArray chunk = scratch->read(chunkBytes);
        if (chunk.isEmpty() || out.device().write(chunk) != chunk.size()) {
            error = "cannot write: " + out.device().errorString();
            out.cancel();
            return false;
        }
    }
    if (!out.commit(error)) {
        out.cancel();
        return false;
    }
    return true;
}

void StageRecording::discard() {
    if (limit) limit->stop();
    timeline.reset();
    writer.reset();
    scratch.reset();
    finished = false;
}
