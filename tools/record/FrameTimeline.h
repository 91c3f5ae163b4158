#pragma once

#include <QImage>

#include <cstdint>
#include <deque>
#include <functional>

// Turns the pictures of successive instants into animation frames with
// delays in hundredths of a second. A frame starts when the picture changes
// and lasts until the next change. Delays come from the rounded start times,
// so rounding never drifts; a picture that would show for less than a
// hundredth gives way to the one that follows it.
class FrameTimeline {
  public:
    using Sink = std::function<void(const QImage& picture, int delayCs)>;
    explicit FrameTimeline(Sink sink);

    // `ms` never decreases from one call to the next.
    void observe(int64_t ms, const QImage& picture);
    // Sends the remaining frames; the last lasts until `endMs`, and at least
    // a hundredth.
    void finish(int64_t endMs);

    static int64_t centiseconds(int64_t ms) { return (ms + 5) / 10; }

  private:
    struct Frame {
        QImage picture;
        int64_t startCs;
    };
    void send(const Frame& frame, int64_t delayCs);

    Sink sink;
    std::deque<Frame> pending;
};
