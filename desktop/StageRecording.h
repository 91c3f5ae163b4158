#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class ClockDriver;
class ClockSource;
class FrameTimeline;
class GifWriter;
class QTemporaryFile;
class TForm1;

// Records what the stage shows as the recorder's GIF: the same frames,
// timing and palette, one GIF pixel per stage pixel. The frames go to a
// scratch file while the show runs; save() then writes the GIF atomically.
// A recording stops by itself at the recorder's GIF length limit.
class StageRecording {
  public:
    static const int64_t limitMs;

    // `nowMs` is the time of `clocks`, in milliseconds.
    StageRecording(const TForm1& form, ClockSource& clocks, std::function<int64_t()> nowMs);
    ~StageRecording();
    StageRecording(const StageRecording&) = delete;
    StageRecording& operator=(const StageRecording&) = delete;

    bool isRecording() const { return writer != nullptr; }
    // Starts with the picture shown now; false, with `error` set, without a
    // scratch file. A recording not yet saved is dropped.
    bool start(QString& error);
    // The stage finished a new picture.
    void pictureChanged();
    // Ends the frames now, or at the limit when that came first. False, with
    // `error` set, when the frames could not be written; nothing is kept then.
    bool stop(QString& error);
    // The stopped recording, waiting for save().
    bool hasRecording() const { return finished; }
    bool save(const QString& path, QString& error);
    void discard();
    // Virtual or real milliseconds the recording shows.
    int64_t lengthMs() const { return recordedMs; }

    // The limit stopped the recording; called from the clock's tick.
    std::function<void()> onLimit;

  private:
    int64_t elapsed() const;

    const TForm1& form;
    std::function<int64_t()> nowMs;
    std::unique_ptr<ClockDriver> limit;
    std::unique_ptr<QTemporaryFile> scratch;
    std::unique_ptr<GifWriter> writer;
    std::unique_ptr<FrameTimeline> timeline;
    int64_t startMs = 0;
    int64_t recordedMs = 0;
    bool finished = false;
};
